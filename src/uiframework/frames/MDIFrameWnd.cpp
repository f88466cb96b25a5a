#include "uiframework/frames/MDIFrameWnd.h"

#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/foundation/Registry.h"
#include "uiframework/foundation/Workspace.h"
#include "uiframework/bars/MenuBar.h"
#include "uiframework/bars/SystemMenuButtons.h"
#include "uiframework/tabs/TabLayout.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>

namespace {
const char* const kMenuProperty = "uifDocumentMenu";

// Ctrl+F4: the key that closes the active child.
bool IsCloseChildKey(int key, int modifiers)
{
    const int mods = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return key == Qt::Key_F4 && mods == Qt::ControlModifier;
}
} // namespace

CUIFMDIFrameWnd::CUIFMDIFrameWnd(QWidget* parent)
    : CUIFFrameWnd(parent)
    , m_area(new QMdiArea)
    , m_client(new CUIFMDIClientArea(m_area))
{
    SetCentralWidget(m_client);
    // A maximised child's caption is on the menu bar: Qt draws no title bar
    // of a maximised sub-window in a window that hosts it.
    setAttribute(Qt::WA_CanHostQMdiSubWindowTitleBar);
    connect(m_area, &QMdiArea::subWindowActivated, this, &CUIFMDIFrameWnd::OnChildActivated);
    CUIFCommandTarget& commands = FrameCommands();
    commands.OnCommandRange(AFX_IDM_FIRST_MDICHILD, AFX_IDM_FIRST_MDICHILD + 8,
                            [this](UINT id) { ActivateChild(int(id - AFX_IDM_FIRST_MDICHILD)); });
    commands.OnCommandRange(0xF000, 0xF1EF, [this](UINT id) { OnSystemCommand(id); });
    commands.OnCommand(ID_WINDOW_CASCADE, [this] { m_area->cascadeSubWindows(); });
    commands.OnCommand(ID_WINDOW_TILE_HORZ, [this] { m_area->tileSubWindows(); });
    commands.OnCommand(ID_WINDOW_TILE_VERT, [this] { m_area->tileSubWindows(); });
    for (UINT n = 0; n < 9; ++n)
        commands.OnUpdate(AFX_IDM_FIRST_MDICHILD + n, [this, n](CUIFCommandState& s) {
            const QList<QMdiSubWindow*> children = m_area->subWindowList(QMdiArea::CreationOrder);
            s.enabled = int(n) < children.size();
            s.checked = s.enabled && children[int(n)] == ActiveChild();
        });
    // Minimised children line up by themselves in the area.
    commands.OnCommand(ID_WINDOW_ARRANGE, [] {});
    // The window menu's items follow the active child's state.
    auto state = [this](UINT command, auto enabled) {
        FrameCommands().OnUpdate(command, [this, enabled](CUIFCommandState& s) {
            QMdiSubWindow* child = ActiveChild();
            s.enabled = child && enabled(child);
        });
    };
    state(SC_RESTORE, [](QMdiSubWindow* c) { return c->isMaximized() || c->isMinimized(); });
    state(SC_MINIMIZE, [](QMdiSubWindow* c) { return !c->isMinimized(); });
    state(SC_MAXIMIZE, [](QMdiSubWindow* c) { return !c->isMaximized(); });
    state(SC_CLOSE, [](QMdiSubWindow* c) { return (c->windowFlags() & Qt::WindowCloseButtonHint) != 0; });
}

CUIFMDIFrameWnd::~CUIFMDIFrameWnd()
{
    // The base's destructor closes the area and its children, which then
    // report a change of the active child: this frame's part is gone by then.
    m_area->disconnect(this);
    for (QMdiSubWindow* child : m_area->subWindowList())
        child->disconnect(this);
}

BOOL CUIFMDIFrameWnd::LoadFrame(UINT resourceId, const CUIFMenu& menu)
{
    const BOOL ok = CUIFFrameWnd::LoadFrame(resourceId, menu);
    if (CUIFMenuBar* bar = GetMenuBar())
        bar->systemCommandSink = [this](UINT command) { OnSystemCommand(command); };
    RefreshWindowList();
    return ok;
}

void CUIFMDIFrameWnd::AddDocumentMenu(UINT resourceId, const CUIFMenu& menu)
{
    if (CUIFMenuBar* bar = GetMenuBar())
        bar->AddTemplateMenu(resourceId, menu);
}

QMdiSubWindow* CUIFMDIFrameWnd::AddChild(QWidget* view, const QString& title, UINT documentMenuId)
{
    QMdiSubWindow* child = m_area->addSubWindow(view);
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->setWindowTitle(title);
    child->setProperty(kMenuProperty, documentMenuId);
    connect(child, &QObject::destroyed, this, [this] {
        // After the area forgot the child.
        QMetaObject::invokeMethod(
            this,
            [this] {
                OnChildActivated(m_area->activeSubWindow());
                RefreshWindowList();
            },
            Qt::QueuedConnection);
    });
    child->show();
    RefreshWindowList();
    return child;
}

QMdiSubWindow* CUIFMDIFrameWnd::ActiveChild() const
{
    return m_area->activeSubWindow();
}

void CUIFMDIFrameWnd::OnChildActivated(QMdiSubWindow* child)
{
    CUIFMenuBar* bar = GetMenuBar();
    if (!bar)
        return;
    CUIFMenu* menu = nullptr;
    if (child)
        menu = bar->GetTemplateMenu(child->property(kMenuProperty).toUInt());
    AttachMenuToMenuBar(menu);
    UpdateChildButtons();
    RefreshWindowList();
}

