#include "GalleryWindow.h"

#include "GalleryBars.h"
#include "GalleryColours.h"
#include "GalleryContextMenus.h"
#include "GalleryCustomize.h"
#include "GalleryDocking.h"
#include "GalleryFloatingPicture.h"
#include "GalleryFrame.h"
#include "GalleryImageEditor.h"
#include "GalleryInput.h"
#include "GalleryMenus.h"
#include "GalleryPanes.h"
#include "GalleryThemes.h"
#include "GallerySections.h"
#include "GalleryStrings.h"
#include "GalleryTabs.h"
#include "GalleryToolbars.h"
#include "platform/core/WinTypes.h"
#include "uiframework/foundation/Button.h"
#include "uiframework/foundation/ContextMenuManager.h"
#include "uiframework/frames/Dialog.h"
#include "uiframework/foundation/Environment.h"
#include "uiframework/foundation/LinkButton.h"
#include "uiframework/foundation/Registry.h"
#include "uiframework/foundation/Workspace.h"
#include "uiframework/foundation/MenuGlyphs.h"
#include "uiframework/frames/PropertySheet.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/looks/VisualManagerXP.h"
#include "uiframework/looks/WinXPVisualManager.h"
#include "uiframework/foundation/WindowStyles.h"
#include "uiframework/bars/PopupMenu.h"
#include "uiframework/propgrid/ColorProp.h"
#include "uiframework/propgrid/Prop.h"
#include "uiframework/propgrid/PropList.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr UINT kGridId = 2001;

struct LookEntry {
    GalleryText name;
    const char* tag;
    const CUIFRuntimeClass* cls;
};

const LookEntry kLooks[] = {
    {GalleryText::LookClassic, "classic", UIF_RUNTIME_CLASS(CUIFVisualManager)},
    {GalleryText::LookOffice, "officexp", UIF_RUNTIME_CLASS(CUIFVisualManagerXP)},
    {GalleryText::LookWindowsXP, "winxp", UIF_RUNTIME_CLASS(CUIFWinXPVisualManager)},
};

QString Plain(const QString& caption)
{
    return QString(caption).remove(QLatin1Char('&'));
}

// A group box whose frame shows the look's bar area behind framework buttons.
QGroupBox* Group(GalleryText title, QWidget* parent)
{
    auto* box = new QGroupBox(GalleryString(title), parent);
    return box;
}

// The gallery's sections scroll when the window is narrower or lower than
// they ask for, instead of squeezing buttons below their captions; the area
// asks for the whole content, so a window that has the room shows no bars.
class ContentScroller : public QScrollArea {
public:
    explicit ContentScroller(QWidget* content)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setWidget(content);
    }
    QSize sizeHint() const override { return widget()->sizeHint(); }
};

} // namespace

