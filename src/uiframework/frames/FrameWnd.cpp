// The frame window: bar area, content, input routing and commands.
#include "uiframework/frames/FrameWnd.h"

#include "uiframework/bars/ToolbarOptions.h"
#include "uiframework/foundation/CommandRouting.h"
#include "uiframework/foundation/Workspace.h"
#include "uiframework/menus/MenuBar.h"
#include "uiframework/menus/PopupMenu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSizePolicy>
#include <QVBoxLayout>

#include <algorithm>

CUIFFrameWnd::CUIFFrameWnd(QWidget* parent)
    : QWidget(parent)
    , m_core(this)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_barArea = new QVBoxLayout;
    m_barArea->setContentsMargins(0, 0, 0, 0);
    m_barArea->setSpacing(1);
    m_layout->addLayout(m_barArea);
    m_layout->addStretch(1);
    setFocusPolicy(Qt::StrongFocus);
    m_barRouter.chain << &m_frameCommands;
    // Without a router every command goes to the sink: none is shown disabled.
    m_barRouter.disableUnhandled = false;
    qApp->installEventFilter(this);
}

CUIFFrameWnd::~CUIFFrameWnd()
{
    qApp->removeEventFilter(this);
}

BOOL CUIFFrameWnd::LoadFrame(UINT resourceId, const CUIFMenu& menu)
{
    if (!GetMenuBar()) {
        auto* bar = new CUIFMenuBar(this);
        // A command chosen from the bar's menus ends the bar's keyboard mode.
        bar->commandSink = [this, bar](UINT id) {
            bar->Deactivate();
            OnCommand(id);
        };
        bar->SetCommandRouter(&m_barRouter);
        m_barArea->insertWidget(0, bar);
        m_core.SetMenuBar(bar, menu, resourceId);
    }
    m_core.RestorePlacement();
    if (CUIFWorkspace* ws = GetActiveWorkspace())
        ws->LoadState(QString(), &m_core);
    return TRUE;
}

void CUIFFrameWnd::SetCentralWidget(QWidget* widget)
{
    if (m_central) {
        m_layout->removeWidget(m_central);
        delete m_central;
    } else {
        delete m_layout->takeAt(m_layout->count() - 1); // the stretch
    }
    m_central = widget;
    if (widget)
        m_layout->addWidget(widget, 1);
    else
        m_layout->addStretch(1);
}

void CUIFFrameWnd::AddControlBar(CUIFToolBar* bar)
{
    if (!bar || m_docked.contains(bar))
        return;
    bar->setParent(this, Qt::Widget);
    // A docked bar keeps its height when the frame is smaller than its
    // contents: the client area gives way, the bar is never squeezed away.
    bar->setSizePolicy(bar->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    m_barArea->addWidget(bar, 0, Qt::AlignLeft);
    m_docked.append(bar);
    if (!bar->commandSink && !bar->GetCommandRouter())
        bar->commandSink = [this](UINT id) { OnCommand(id); };
    bar->UpdateLayout();
    bar->show();
}

void CUIFFrameWnd::RemoveControlBar(CUIFToolBar* bar)
{
    if (!m_docked.removeOne(bar))
        return;
    m_barArea->removeWidget(bar);
    bar->hide();
    bar->setParent(nullptr);
}

void CUIFFrameWnd::MoveControlBar(CUIFToolBar* bar, int index)
{
    const int from = int(m_docked.indexOf(bar));
    if (from < 0)
        return;
    index = std::clamp(index, 0, int(m_docked.size()) - 1);
    m_docked.move(from, index);
    m_barArea->removeWidget(bar);
    // The menu bar is the area's first row.
    m_barArea->insertWidget(index + (GetMenuBar() ? 1 : 0), bar, 0, Qt::AlignLeft);
}

QList<CUIFToolBar*> CUIFFrameWnd::GetControlBars() const
{
    QList<CUIFToolBar*> bars;
    if (GetMenuBar())
        bars << GetMenuBar();
    bars << m_docked;
    for (CUIFToolBar* bar : m_core.GetTornOffBars())
        if (!bars.contains(bar))
            bars << bar;
    return bars;
}

CUIFToolBar* CUIFFrameWnd::FindControlBar(UINT id) const
{
    for (CUIFToolBar* bar : GetControlBars())
        if (bar->GetBarId() == id)
            return bar;
    return nullptr;
}

void CUIFFrameWnd::SetCommandRouter(const CUIFCommandRouter* router)
{
    m_router = router;
    m_barRouter.chain = {&m_frameCommands};
    m_barRouter.disableUnhandled = router && router->disableUnhandled;
    if (router)
        m_barRouter.chain << router->chain;
}

BOOL CUIFFrameWnd::OnCommand(UINT id)
{
    if (GetToolbarOptions().customizeMode)
        return FALSE;
    if (m_frameCommands.Execute(id))
        return TRUE;
    if (commandSink) {
        commandSink(id);
        return TRUE;
    }
    return m_router ? BOOL(m_router->Execute(id)) : FALSE;
}

BOOL CUIFFrameWnd::OwnsWidget(const QWidget* widget) const
{
    if (!widget)
        return FALSE;
    const QWidget* window = widget->window();
    if (window == this)
        return TRUE;
    for (CUIFToolBar* bar : m_core.GetTornOffBars())
        if (bar == window)
            return TRUE;
    return FALSE;
}

bool CUIFFrameWnd::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildPolished: {
        // A toolbar torn off one of the frame's menus is a tool window the
        // frame keeps (and stores) from now on.
        auto* bar = qobject_cast<CUIFToolBar*>(static_cast<QChildEvent*>(event)->child());
        if (bar && bar->isWindow() && !m_docked.contains(bar) && !qobject_cast<CUIFMenuBar*>(bar))
            m_core.RegisterTornOffBar(bar);
        break;
    }
    case QEvent::ChildRemoved:
        if (auto* bar = qobject_cast<CUIFToolBar*>(static_cast<QChildEvent*>(event)->child());
            bar && !m_docked.contains(bar))
            m_core.UnregisterTornOffBar(bar);
        break;
    case QEvent::WindowDeactivate:
        m_core.DeactivateMenu();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void CUIFFrameWnd::closeEvent(QCloseEvent* event)
{
    m_core.OnCloseFrame();
    QWidget::closeEvent(event);
}

bool CUIFFrameWnd::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return OwnsWidget(widget) && RouteKey(event);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return OwnsWidget(widget) && RouteMouse(watched, event);
    case QEvent::ContextMenu:
        // The context-menu request closes an open menu and goes no further;
        // it is never taken for a key.
        if (OwnsWidget(widget) && CUIFPopupMenu::GetActiveMenu()) {
            CUIFPopupMenu::GetOpenMenus().first()->CloseChain();
            return true;
        }
        return false;
    default:
        return false;
    }
}

