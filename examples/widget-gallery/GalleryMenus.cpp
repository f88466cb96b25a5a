#include "GalleryMenus.h"

#include "GalleryColours.h"
#include "GalleryInput.h"
#include "GallerySections.h"
#include "GalleryStrings.h"
#include "GalleryToolbars.h"
#include "uiframework/bars/ToolBar.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/ContextMenuManager.h"
#include "uiframework/foundation/TearOffIdPool.h"
#include "uiframework/foundation/Workspace.h"
#include "uiframework/foundation/Button.h"
#include "uiframework/foundation/WindowStyles.h"
#include "uiframework/bars/MenuPushButton.h"
#include "uiframework/bars/PopupMenu.h"
#include "uiframework/bars/PopupMenuBar.h"
#include "uiframework/bars/ToolbarMenuButton.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The gallery's command ids and the text of each.
struct Command {
    UINT id;
    GalleryText text;
};
enum : UINT {
    kNew = 40001, kOpen, kSave, kPrint, kExport, kGrid, kRulers, kZoom50, kZoom100, kZoom200, kFront, kBack,
    kCut, kCopy, kPaste, kShowStart, kShowCurrent
};
const Command kCommands[] = {
    {kNew, GalleryText::CmdNew},         {kOpen, GalleryText::CmdOpen},       {kSave, GalleryText::CmdSave},
    {kPrint, GalleryText::CmdPrint},     {kExport, GalleryText::CmdExport},   {kGrid, GalleryText::CmdGrid},
    {kRulers, GalleryText::CmdRulers},   {kZoom50, GalleryText::CmdZoom50},   {kZoom100, GalleryText::CmdZoom100},
    {kZoom200, GalleryText::CmdZoom200}, {kFront, GalleryText::CmdFront},     {kBack, GalleryText::CmdBack},
    {kCut, GalleryText::CmdCut},         {kCopy, GalleryText::CmdCopy},       {kPaste, GalleryText::CmdPaste},
    {kShowStart, GalleryText::CmdShowStart}, {kShowCurrent, GalleryText::CmdShowCurrent},
};

// What each command does, for the status bar while it is under the mouse.
struct Prompt {
    UINT id;
    const char* english;
    const char* german;
};
const Prompt kPrompts[] = {
    {kNew, "Starts a new album", "Beginnt ein neues Album"},
    {kOpen, "Opens an album", "Öffnet ein Album"},
    {kSave, "Saves the album", "Speichert das Album"},
    {kPrint, "Prints the album", "Druckt das Album"},
    {kExport, "Exports the album as a web album", "Exportiert das Album als Webalbum"},
    {kGrid, "Shows or hides the grid", "Blendet das Raster ein oder aus"},
    {kRulers, "Shows or hides the rulers", "Blendet die Lineale ein oder aus"},
    {kZoom50, "Shows the slide at half its size", "Zeigt das Dia in halber Größe"},
    {kZoom100, "Shows the slide at its own size", "Zeigt das Dia in Originalgröße"},
    {kZoom200, "Shows the slide at twice its size", "Zeigt das Dia in doppelter Größe"},
    {kFront, "Brings the object to the front", "Bringt das Objekt nach vorn"},
    {kBack, "Sends the object to the back", "Stellt das Objekt nach hinten"},
    {kCut, "Cuts the selection to the clipboard", "Schneidet die Auswahl in die Zwischenablage aus"},
    {kCopy, "Copies the selection to the clipboard", "Kopiert die Auswahl in die Zwischenablage"},
    {kPaste, "Pastes from the clipboard", "Fügt aus der Zwischenablage ein"},
    {kShowStart, "Plays the slide show from the start", "Spielt die Diaschau von Anfang an ab"},
    {kShowCurrent, "Plays the slide show from the current slide", "Spielt die Diaschau ab dem aktuellen Dia ab"},
};

QString TextOf(UINT id)
{
    for (const Command& c : kCommands)
        if (c.id == id)
            return GalleryString(c.text);
    return QString::number(id);
}

QString Plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