GalleryWindow::GalleryWindow(QWidget* parent)
    : CMessageReceiver<CUIFFrameWnd>(parent)
{
    setWindowTitle(GalleryString(GalleryText::WindowTitle));

    auto* content = new QWidget(this);
    auto* top = new QVBoxLayout(content);
    auto* lookRow = new QHBoxLayout;
    auto* lookLabel = new QLabel(GalleryString(GalleryText::Look), this);
    m_looks = new QComboBox(this);
    for (const LookEntry& l : kLooks)
        m_looks->addItem(GalleryString(l.name));
    lookLabel->setBuddy(m_looks);
    lookRow->addWidget(lookLabel);
    lookRow->addWidget(m_looks);
    lookRow->addSpacing(16);
    // The style the Windows XP look's themed parts are drawn with.
    lookRow->addWidget(MakeGalleryStyleRow(this, [this](const QString& what) { Report(what); }));
    lookRow->addStretch(1);
    top->addLayout(lookRow);

    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    QGroupBox* menus = Group(GalleryText::MenusGroup, this);
    auto* menuLayout = new QVBoxLayout(menus);
    m_menus = new GalleryMenus([this](const QString& what) { Report(what); }, menus);
    menuLayout->addWidget(m_menus);
    left->addWidget(menus);
    BuildButtons(left);

    auto* sections = new QHBoxLayout;
    QGroupBox* glyphs = Group(GalleryText::Glyphs, this);
    auto* glyphLayout = new QVBoxLayout(glyphs);
    auto* glyphTable = new GlyphTable(glyphs);
    MakeGalleryView(glyphTable, kGalleryPictureView);
    glyphLayout->addWidget(glyphTable);
    sections->addWidget(glyphs);
    QGroupBox* captions = Group(GalleryText::Captions, this);
    auto* captionLayout = new QVBoxLayout(captions);
    captionLayout->addWidget(new CaptionSample(captions));
    captionLayout->addStretch(1);
    sections->addWidget(captions, 1);
    left->addLayout(sections);

    QGroupBox* windows = Group(GalleryText::Windows, this);
    auto* windowRow = new QHBoxLayout(windows);
    CUIFButton* openDialog = AddButton(windows, GalleryString(GalleryText::OpenDialog), BS_PUSHBUTTON);
    openDialog->SetImage(MakeSampleImage(SampleImage::Page));
    CUIFButton* openSheet = AddButton(windows, GalleryString(GalleryText::OpenSheet), BS_PUSHBUTTON);
    openSheet->SetImage(MakeSampleImage(SampleImage::Gear));
    windowRow->addWidget(openDialog);
    windowRow->addWidget(openSheet);
    CUIFButton* openOutlook = AddButton(windows, GalleryString(GalleryText::OpenOutlookSheet), BS_PUSHBUTTON);
    openOutlook->setObjectName(QStringLiteral("openOutlookSheet"));
    openOutlook->SetImage(MakeSampleImage(SampleImage::Star));
    windowRow->addWidget(openOutlook);
    connect(openOutlook, &QAbstractButton::clicked, this,
            [this] { MakeGalleryOutlookSheet(this, [this](const QString& what) { Report(what); })->open(); });
    SetUpGalleryUserImages();
    CUIFButton* editImage = AddButton(windows, GalleryString(GalleryText::EditButtonImage), BS_PUSHBUTTON);
    windowRow->addWidget(editImage);
    connect(editImage, &QAbstractButton::clicked, this,
            [this] { OpenGalleryImageEditor(this, [this](const QString& what) { Report(what); }); });
    windowRow->addStretch(1);
    connect(openDialog, &QAbstractButton::clicked, this, [this] { OpenDialog(); });
    connect(openSheet, &QAbstractButton::clicked, this, [this] { OpenSheet(); });
    left->addWidget(windows);
    left->addWidget(new GalleryBars(*this, [this](const QString& what) { Report(what); }, this));
    columns->addLayout(left);

    QGroupBox* gridBox = Group(GalleryText::Grid, this);
    auto* gridLayout = new QVBoxLayout(gridBox);
    m_grid = new CUIFPropList;
    m_grid->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, QRect(0, 0, 300, 320), gridBox, kGridId);
    m_grid->SetOwner(this);
    m_grid->EnableHeaderCtrl(TRUE, GalleryString(GalleryText::GridProperty), GalleryString(GalleryText::GridValue));
    m_grid->EnableDescriptionArea(TRUE);
    m_grid->SetBoolLabels(GalleryString(GalleryText::Yes), GalleryString(GalleryText::No));
    auto* slide = new CUIFProp(GalleryString(GalleryText::GroupSlide));
    slide->AddSubItem(new CUIFProp(GalleryString(GalleryText::Title),
                                   CUIFVariant::Bstr(GalleryString(GalleryText::TitleValue)),
                                   GalleryString(GalleryText::TitleHelp)));
    auto* duration = new CUIFProp(GalleryString(GalleryText::Duration), CUIFVariant::I4(5),
                                  GalleryString(GalleryText::DurationHelp));
    duration->EnableSpinControl(TRUE, 1, 60);
    slide->AddSubItem(duration);
    auto* transition = new CUIFProp(GalleryString(GalleryText::Transition), CUIFVariant::Bstr(GalleryString(GalleryText::Fade)),
                                    GalleryString(GalleryText::TransitionHelp));
    for (GalleryText t : {GalleryText::Fade, GalleryText::Wipe, GalleryText::Push2, GalleryText::Zoom})
        transition->AddOption(GalleryString(t));
    transition->AllowEdit(FALSE);
    slide->AddSubItem(transition);
    slide->AddSubItem(new CUIFProp(GalleryString(GalleryText::Loop), CUIFVariant::Bool(true),
                                   GalleryString(GalleryText::LoopHelp)));
    slide->AddSubItem(new CUIFColorProp(GalleryString(GalleryText::Background), RGB(32, 64, 128),
                                        GalleryString(GalleryText::BackgroundHelp)));
    m_grid->AddProperty(slide);
    m_grid->setMinimumSize(300, 320);
    gridLayout->addWidget(m_grid, 1);
    // The toolbars with controls above the grid; the Customize command of the menus switches them.
    auto* right = new QVBoxLayout;
    m_toolbars = new GalleryToolbars([this](const QString& what) { Report(what); }, this);
    m_menus->onCustomize = [this] { OpenGalleryCustomize(*this, [this](const QString& what) { Report(what); }); };
    right->addWidget(m_toolbars);
    right->addWidget(gridBox, 1);
    columns->addLayout(right, 1);
    top->addLayout(columns, 1);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("galleryStatusLine"));
    top->addWidget(m_status);
    Report(GalleryString(GalleryText::NothingYet));
    // The docked bars (a tab window, a dialog bar) left of the content.
    auto* docks = new GalleryDockBars(new ContentScroller(content), [this](const QString& what) { Report(what); });
    new GalleryPanes(*docks, [this](const QString& what) { Report(what); });
    AddGalleryDockToolbar(*docks, [this](const QString& what) { Report(what); });
    SetCentralWidget(docks);
    // The menu bar and the toolbar belong to the frame.
    SetUpGalleryFrame(*this, *m_menus, false, [this](const QString& what) { Report(what); });
    GalleryColours::AttachToFrame(*this); // the colour command's prompt in the status bar
    m_toolbars->SetFrameBars(GetDockedBars());

    MapMessage(CUIFPropList::PropertyChangedMessage(), [this](WPARAM, LPARAM l, const QVariant&) -> LRESULT {
        if (auto* prop = reinterpret_cast<CUIFProp*>(l))
            Report(GalleryString(GalleryText::PropertyChanged).arg(prop->GetName()));
        return 0;
    });

    connect(m_looks, &QComboBox::currentIndexChanged, this, [this](int look) { SetLook(look); });
    // The program's own look is the Windows XP one.
    m_looks->setCurrentIndex(LookCount() - 1);
    // As large as the sections ask for (the sections scroll, so nothing else
    // holds the window open); the program bounds this to the screen. A size
    // kept from an earlier run (the frame's load put the window there) stays.
    if (!HasStoredPlacement())
        resize(sizeHint());
}