BOOL CUIFMDIFrameWnd::AttachMenuToMenuBar(CUIFMenu* menu)
{
    CUIFMenuBar* bar = GetMenuBar();
    if (!bar)
        return FALSE;
    bar->CreateFromMenu(menu ? menu : bar->GetDefaultMenu(), FALSE, FALSE);
    return TRUE;
}

void CUIFMDIFrameWnd::UpdateChildButtons()
{
    CUIFMenuBar* bar = GetMenuBar();
    if (!bar)
        return;
    QMdiSubWindow* child = ActiveChild();
    if (!child || !child->isMaximized() || !(child->windowFlags() & Qt::WindowSystemMenuHint)) {
        if (bar->HasMDIChildButtons())
            bar->SetMDIChildButtons(FALSE);
        return;
    }
    const Qt::WindowFlags flags = child->windowFlags();
    bar->SetMDIChildButtons(TRUE, CUIFMDIClientArea::WindowMenuOf(child), child->windowIcon(),
                            (flags & Qt::WindowMinimizeButtonHint) != 0, (flags & Qt::WindowMaximizeButtonHint) != 0,
                            (flags & Qt::WindowCloseButtonHint) != 0);
}

void CUIFMDIFrameWnd::RefreshWindowList()
{
    CUIFMenuBar* bar = GetMenuBar();
    if (!bar)
        return;
    const QList<QMdiSubWindow*> children = m_area->subWindowList(QMdiArea::CreationOrder);
    QMdiSubWindow* active = ActiveChild();
    for (int i = 0; i < bar->GetCount(); ++i) {
        auto* entry = dynamic_cast<CUIFToolbarMenuButton*>(bar->GetButton(i));
        if (!entry || dynamic_cast<CUIFToolbarSystemMenuButton*>(entry))
            continue;
        CUIFMenu menu = entry->GetMenu();
        if (!CUIFMenuBar::StripWindowList(menu))
            continue;
        if (!children.isEmpty() && !GetToolbarOptions().customizeMode) {
            menu.AddSeparator();
            for (int n = 0; n < children.size() && n < 9; ++n) {
                const QString text = QStringLiteral("&%1 %2").arg(n + 1).arg(children[n]->windowTitle());
                CUIFMenuItem& item = menu.AddCommand(AFX_IDM_FIRST_MDICHILD + UINT(n), text);
                item.SetFlag(CUIFMenuItem::Checked, children[n] == active);
            }
        }
        entry->SetMenu(menu);
    }
}

BOOL CUIFMDIFrameWnd::ActivateChild(int n)
{
    const QList<QMdiSubWindow*> children = m_area->subWindowList(QMdiArea::CreationOrder);
    if (n < 0 || n >= children.size())
        return FALSE;
    if (children[n]->isMinimized())
        children[n]->showNormal();
    m_area->setActiveSubWindow(children[n]);
    return TRUE;
}

BOOL CUIFMDIFrameWnd::OnSystemCommand(UINT command)
{
    return CUIFMDIClientArea::RunWindowCommand(ActiveChild(), command);
}

BOOL CUIFMDIFrameWnd::TranslateAccelerator(int key, int modifiers)
{
    if (CUIFFrameWnd::TranslateAccelerator(key, modifiers))
        return TRUE;
    if (!IsCloseChildKey(key, modifiers) || !ActiveChild())
        return FALSE;
    OnAccelerator(SC_CLOSE);
    return TRUE;
}

QString CUIFMDIFrameWnd::MDITabsKey()
{
    const CUIFWorkspace* ws = GetActiveWorkspace();
    return (ws ? ws->GetRegSectionPath() : QString()) + QStringLiteral("MDITabs");
}

void CUIFMDIFrameWnd::LoadFrameSettings()
{
    CUIFRegistry reg(FALSE, TRUE);
    int enabled = 0, location = 0;
    if (!reg.Open(MDITabsKey()) || !reg.Read(QStringLiteral("Enabled"), enabled)
        || !reg.Read(QStringLiteral("Location"), location))
        return;
    // A location this version does not know puts the tabs at the bottom.
    if (location != TabLocationTop)
        location = TabLocationBottom;
    EnableMDITabs(enabled != 0, location);
}

BOOL CUIFMDIFrameWnd::SaveFrameSettings()
{
    CUIFRegistry reg(FALSE, FALSE);
    return reg.CreateKey(MDITabsKey()) && reg.Write(QStringLiteral("Enabled"), int(AreMDITabs()))
           && reg.Write(QStringLiteral("Location"), m_client->GetTabLocation());
}

bool CUIFMDIFrameWnd::eventFilter(QObject* watched, QEvent* event)
{
    // Ctrl+F4 comes to the frame as a key press (TranslateAccelerator): the
    // sub-window's own shortcut for it, live while the focus is inside the
    // child, would close a child that has no close button.
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType()
        && OwnsWidget(static_cast<QWidget*>(watched))) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (IsCloseChildKey(key->key(), int(key->modifiers())) && ActiveChild()) {
            event->accept();
            return true;
        }
    }
    // The children's state and title changes (the application filter sees them).
    if (auto* child = qobject_cast<QMdiSubWindow*>(watched); child && child->mdiArea() == m_area) {
        if (event->type() == QEvent::WindowStateChange)
            QMetaObject::invokeMethod(this, [this] { UpdateChildButtons(); }, Qt::QueuedConnection);
        else if (event->type() == QEvent::WindowTitleChange)
            RefreshWindowList();
    }
    return CUIFFrameWnd::eventFilter(watched, event);
}