CUIFMenuItem& Add(CUIFMenu& menu, UINT id, const QString& accel = QString())
{
    return menu.AddCommand(id, TextOf(id), GalleryShortcutText(accel)); // "Strg+X" in German
}

} // namespace

QString GalleryCommandPrompt(UINT id)
{
    const bool german = GetGalleryLanguage() == QLatin1String("de");
    for (const Prompt& p : kPrompts)
        if (p.id == id)
            return QString::fromUtf8(german ? p.german : p.english);
    return QString();
}

GalleryMenus::GalleryMenus(std::function<void(const QString&)> report, QWidget* parent)
    : QWidget(parent)
    , m_report(std::move(report))
{
    // Taken before the menu bar and the "Menu" button are built from the
    // main menu, so both carry it.
    if (CUIFTearOffIdPool* pool = GetTearOffIdPool())
        m_arrangeTearOffId = pool->GetFreeId();
    for (const Command& c : kCommands)
        m_target.OnCommand(c.id, [this, id = c.id] { Run(id); });
    m_target.OnCommand(GalleryToolbars::kCustomize, [this] {
        if (onCustomize)
            onCustomize();
    });
    m_target.OnUpdate(kGrid, [this](CUIFCommandState& s) { s.checked = m_grid; });
    m_target.OnUpdate(kRulers, [this](CUIFCommandState& s) { s.checked = m_rulers; });
    for (UINT z : {kZoom50, kZoom100, kZoom200})
        m_target.OnUpdate(z, [this, z](CUIFCommandState& s) {
            s.checked = (z == kZoom50 && m_zoom == 50) || (z == kZoom100 && m_zoom == 100)
                        || (z == kZoom200 && m_zoom == 200);
            s.radio = TRUE;
        });
    // Printing needs something to print: shown disabled until a show starts.
    m_target.OnUpdate(kPrint, [this](CUIFCommandState& s) { s.enabled = m_zoom != 50; });
    m_router.chain << &m_target;
    // Registered once (the cache knows the manager's copy by its address).
    if (CUIFContextMenuManager* menus = GetContextMenuManager(); menus && !menus->GetMenuById(kGalleryContextMenuId))
        menus->AddMenu(GalleryString(GalleryText::ContextMenuName), kGalleryContextMenuId, ContextMenu());

    // Personalised menus: these are always shown; exporting stays hidden
    // behind the show-all item until it has been used.
    GetToolbarOptions().basicCommands = {GalleryToolbars::kCustomize, kNew, kOpen, kSave, kPrint, kGrid, kRulers, kZoom50, kZoom100, kZoom200,
                                         kFront, kBack, kCut, kCopy, kPaste, kShowStart, kShowCurrent};

    CUIFImageStrip& images = CUIFToolBar::GetImages();
    if (images.GetCount() == 0) {
        CUIFToolBar::SetSizes(QSize(23, 22), QSize(16, 16));
        images.SetTransparentColor(RGB(192, 192, 192)); // the sample images' key
        for (SampleImage s : {SampleImage::Page, SampleImage::Gear, SampleImage::Star, SampleImage::Square})
            images.AddImage(MakeSampleImage(s));
    }

    m_bar = new CUIFToolBar(this, 0xE801);
    m_bar->setWindowTitle(GalleryString(GalleryText::MainToolbar));
    m_bar->SetCommandRouter(&m_router);
    m_colours = new GalleryColours(m_bar, m_report, this);
    m_router.chain << &m_colours->Target();
    // Built from its commands (images 0 to 3); the reset hook puts in the
    // gallery's own buttons, which the bar keeps as its reset items, so a
    // reset brings them back as they were (also after a restart).
    m_bar->onButtonsReset = [this](CUIFToolBar* bar) { AddOwnButtons(bar); };
    m_bar->SetButtons({kNew, kOpen, kSave, 0, kGrid});
    // A window narrower than the bar lists the buttons that no longer fit
    // under its chevron.
    m_bar->EnableAddRemoveButtons(TRUE);
    m_bar->EnableCustomizeButton(TRUE, int(GalleryToolbars::kCustomize), GalleryCustomizeText());
    m_bar->UpdateLayout();

    m_showButton = new CUIFMenuButton(this);
    m_showButton->Create(GalleryString(GalleryText::SlideShowButton), WS_VISIBLE | WS_TABSTOP, QRect(0, 0, 10, 10),
                         this, 0);
    m_showButton->SetMenu(ShowMenu());
    connect(m_showButton, &CUIFMenuButton::menuChosen, this, [this](UINT id) { Run(id); });

    auto* labels = new CUIFButton;
    labels->Create(GalleryString(GalleryText::TextLabels), BS_AUTOCHECKBOX | WS_VISIBLE | WS_TABSTOP,
                   QRect(0, 0, 10, 10), this, 0);
    connect(labels, &QAbstractButton::clicked, this, [this, labels] {
        m_bar->ShowTextLabels(labels->GetCheck() != 0);
        m_report(GalleryString(labels->GetCheck() ? GalleryText::Checked : GalleryText::Unchecked)
                     .arg(Plain(GalleryString(GalleryText::TextLabels))));
    });
    // The box follows the bar: labels restored from the settings or switched
    // on the customisation sheet change the bar's size.
    m_labels = labels;
    m_bar->installEventFilter(this);

    auto* column = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(m_bar, 0, Qt::AlignTop);
    row->addSpacing(12);
    row->addWidget(m_showButton, 0, Qt::AlignTop);
    row->addWidget(labels, 0, Qt::AlignTop);
    row->addStretch(1);
    column->addLayout(row);
    auto* hint = new QLabel(GalleryString(GalleryText::ContextHint), this);
    column->addWidget(hint);
}