bool GalleryWindow::HasStoredPlacement()
{
    CUIFWorkspace* workspace = GetActiveWorkspace();
    QRect rect;
    int flags = 0, showCmd = 0;
    return workspace && workspace->ReloadWindowPlacement(rect, flags, showCmd) && rect.isValid();
}

int GalleryWindow::LookCount()
{
    return int(sizeof(kLooks) / sizeof(kLooks[0]));
}

QString GalleryWindow::LookTag(int look)
{
    return QString::fromLatin1(kLooks[look].tag);
}

void GalleryWindow::SetLook(int look)
{
    if (look < 0 || look >= LookCount())
        return;
    if (m_looks->currentIndex() != look)
        m_looks->setCurrentIndex(look); // comes back here through the signal
    ApplyLook(look);
}

void GalleryWindow::ApplyLook(int look)
{
    if (look >= 0 && look < LookCount())
        CUIFVisualManager::SetDefaultManager(kLooks[look].cls);
}

void GalleryWindow::LoadLook()
{
    const CUIFWorkspace* workspace = GetActiveWorkspace();
    CUIFRegistry reg(FALSE, TRUE);
    int look = -1;
    if (workspace && reg.Open(workspace->GetRegSectionPath(QStringLiteral("Gallery")))
        && reg.Read(QStringLiteral("Look"), look))
        SetLook(look);
}

