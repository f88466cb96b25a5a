#include "GalleryToolbars.h"

#include "GallerySections.h"
#include "GalleryStrings.h"
#include "GalleryWindow.h"
#include "uiframework/bars/CustomizeButton.h"
#include "uiframework/bars/DropDownToolbarButton.h"
#include "uiframework/bars/ToolBar.h"
#include "uiframework/bars/ToolbarComboBoxButton.h"
#include "uiframework/bars/ToolbarEditBoxButton.h"
#include "uiframework/foundation/Button.h"
#include "uiframework/foundation/WindowStyles.h"
#include "uiframework/foundation/Workspace.h"

#include <QApplication>
#include <QDrag>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <cstdio>

namespace {

enum : UINT {
    // The gallery's menu commands the bars share.
    kNew = 40001, kOpen = 40002, kSave = 40003, kPrint = 40004, kCut = 40013, kCopy = 40014, kPaste = 40015,
    // The bars' own, apart from every other command of the gallery (the
    // text colour, Colours..., Windows... and Show docked bars): a command
    // has one picture and one name.
    kStar = 40141, kCircle, kSquare, kTriangle, kFind = 40150, kZoomBox = 40151,
};

struct Text {
    const char* en;
    const char* de;
};
enum class T { Toolbars, Customize, CustomizeBox, CustomizeOn, CustomizeOff, Find, Zoom, Shapes, Star, Circle,
               Square, Triangle, Found, Zoomed, Hint, StandardBar, EditBar };
const Text kTexts[] = {
    {"Toolbars with controls", "Symbolleisten mit Steuerelementen"},
    {"&Customize...", "&Anpassen..."},
    {"Customize toolbars", "Symbolleisten an&passen"},
    {"Customise mode: drag buttons, right-click one for its options", "Anpassungsmodus: Schaltflächen ziehen, Rechtsklick für Optionen"},
    {"Customise mode ended", "Anpassungsmodus beendet"},
    {"Find", "Suchen"},
    {"Zoom", "Zoom"},
    {"Shapes", "Formen"},
    {"Star", "Stern"},
    {"Circle", "Kreis"},
    {"Square", "Quadrat"},
    {"Triangle", "Dreieck"},
    {"Find: %1", "Suchen: %1"},
    {"Zoom: %1", "Zoom: %1"},
    {"Narrow the window: the chevron (») lists the buttons that no longer fit.",
     "Fenster schmaler ziehen: der Doppelpfeil (») listet die Schaltflächen, die nicht mehr passen."},
    {"Standard", "Standard"},
    {"Edit", "Bearbeiten"},
};

QString Tr(T id)
{
    const Text& t = kTexts[int(id)];
    return QString::fromUtf8(GetGalleryLanguage() == QLatin1String("de") ? t.de : t.en);
}

QString Plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

QString CommandText(UINT id)
{
    switch (id) {
    case kNew: return Plain(GalleryString(GalleryText::CmdNew));
    case kOpen: return Plain(GalleryString(GalleryText::CmdOpen));
    case kSave: return Plain(GalleryString(GalleryText::CmdSave));
    case kPrint: return Plain(GalleryString(GalleryText::CmdPrint));
    case kCut: return Plain(GalleryString(GalleryText::CmdCut));
    case kCopy: return Plain(GalleryString(GalleryText::CmdCopy));
    case kPaste: return Plain(GalleryString(GalleryText::CmdPaste));
    case kStar: return Tr(T::Star);
    case kCircle: return Tr(T::Circle);
    case kSquare: return Tr(T::Square);
    case kTriangle: return Tr(T::Triangle);
    case kFind: return Tr(T::Find);
    case kZoomBox: return Tr(T::Zoom);
    case GalleryToolbars::kCustomize: return Plain(Tr(T::Customize));
    default: return QString(); // not the bars' own: the button keeps its name
    }
}

// Where the content bars' circle and triangle lie in the shared strip: added
// after whatever the menus and the colour button put in before.
int g_circle = -1, g_triangle = -1;

// The shared strip's images: the menus put in page, gear, star and square
// (0 to 3), the content bars their circle and triangle.
int ImageOf(SampleImage image)
{
    switch (image) {
    case SampleImage::Page: return 0;
    case SampleImage::Gear: return 1;
    case SampleImage::Star: return 2;
    case SampleImage::Square: return 3;
    case SampleImage::Circle: return g_circle;
    case SampleImage::Triangle: return g_triangle;
    }
    return 0;
}

void AddContentImages()
{
    CUIFImageStrip& images = CUIFToolBar::GetImages();
    // Added once per strip (a strip emptied and filled again gets them again).
    if (g_triangle >= 0 && images.GetCount() > g_triangle)
        return;
    g_circle = images.AddImage(MakeSampleImage(SampleImage::Circle));
    g_triangle = images.AddImage(MakeSampleImage(SampleImage::Triangle));
}

// A button with the command's default image, which the appearance dialog
// offers and a reset gives back.
CUIFToolbarButton* Button(UINT id, SampleImage image)
{
    if (!CUIFToolBar::DefaultImages().contains(id))
        CUIFToolBar::DefaultImages().insert(id, ImageOf(image));
    return new CUIFToolbarButton(id, ImageOf(image), CommandText(id));
}

CUIFToolbarEditBoxButton* FindBox()
{
    auto* find = new CUIFToolbarEditBoxButton(kFind, -1, 110);
    find->strText = CommandText(kFind);
    return find;
}

CUIFToolbarComboBoxButton* ZoomBox()
{
    // Chosen from the list or typed.
    auto* zoom = new CUIFToolbarComboBoxButton(kZoomBox, -1, 0x50200402u, 80);
    zoom->strText = CommandText(kZoomBox);
    for (const char* z : {"50 %", "100 %", "200 %"})
        zoom->AddItem(QString::fromLatin1(z));
    zoom->SelectItem(1, FALSE);
    return zoom;
}

} // namespace