GalleryMenus::~GalleryMenus()
{
    if (CUIFTearOffIdPool* pool = GetTearOffIdPool(); pool && m_arrangeTearOffId != 0)
        pool->SetInUse(m_arrangeTearOffId, FALSE);
    GetToolbarOptions().basicCommands.clear();
}

CUIFMenu GalleryMenus::ShowMenu() const
{
    CUIFMenu show;
    Add(show, kShowStart, QStringLiteral("F5"));
    Add(show, kShowCurrent, QStringLiteral("Shift+F5"));
    return show;
}

CUIFMenu GalleryMenus::ZoomMenu() const
{
    CUIFMenu zoom;
    Add(zoom, kZoom50);
    Add(zoom, kZoom100, QStringLiteral("Ctrl+0"));
    Add(zoom, kZoom200);
    return zoom;
}

CUIFMenu GalleryMenus::MainMenu() const
{
    CUIFMenu menu;
    CUIFMenu& file = menu.AddSubMenu(GalleryString(GalleryText::MenuFile));
    Add(file, kNew, QStringLiteral("Ctrl+N"));
    Add(file, kOpen, QStringLiteral("Ctrl+O"));
    Add(file, kSave, QStringLiteral("Ctrl+S"));
    file.AddSeparator();
    Add(file, kPrint, QStringLiteral("Ctrl+P"));
    Add(file, kExport);
    CUIFMenu& view = menu.AddSubMenu(GalleryString(GalleryText::MenuView));
    Add(view, kGrid);
    Add(view, kRulers);
    view.AddSeparator();
    view.AddSubMenu(GalleryString(GalleryText::MenuZoom), ZoomMenu());
    view.AddSeparator();
    view.AddCommand(GalleryToolbars::kCustomize, GalleryCustomizeText());
    CUIFMenu arrange;
    Add(arrange, kFront, QStringLiteral("Ctrl+Shift+F"));
    Add(arrange, kBack, QStringLiteral("Ctrl+Shift+B"));
    QString arrangeText = GalleryString(GalleryText::MenuArrange);
    if (m_arrangeTearOffId != 0)
        BuildTearOffTag(m_arrangeTearOffId, arrangeText);
    menu.AddSubMenu(arrangeText, arrange);
    // The arrange sub-menu may be torn off.
    menu.items.last().SetFlag(CUIFMenuItem::MenuBarBreak, true);
    GalleryColours::AddToolsMenu(menu);
    menu.AddSeparator();
    Add(menu, kGrid);
    Add(menu, kExport);
    return menu;
}