BOOL GalleryWindow::SaveFrameSettings()
{
    const CUIFWorkspace* workspace = GetActiveWorkspace();
    CUIFRegistry reg(FALSE, FALSE);
    return workspace && reg.CreateKey(workspace->GetRegSectionPath(QStringLiteral("Gallery")))
        && reg.Write(QStringLiteral("Look"), m_looks->currentIndex());
}

CUIFButton* GalleryWindow::AddButton(QWidget* parent, const QString& caption, unsigned long style)
{
    auto* b = new CUIFButton;
    b->Create(caption, DWORD(style) | WS_VISIBLE | WS_TABSTOP, QRect(0, 0, 10, 10), parent, 0);
    connect(b, &QAbstractButton::clicked, this, [this, b] { OnButtonClicked(b); });
    return b;
}

void GalleryWindow::BuildButtons(QVBoxLayout* column)
{
    QGroupBox* pushes = Group(GalleryText::PushButtons, this);
    auto* pushRow = new QHBoxLayout(pushes);
    const struct {
        GalleryText caption;
        int border;
        SampleImage image;
    } pushList[] = {{GalleryText::Push, 0, SampleImage::Star},
                    {GalleryText::Flat, 2, SampleImage::Circle},
                    {GalleryText::SemiFlat, 1, SampleImage::Square},
                    {GalleryText::Borderless, 3, SampleImage::Triangle}};
    for (const auto& p : pushList) {
        CUIFButton* b = AddButton(pushes, GalleryString(p.caption), BS_PUSHBUTTON);
        b->borderStyle = p.border;
        b->SetImage(MakeSampleImage(p.image), MakeSampleImage(p.image, true));
        b->SetTooltipText(Plain(GalleryString(p.caption)));
        pushRow->addWidget(b);
    }
    CUIFButton* off = AddButton(pushes, GalleryString(GalleryText::Disabled), BS_PUSHBUTTON);
    off->SetImage(MakeSampleImage(SampleImage::Page));
    off->setEnabled(false);
    pushRow->addWidget(off);
    CUIFButton* repeat = AddButton(pushes, GalleryString(GalleryText::Repeat), BS_PUSHBUTTON);
    repeat->SetGlyphImage(CUIFMenuGlyphs::kArrowUp, CUIFMenuGlyphs::kArrowUp + 1);
    repeat->SetAutorepeatMode(150);
    pushRow->addWidget(repeat);
    pushRow->addStretch(1);
    column->addWidget(pushes);

    QGroupBox* checks = Group(GalleryText::CheckAndRadio, this);
    auto* checkRow = new QHBoxLayout(checks);
    const struct {
        GalleryText caption;
        DWORD style;
        SampleImage image;
    } checkList[] = {{GalleryText::Bold, BS_AUTOCHECKBOX, SampleImage::Page},
                     {GalleryText::Italic, BS_AUTOCHECKBOX, SampleImage::Gear}};
    for (const auto& c : checkList) {
        CUIFButton* b = AddButton(checks, GalleryString(c.caption), c.style);
        b->SetImage(MakeSampleImage(c.image), MakeSampleImage(c.image, true));
        checkRow->addWidget(b);
    }
    checkRow->addSpacing(16);
    // The radio buttons sit in a frame of their own: one exclusive group.
    auto* radios = new QWidget(checks);
    auto* radioRow = new QHBoxLayout(radios);
    radioRow->setContentsMargins(0, 0, 0, 0);
    const struct {
        GalleryText caption;
        SampleImage image;
    } radioList[] = {{GalleryText::AlignLeft, SampleImage::Triangle},
                     {GalleryText::AlignCentre, SampleImage::Circle},
                     {GalleryText::AlignRight, SampleImage::Square}};
    CUIFButton* first = nullptr;
    for (const auto& r : radioList) {
        CUIFButton* b = AddButton(radios, GalleryString(r.caption), BS_AUTORADIOBUTTON);
        b->SetImage(MakeSampleImage(r.image), MakeSampleImage(r.image, true));
        radioRow->addWidget(b);
        if (!first)
            first = b;
    }
    first->SetCheck(1);
    checkRow->addWidget(radios);
    checkRow->addStretch(1);
    column->addWidget(checks);
}