QString GalleryCustomizeText()
{
    return Tr(T::Customize);
}

GalleryToolbars::GalleryToolbars(std::function<void(const QString&)> report, QWidget* parent)
    : QWidget(parent)
    , m_report(std::move(report))
{
    AddContentImages();
    CUIFToolBar::commandNames = CommandText;

    // The shapes group: a bar never shown itself.
    m_group = new CUIFDropDownToolBar(this, 0xE850);
    m_group->hide();
    for (auto [id, image] : {std::pair{kStar, SampleImage::Star}, std::pair{kCircle, SampleImage::Circle},
                             std::pair{kSquare, SampleImage::Square}, std::pair{kTriangle, SampleImage::Triangle}})
        m_group->InsertButton(Button(id, image));

    auto* standard = new CUIFToolBar(this, 0xE810);
    standard->setWindowTitle(Tr(T::StandardBar));
    standard->InsertButton(Button(kNew, SampleImage::Page));
    standard->InsertButton(Button(kOpen, SampleImage::Gear));
    // The star, as on the frame's toolbar: a command has one picture, which
    // its menu entry shows too (the square is the grid's).
    standard->InsertButton(Button(kSave, SampleImage::Star));
    standard->InsertButton(Button(kPrint, SampleImage::Page));
    standard->InsertSeparator();
    standard->InsertButton(new CUIFDropDownToolbarButton(Tr(T::Shapes), m_group));
    standard->InsertSeparator();
    standard->InsertButton(FindBox());
    standard->InsertButton(ZoomBox());

    auto* edit = new CUIFToolBar(this, 0xE811);
    edit->setWindowTitle(Tr(T::EditBar));
    edit->InsertButton(Button(kCut, SampleImage::Triangle));
    edit->InsertButton(Button(kCopy, SampleImage::Circle));
    edit->InsertButton(Button(kPaste, SampleImage::Page));
    edit->InsertSeparator();
    edit->InsertButton(ZoomBox());
    edit->InsertButton(FindBox());
    m_bars = {standard, edit};

    auto* box = new QGroupBox(Tr(T::Toolbars), this);
    auto* column = new QVBoxLayout(box);
    for (CUIFToolBar* bar : m_bars) {
        bar->setParent(box);
        bar->commandSink = [this](UINT id) { Run(id); };
        bar->EnableAddRemoveButtons(TRUE);
        bar->EnableCustomizeButton(TRUE, int(kCustomize), Tr(T::Customize));
        // The bar may shrink to its chevron when the window narrows.
        bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        column->addWidget(bar);
        bar->UpdateLayout();
    }
    // A gallery with settings keeps the buttons the user moved, copied,
    // deleted or restyled on these bars (they are not the frame's, so the
    // frame does not store them); LoadBarsState reads them back.
    if (GetActiveWorkspace())
        connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
            if (CUIFWorkspace* ws = GetActiveWorkspace())
                for (CUIFToolBar* bar : m_bars)
                    bar->SaveState(ws->GetRegSectionPath());
        });
    m_customizeBox = new CUIFButton;
    m_customizeBox->setObjectName(QStringLiteral("galleryCustomizeBars"));
    m_customizeBox->Create(Tr(T::CustomizeBox), BS_AUTOCHECKBOX | WS_VISIBLE | WS_TABSTOP, QRect(0, 0, 10, 10), box, 0);
    connect(m_customizeBox, &QAbstractButton::clicked, this, [this] { SetCustomizing(m_customizeBox->GetCheck() != 0); });
    column->addWidget(m_customizeBox, 0, Qt::AlignLeft);
    auto* hint = new QLabel(Tr(T::Hint), box);
    hint->setWordWrap(true);
    column->addWidget(hint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
}