void GalleryMenus::Run(UINT id)
{
    switch (id) {
    case kGrid:
        m_grid = !m_grid;
        break;
    case kRulers:
        m_rulers = !m_rulers;
        break;
    case kZoom50:
        m_zoom = 50;
        break;
    case kZoom100:
        m_zoom = 100;
        break;
    case kZoom200:
        m_zoom = 200;
        break;
    default:
        break;
    }
    if (id == kGrid || id == kRulers)
        m_report(GalleryString((id == kGrid ? m_grid : m_rulers) ? GalleryText::Checked : GalleryText::Unchecked)
                     .arg(Plain(TextOf(id))));
    else
        m_report(GalleryString(GalleryText::Clicked).arg(Plain(TextOf(id))));
    m_bar->OnUpdateCmdUI();
    if (onCommand)
        onCommand(id);
}

QPoint GalleryMenus::DropArrowCentre() const
{
    for (int i = 0; i < m_bar->GetCount(); ++i)
        if (auto* b = dynamic_cast<CUIFToolbarMenuButton*>(m_bar->GetButton(i)); b && b->dropDownArrow)
            return m_bar->mapToGlobal(b->ArrowRect().center());
    return {};
}

void GalleryMenus::OpenMainMenu()
{
    for (int i = 0; i < m_bar->GetCount(); ++i)
        if (auto* b = dynamic_cast<CUIFToolbarMenuButton*>(m_bar->GetButton(i)); b && b->nID == 0) {
            b->OpenPopupMenu();
            if (CUIFPopupMenu* popup = b->GetPopupMenu()) {
                // Down the first sub-menu, to show a chain of popups.
                popup->GetMenuBar()->MoveSelection(TRUE, TRUE);
                if (auto* first = dynamic_cast<CUIFToolbarMenuButton*>(popup->GetMenuBar()->GetButton(0)))
                    first->OpenPopupMenu();
            }
        }
}

void GalleryMenus::AddOwnButtons(CUIFToolBar* bar)
{
    for (int i = 0; i < bar->GetCount(); ++i)
        if (CUIFToolbarButton* b = bar->GetButton(i); b->nID != 0)
            b->strText = TextOf(b->nID);
    bar->InsertSeparator();
    auto* zoom = new CUIFToolbarMenuButton(kZoom100, ZoomMenu(), -1, GalleryString(GalleryText::MenuZoom));
    zoom->dropDownArrow = TRUE;
    zoom->showText = TRUE;
    bar->InsertButton(zoom);
    auto* menu = new CUIFToolbarMenuButton(0, MainMenu(), -1, GalleryString(GalleryText::MenuButton));
    menu->showText = TRUE;
    bar->InsertButton(menu);
    m_colours->AddButton(bar);
}

CUIFMenu GalleryMenus::ContextMenu() const
{
    CUIFMenu context;
    Add(context, kCut, QStringLiteral("Ctrl+X"));
    Add(context, kCopy, QStringLiteral("Ctrl+C"));
    Add(context, kPaste, QStringLiteral("Ctrl+V"));
    context.AddSeparator();
    Add(context, kGrid);
    return context;
}

bool GalleryMenus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_bar && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        m_labels->SetCheck(m_bar->AreTextLabels() ? 1 : 0);
    return QWidget::eventFilter(watched, event);
}

void GalleryMenus::contextMenuEvent(QContextMenuEvent* event)
{
    // Through the context menu manager (the workspace's forward when the
    // gallery keeps settings): the menu as the user customised it on the
    // customisation sheet's Menus page, its commands going to the frame.
    const QPoint at = event->globalPos();
    if (CUIFWorkspace* workspace = GetActiveWorkspace()) {
        if (workspace->ShowPopupMenu(kGalleryContextMenuId, at, this))
            return;
    } else if (CUIFContextMenuManager* manager = GetContextMenuManager()) {
        if (manager->ShowPopupMenu(kGalleryContextMenuId, at.x(), at.y(), this))
            return;
    }
    // Without a manager (or outside a frame): the menu as the program built it.
    auto* popup = new CUIFPopupMenu;
    popup->router = &m_router;
    popup->Create(this, at.x(), at.y(), ContextMenu());
}