void GalleryWindow::Report(const QString& what)
{
    m_status->setText(GalleryString(GalleryText::LastAction).arg(what));
}

void GalleryWindow::OnButtonClicked(CUIFButton* button)
{
    const QString name = Plain(button->text());
    if (button->IsCheckBox() || button->IsRadioButton()) {
        Report(GalleryString(button->GetCheck() ? GalleryText::Checked : GalleryText::Unchecked).arg(name));
    } else if (button->autoRepeat()) {
        Report(GalleryString(GalleryText::RepeatCount).arg(++m_repeats));
    } else {
        Report(GalleryString(GalleryText::Clicked).arg(name));
    }
}

QWidget* GalleryWindow::MakeDialog()
{
    auto* dialog = new CUIFDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(GalleryString(GalleryText::DialogTitle));
    dialog->SetBackgroundImage(MakeBackgroundTile(), CUIFDialog::Tile);
    auto* layout = new QVBoxLayout(dialog);
    auto* text = new QLabel(GalleryString(GalleryText::DialogText), dialog);
    text->setWordWrap(true);
    text->setMinimumWidth(320);
    layout->addWidget(text);
    auto* link = new CUIFURLLinkButton;
    link->Create(GalleryString(GalleryText::LinkCaption), WS_VISIBLE | WS_TABSTOP, QRect(0, 0, 10, 10), dialog, 0);
    link->SetURLPrefix(QStringLiteral("https://"));
    link->SetTooltipText(link->Target());
    connect(link, &QAbstractButton::clicked, this,
            [this, link] { Report(GalleryString(GalleryText::Clicked).arg(link->Target())); });
    layout->addWidget(link, 0, Qt::AlignLeft);
    AddPaperChoice(dialog, layout);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* close = new CUIFButton;
    close->Create(GalleryString(GalleryText::Close), WS_VISIBLE | WS_TABSTOP, QRect(0, 0, 10, 10), dialog, 0);
    close->transparentBackground = TRUE;
    connect(close, &QAbstractButton::clicked, dialog, &QDialog::accept);
    row->addWidget(close);
    layout->addLayout(row);
    return dialog;
}