GalleryToolbars::~GalleryToolbars()
{
    if (m_customizing)
        CUIFToolBar::SetCustomizeMode(FALSE, CustomisedBars());
    CUIFToolBar::commandNames = nullptr;
}

void GalleryToolbars::LoadBarsState()
{
    if (CUIFWorkspace* workspace = GetActiveWorkspace())
        for (CUIFToolBar* bar : m_bars)
            bar->LoadState(workspace->GetRegSectionPath());
}

void GalleryToolbars::SetFrameBars(const QList<CUIFToolBar*>& bars)
{
    m_frameBars.clear();
    for (CUIFToolBar* bar : bars)
        m_frameBars.append(bar);
}

QList<CUIFToolBar*> GalleryToolbars::CustomisedBars() const
{
    QList<CUIFToolBar*> bars = m_bars;
    for (const QPointer<CUIFToolBar>& bar : m_frameBars)
        if (bar)
            bars.append(bar);
    return bars;
}

void GalleryToolbars::SetCustomizing(bool on)
{
    if (on == m_customizing)
        return;
    m_customizing = on;
    // The frame's bars and the gallery's own (a menu bar never customises).
    CUIFToolBar::SetCustomizeMode(on ? TRUE : FALSE, CustomisedBars());
    m_customizeBox->SetCheck(on ? 1 : 0);
    m_report(Tr(on ? T::CustomizeOn : T::CustomizeOff));
}

void GalleryToolbars::Run(UINT id)
{
    if (id == kCustomize) {
        SetCustomizing(!m_customizing);
        return;
    }
    for (CUIFToolBar* bar : m_bars)
        for (int i = 0; i < bar->GetCount(); ++i) {
            if (bar->GetButton(i)->nID != id)
                continue;
            if (auto* find = dynamic_cast<CUIFToolbarEditBoxButton*>(bar->GetButton(i))) {
                m_report(Tr(T::Found).arg(find->GetEditText()));
                return;
            }
            if (auto* zoom = dynamic_cast<CUIFToolbarComboBoxButton*>(bar->GetButton(i))) {
                m_report(Tr(T::Zoomed).arg(zoom->GetText()));
                return;
            }
        }
    m_report(GalleryString(GalleryText::Clicked).arg(CommandText(id)));
}

int RunToolbarDragTest(QApplication& app, GalleryWindow& window)
{
    window.move(0, 0);
    window.show();
    window.activateWindow();
    GalleryToolbars* toolbars = window.Toolbars();
    toolbars->SetCustomizing(true);
    CUIFToolBar* from = toolbars->Bars().at(0);
    CUIFToolBar* to = toolbars->Bars().at(1);
    const UINT moved = kOpen;
    QTimer poll;
    bool told = false, toldDragging = false, toldOver = false;
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        if (!told && window.windowHandle() && window.windowHandle()->isExposed()) {
            const CUIFToolbarButton* source = from->GetButton(from->CommandToIndex(moved));
            const CUIFToolbarButton* last = to->GetButton(to->GetCount() - 2); // before the chevron
            if (!source || !last)
                return;
            const QPoint a = from->mapToGlobal(source->rect.center());
            const QPoint b = to->mapToGlobal(QPoint(last->rect.right() - 2, last->rect.center().y()));
            std::printf("DRAG %d %d %d %d\n", a.x(), a.y(), b.x(), b.y());
            std::fflush(stdout);
            told = true;
        }
        if (told && !toldDragging && from->findChild<QDrag*>()) {
            std::printf("DRAGGING\n");
            std::fflush(stdout);
            toldDragging = true;
        }
        if (toldDragging && !toldOver && to->GetDropIndex() >= 0) {
            std::printf("OVER %d\n", to->GetDropIndex());
            std::fflush(stdout);
            toldOver = true;
        }
        if (told && to->CommandToIndex(moved) >= 0) {
            std::printf("MOVED %u %d %d\n", moved, to->CommandToIndex(moved), from->CommandToIndex(moved));
            std::fflush(stdout);
            poll.stop();
            QTimer::singleShot(0, &app, [&app] { app.exit(0); });
        }
    });
    poll.start(20);
    return app.exec();
}