BOOL CUIFFrameWnd::RouteKey(QEvent* event)
{
    auto* key = static_cast<QKeyEvent*>(event);
    const int mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    CUIFMenuBar* menuBar = GetMenuBar();
    if (event->type() == QEvent::ShortcutOverride) {
        // Alt with a letter of the menu bar or a toolbar opens that, before
        // any shortcut of the window's controls; the keys of a control inside
        // a toolbar reach the control, not the window's shortcuts.
        const QString text = key->text().toUpper();
        const QChar c = text.size() == 1 ? text[0]
                        : (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_Z) ? QChar(key->key())
                                                                                : QChar();
        bool take = false;
        if (mods == Qt::AltModifier && !c.isNull()) {
            take = menuBar && menuBar->isVisible() && menuBar->FindMnemonic(c);
            for (CUIFToolBar* bar : GetControlBars())
                take = take || (bar->isVisible() && bar->FindMnemonic(c));
        }
        const BOOL allow = CUIFPopupMenu::GetActiveMenu() || key->key() == Qt::Key_Alt
                           || CUIFFrameCore::AcceleratorsAllowed();
        if (take || !allow) {
            event->accept();
            return TRUE;
        }
        return FALSE;
    }
    if (event->type() == QEvent::KeyRelease) {
        if (key->isAutoRepeat())
            return FALSE;
        const bool toggle = (key->key() == Qt::Key_Alt && m_altAlone) || (key->key() == Qt::Key_F10 && m_f10Alone);
        m_altAlone = m_f10Alone = false;
        if (!toggle || !menuBar)
            return FALSE;
        // Alt or F10 alone: the focus goes to the menu bar, or back.
        if (menuBar->hasFocus())
            menuBar->Deactivate();
        else
            menuBar->Activate();
        return TRUE;
    }
    // A key press.
    if (key->isAutoRepeat() && (key->key() == Qt::Key_Alt || key->key() == Qt::Key_F10))
        return FALSE;
    if (key->key() == Qt::Key_Alt && (mods & ~Qt::AltModifier) == 0) {
        m_altAlone = true;
        m_f10Alone = false;
        return FALSE;
    }
    if (key->key() == Qt::Key_F10 && mods == 0 && menuBar) {
        m_f10Alone = true;
        m_altAlone = false;
        return TRUE;
    }
    m_altAlone = m_f10Alone = false;
    // F1 alone goes to help untouched.
    if (key->key() == Qt::Key_F1 && mods == 0)
        return FALSE;
    BOOL allow = TRUE;
    return m_core.ProcessKeyboard(key->key(), int(key->modifiers()), key->text(), &allow);
}

BOOL CUIFFrameWnd::RouteMouse(QObject* watched, QEvent* event)
{
    auto* mouse = static_cast<QMouseEvent*>(event);
    auto* widget = static_cast<QWidget*>(watched);
    const QPoint global = mouse->globalPosition().toPoint();
    if (event->type() == QEvent::MouseMove)
        return m_core.ProcessMouseMove(global, widget);
    m_altAlone = m_f10Alone = false;
    return m_core.ProcessMouseClick(mouse->button(), global, widget);
}