void GalleryWindow::AddPaperChoice(QWidget* dialog, QBoxLayout* layout)
{
    // Command ids of the menu's items; the loop returns the chosen one.
    constexpr UINT kPaperA4 = 0x9300, kPaperA5 = 0x9301, kPaperLetter = 0x9302;
    auto* row = new QHBoxLayout;
    auto* choose = new CUIFButton;
    choose->Create(GalleryString(GalleryText::DialogPaperButton), WS_VISIBLE | WS_TABSTOP, QRect(0, 0, 10, 10),
                   dialog, 0);
    choose->transparentBackground = TRUE;
    choose->setObjectName(QStringLiteral("paperSize"));
    auto* paper = new QLabel(GalleryString(GalleryText::DialogPaper).arg(QStringLiteral("A4")), dialog);
    row->addWidget(choose);
    row->addWidget(paper);
    row->addStretch(1);
    layout->addLayout(row);
    connect(choose, &QAbstractButton::clicked, dialog, [this, choose, paper] {
        CUIFContextMenuManager* manager = GetContextMenuManager();
        if (!manager)
            return;
        CUIFMenu sizes;
        sizes.AddCommand(kPaperA4, QStringLiteral("A&4"));
        sizes.AddCommand(kPaperA5, QStringLiteral("A&5"));
        sizes.AddCommand(kPaperLetter, GalleryString(GalleryText::PaperLetter));
        // The dialog's menu helper routes its keys and clicks while it is open.
        const QPoint at = choose->mapToGlobal(QPoint(0, choose->height()));
        const UINT chosen = manager->RunPopupLoop(sizes, at.x(), at.y(), choose);
        if (chosen == 0)
            return;
        const QString name = chosen == kPaperA4   ? QStringLiteral("A4")
                             : chosen == kPaperA5 ? QStringLiteral("A5")
                                                  : GalleryString(GalleryText::PaperLetter);
        paper->setText(GalleryString(GalleryText::DialogPaper).arg(name));
        Report(GalleryString(GalleryText::DialogPaper).arg(name));
    });
}

QWidget* GalleryWindow::MakeSheet()
{
    auto* sheet = new CUIFPropertySheet(GalleryString(GalleryText::SheetTitle), this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    auto page = [sheet](GalleryText text) {
        auto* w = new QWidget(sheet);
        auto* l = new QVBoxLayout(w);
        auto* label = new QLabel(GalleryString(text), w);
        label->setWordWrap(true);
        l->addWidget(label);
        l->addStretch(1);
        return w;
    };
    QList<QIcon> icons;
    for (SampleImage i : {SampleImage::Page, SampleImage::Gear, SampleImage::Star, SampleImage::Circle}) {
        // The key colour is the background: transparent in a tree icon.
        icons << QIcon(QPixmap::fromImage(MakeSampleIcon(i)));
    }
    sheet->SetIconsList(icons);
    sheet->AddPage(page(GalleryText::SheetGeneralText), GalleryString(GalleryText::SheetGeneral), nullptr, 0, 2);
    CUIFPropertySheetCategory* appearance = sheet->AddTreeCategory(GalleryString(GalleryText::SheetAppearance), 1, 1);
    sheet->AddPage(page(GalleryText::SheetColoursText), GalleryString(GalleryText::SheetColours), appearance, 3, 2);
    sheet->AddPage(page(GalleryText::SheetFontsText), GalleryString(GalleryText::SheetFonts), appearance, 3, 2);
    sheet->resize(480, 260);
    return sheet;
}

void GalleryWindow::OpenDialog()
{
    QWidget* dialog = MakeDialog();
    static_cast<QDialog*>(dialog)->open();
}

void GalleryWindow::OpenSheet()
{
    QWidget* sheet = MakeSheet();
    static_cast<QDialog*>(sheet)->open();
}


void GalleryWindow::OnPopupMenuShowing(CUIFPopupMenu* popup)
{
    GalleryPopupShowing(popup);
}

void GalleryWindow::OnDrawPopupLogo(QPainter* dc, CUIFPopupMenu* popup, const QRect& strip)
{
    DrawGalleryPopupLogo(dc, popup, strip);
}

bool GalleryWindow::TakeScreenshots(const QString& dir)
{
    QDir().mkpath(dir);
    const QString suffix = GetGalleryLanguage() == QLatin1String("de") ? QStringLiteral("-de") : QString();
    // The whole window, even where it is larger than the (virtual) screen.
    resize(sizeHint());
    show();
    QPointer<QWidget> dialog = MakeDialog();
    QPointer<QWidget> sheet = MakeSheet();
    dialog->adjustSize();
    dialog->show();
    sheet->show();
    bool ok = true;
    for (int look = 0; look < LookCount(); ++look) {
        SetLook(look);
        QApplication::processEvents();
        QImage main = grab().toImage();
        // The main menu open with its first sub-menu, drawn over the window
        // (the popups' shadows fall on the window's own pixels).
        GalleryScreen screen(main, mapToGlobal(QPoint(0, 0)));
        CUIFScopedEnvironment scoped(screen);
        m_menus->OpenMainMenu();
        QApplication::processEvents();
        DrawOpenMenus(main, this);
        if (!CUIFPopupMenu::GetOpenMenus().isEmpty())
            CUIFPopupMenu::GetOpenMenus().first()->CloseChain();
        QApplication::processEvents();
        // The colour controls: the colour popup and the colour dialog.
        const QString colours = QStringLiteral("widget-gallery-colours-%1%2.png").arg(LookTag(look), suffix);
        ok = m_menus->Colours()->Screenshot(this).save(QDir(dir).filePath(colours), "PNG") && ok;
        const QString editor = QStringLiteral("widget-gallery-imageeditor-%1%2.png").arg(LookTag(look), suffix);
        ok = GalleryImageEditorScreenshot(this).save(QDir(dir).filePath(editor), "PNG") && ok;
        const QString appearance = QStringLiteral("widget-gallery-appearance-%1%2.png").arg(LookTag(look), suffix);
        ok = GalleryButtonLookScreenshot(this).save(QDir(dir).filePath(appearance), "PNG") && ok;
        // The context menus the manager shows: the right-click menu, the
        // dialog's menu.
        const QString contexts = QStringLiteral("widget-gallery-contextmenus-%1%2.png").arg(LookTag(look), suffix);
        ok = GalleryContextMenusScreenshot(*this, dialog).save(QDir(dir).filePath(contexts), "PNG") && ok;
        const QImage d = dialog->grab().toImage();
        const QImage s = sheet->grab().toImage();
        const QImage m = GalleryMiniFramesPicture(dynamic_cast<GalleryDockBars*>(CentralWidget()));
        // The window on the left, the dialog, the sheet and floating frames beside it.
        const int gap = 12;
        QImage all(main.width() + gap + std::max({d.width(), s.width(), m.width()}) + gap,
                   std::max(main.height(), d.height() + gap + s.height() + gap + m.height()) + 2 * gap,
                   QImage::Format_RGB32);
        all.fill(QColor(90, 100, 110));
        QPainter p(&all);
        p.drawImage(QPoint(0, gap), main);
        p.drawImage(QPoint(main.width() + gap, gap), d);
        p.drawImage(QPoint(main.width() + gap, gap + d.height() + gap), s);
        p.drawImage(QPoint(main.width() + gap, gap + d.height() + gap + s.height() + gap), m);
        p.end();
        const QString file = QDir(dir).filePath(QStringLiteral("widget-gallery-%1%2.png").arg(LookTag(look), suffix));
        ok = all.save(file, "PNG") && ok;
        // The bars floating in the framework's floating frame.
        const QString floating = QStringLiteral("widget-gallery-floating-%1%2.png").arg(LookTag(look), suffix);
        ok = GalleryFloatingBarsPicture(dynamic_cast<GalleryDockBars*>(CentralWidget()), m_menus->MainMenu())
                 .save(QDir(dir).filePath(floating), "PNG") &&
             ok;
        // The File menu with its logo strip and the sheet in its outlook look.
        const QString themes = QStringLiteral("widget-gallery-themes-%1%2.png").arg(LookTag(look), suffix);
        ok = GalleryThemesScreenshot(this, m_menus).save(QDir(dir).filePath(themes), "PNG") && ok;
        // The customisation sheet open over the window.
        const QString customize = QStringLiteral("widget-gallery-customize-%1%2.png").arg(LookTag(look), suffix);
        ok = GalleryCustomizeScreenshot(*this).save(QDir(dir).filePath(customize), "PNG") && ok;
    }
    delete dialog;
    delete sheet;
    return ok;
}
