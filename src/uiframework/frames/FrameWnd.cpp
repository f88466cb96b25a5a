// The frame window: bar area, content, input routing and commands.
#include "uiframework/frames/FrameWnd.h"

#include "uiframework/bars/CaptionBar.h"
#include "uiframework/foundation/CommandUsageCounter.h"
#include "uiframework/bars/StatusBar.h"
#include "uiframework/docking/DockBar.h"
#include "uiframework/docking/MiniDockFrame.h"
#include "uiframework/foundation/CommandEvent.h"
#include "uiframework/foundation/Environment.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/CommandRouting.h"
#include "uiframework/foundation/KeyboardManager.h"
#include "uiframework/foundation/UserTools.h"
#include "uiframework/foundation/Workspace.h"
#include "uiframework/bars/MenuBar.h"
#include "uiframework/bars/PopupMenu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSizePolicy>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The frame's content in its layout: it asks for the content's size but
// gives way below the content's least size (the content is then cut at its
// right and bottom), so the frame never lays its bars out beyond the window:
// the status bar keeps its place at the bottom of a short window, and a
// narrow window shrinks its toolbars down to their chevrons.
// The status and caption bars give way in width only (cut at their right).
class CUIFFrameContentItem : public QWidgetItem {
public:
    explicit CUIFFrameContentItem(QWidget* widget, bool keepHeight = false)
        : QWidgetItem(widget), m_keepHeight(keepHeight)
    {
    }
    QSize minimumSize() const override { return QSize(0, m_keepHeight ? QWidgetItem::minimumSize().height() : 0); }
    void setGeometry(const QRect& rect) override
    {
        QWidgetItem::setGeometry(QRect(rect.topLeft(), rect.size().expandedTo(QWidgetItem::minimumSize())));
    }

private:
    bool m_keepHeight;
};
} // namespace

CUIFFrameWnd::CUIFFrameWnd(QWidget* parent)
    : QWidget(parent)
    , m_core(this)
{
    InstallTearOffFloating();
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_menuSlot = new QVBoxLayout;
    m_menuSlot->setContentsMargins(0, 0, 0, 0);
    m_layout->addLayout(m_menuSlot);
    // The toolbars' rows leave room at their left for the grippers the frame draws.
    m_barArea = new QVBoxLayout;
    m_barArea->setContentsMargins(CUIFDockBar::kGripper, 0, 0, 0);
    m_barArea->setSpacing(1);
    m_layout->addLayout(m_barArea);
    // Rows: the bar area, the caption bar's slot, the client area, the
    // status bar's slot (empty slots take no room).
    m_captionSlot = new QVBoxLayout;
    m_captionSlot->setContentsMargins(0, 0, 0, 0);
    m_layout->addLayout(m_captionSlot);
    m_layout->addStretch(1);
    m_statusSlot = new QVBoxLayout;
    m_statusSlot->setContentsMargins(0, 0, 0, 0);
    m_layout->addLayout(m_statusSlot);
    setFocusPolicy(Qt::StrongFocus);
    m_barRouter.chain << &m_frameCommands;
    for (UINT view : {ID_VIEW_STATUS_BAR, ID_VIEW_CAPTION_BAR}) {
        m_frameCommands.OnCommand(view, [this, view] { ShowFrameBar(view, !IsFrameBarVisible(view)); });
        m_frameCommands.OnUpdate(view, [this, view](CUIFCommandState& state) {
            state.enabled = FrameBar(view) != nullptr;
            state.checked = IsFrameBarVisible(view);
        });
    }
    // Without a router every command goes to the sink: none is shown disabled.
    m_barRouter.disableUnhandled = false;
    qApp->installEventFilter(this);
}

CUIFFrameWnd::~CUIFFrameWnd()
{
    qApp->removeEventFilter(this);
    // The bars go with the frame: none tells a frame whose members are gone.
    for (CUIFToolBar* bar : findChildren<CUIFToolBar*>())
        disconnect(bar, &QObject::destroyed, this, nullptr);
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
        m_menuSlot->addWidget(bar);
        m_core.SetMenuBar(bar, menu, resourceId);
    }
    m_core.RestorePlacement();
    if (CUIFWorkspace* ws = GetActiveWorkspace())
        ws->LoadState(QString(), &m_core);
    return TRUE;
}

void CUIFFrameWnd::SetCentralWidget(QWidget* widget)
{
    // The client row sits between the caption bar's slot and the status bar's.
    const int row = m_layout->indexOf(m_captionSlot) + 1;
    delete m_layout->takeAt(row); // the stretch, or the old widget's item
    delete m_central;
    m_central = widget;
    if (widget) {
        // As insertWidget would: the frame's child, shown unless hidden on purpose.
        const bool hidden = widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
        widget->setParent(this);
        if (!hidden)
            widget->show();
        m_layout->insertItem(row, new CUIFFrameContentItem(widget));
        m_layout->setStretch(row, 1);
    } else {
        m_layout->insertStretch(row, 1);
    }
}

void CUIFFrameWnd::PlaceFrameBar(QVBoxLayout* slot, QWidget* old, QWidget* bar)
{
    if (old) {
        slot->removeWidget(old);
        delete old;
    }
    if (!bar)
        return;
    bar->setParent(this);
    bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A narrow window cuts the bar rather than keeping its toolbars wide.
    slot->addItem(new CUIFFrameContentItem(bar, true));
    bar->show();
}

void CUIFFrameWnd::SetStatusBar(CUIFStatusBar* bar)
{
    if (bar == m_statusBar)
        return;
    PlaceFrameBar(m_statusSlot, m_statusBar, bar);
    m_statusBar = bar;
    m_promptShown = FALSE;
    if (bar && !bar->commandSink && !bar->router)
        bar->commandSink = [this](UINT id) { OnCommand(id); };
}

void CUIFFrameWnd::SetCaptionBar(CUIFCaptionBar* bar)
{
    if (bar == m_captionBar)
        return;
    PlaceFrameBar(m_captionSlot, m_captionBar, bar);
    m_captionBar = bar;
    if (bar && !bar->commandSink && !bar->router)
        bar->commandSink = [this](UINT id) { OnCommand(id); };
}

QWidget* CUIFFrameWnd::FrameBar(UINT viewCommand) const
{
    if (viewCommand == ID_VIEW_STATUS_BAR)
        return m_statusBar;
    if (viewCommand == ID_VIEW_CAPTION_BAR)
        return m_captionBar;
    return nullptr;
}

BOOL CUIFFrameWnd::ShowFrameBar(UINT viewCommand, BOOL show)
{
    QWidget* bar = FrameBar(viewCommand);
    if (!bar)
        return FALSE;
    bar->setVisible(show);
    return TRUE;
}

BOOL CUIFFrameWnd::IsFrameBarVisible(UINT viewCommand) const
{
    const QWidget* bar = FrameBar(viewCommand);
    return bar && !bar->isHidden();
}

BOOL CUIFFrameWnd::SetMessageString(UINT id)
{
    if (!m_statusBar)
        return FALSE;
    const QString prompt = commandPrompt ? commandPrompt(id).section(QLatin1Char('\n'), 0, 0) : QString();
    if (id == AFX_IDS_IDLEMESSAGE) {
        if (!m_promptShown && prompt.isEmpty())
            return FALSE;
        m_statusBar->SetText(prompt.isEmpty() ? m_textBeforePrompt : prompt);
        m_promptShown = FALSE;
        return TRUE;
    }
    if (prompt.isEmpty() && !m_promptShown)
        return FALSE;
    if (!m_promptShown)
        m_textBeforePrompt = m_statusBar->GetText();
    m_promptShown = TRUE;
    m_statusBar->SetText(prompt);
    return TRUE;
}

QRect CUIFFrameWnd::ClientAreaRect() const
{
    int top = 0;
    for (const CUIFToolBar* bar : QList<CUIFToolBar*>{GetMenuBar()} + m_docked)
        if (bar && !bar->isHidden())
            top = std::max(top, bar->geometry().bottom() + 1);
    if (m_captionBar && !m_captionBar->isHidden())
        top = m_captionBar->geometry().bottom() + 1;
    int bottom = height();
    if (m_statusBar && !m_statusBar->isHidden())
        bottom = m_statusBar->geometry().top();
    return QRect(0, top, width(), std::max(0, bottom - top));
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
    m_undocked.removeAll(bar);
    // A docked bar deleted leaves the rows (only its address is used).
    connect(bar, &QObject::destroyed, this, [this, bar] { m_docked.removeAll(bar); });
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
    m_barArea->insertWidget(index, bar, 0, Qt::AlignLeft);
}

QList<CUIFToolBar*> CUIFFrameWnd::GetControlBars() const
{
    QList<CUIFToolBar*> bars;
    if (GetMenuBar())
        bars << GetMenuBar();
    bars << m_docked;
    for (CUIFToolBar* bar : m_undocked)
        if (bar && !bars.contains(bar))
            bars << bar;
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
    if (CUIFUserToolsManager* tools = GetUserToolsManager(); tools && tools->FindToolByCommand(id))
        return tools->RunToolByCommand(id);
    if (m_frameCommands.Execute(id))
        return TRUE;
    if (commandSink) {
        commandSink(id);
        return TRUE;
    }
    return m_router ? BOOL(m_router->Execute(id)) : FALSE;
}

BOOL CUIFFrameWnd::TranslateAccelerator(int key, int modifiers)
{
    const CUIFKeyboardManager* keys = GetKeyboardManager();
    if (!keys)
        return FALSE;
    const UIFAccel pressed = UIFAccelOfKeyPress(key, modifiers);
    const UINT id = CUIFKeyboardManager::CommandOfKey(pressed.key, pressed.fVirt, keys->Table(0), true);
    if (id == 0)
        return FALSE;
    OnAccelerator(id);
    return TRUE;
}

BOOL CUIFFrameWnd::OnAccelerator(UINT id)
{
    GetCommandUsageCounter().AddCommand(id);
    if (CUIFPopupMenu::GetActiveMenu()) {
        CUIFPopupMenu::GetOpenMenus().first()->CloseChain();
        return TRUE;
    }
    if (isMinimized())
        return TRUE;
    return OnCommand(id);
}

BOOL CUIFFrameWnd::OwnsWidget(const QWidget* widget) const
{
    if (!widget)
        return FALSE;
    const QWidget* window = widget->window();
    if (window == this)
        return TRUE;
    for (CUIFToolBar* bar : m_core.GetTornOffBars())
        if (bar == window || bar->parentWidget() == window)
            return TRUE;
    // A bar floating over the frame's window (a sizing or dialog bar of a
    // dock side, a toolbar) is still the frame's: its keys reach the menu
    // bar and the shortcuts as a docked bar's do.
    if (qobject_cast<const CUIFMiniDockFrameWnd*>(window) && window->parentWidget()
        && window->parentWidget()->window() == this)
        return TRUE;
    return FALSE;
}

bool CUIFFrameWnd::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        FitFrameToWorkArea();
        break;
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
        if (event->type() == CUIFMessageStringEvent::EventType()) {
            // A bar's prompt request: taken when the status bar shows it.
            event->setAccepted(SetMessageString(static_cast<CUIFMessageStringEvent*>(event)->id));
            return true;
        }
        if (event->type() == CUIFCommandEvent::EventType()) {
            // A context menu's command, or its question for the states: the
            // frame's own commands, then the program's, as on the menu bar.
            auto* command = static_cast<CUIFCommandEvent*>(event);
            if (command->kind == CUIFCommandEvent::Run) {
                event->setAccepted(OnCommand(command->id));
            } else {
                command->router = &m_barRouter;
                event->accept();
            }
            return true;
        }
        break;
    }
    return QWidget::event(event);
}

void CUIFFrameWnd::FitFrameToWorkArea()
{
    // Once, when a window manager first puts its frame around the shown
    // window: a window sized to the work area would reach below it by the
    // frame's title, and its status bar would be off the screen.
    if (m_fittedToWorkArea || !isWindow() || !isVisible() || frameGeometry() == geometry())
        return;
    m_fittedToWorkArea = true;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QRect work = GetUIFEnvironment().WorkAreaAt(frameGeometry().topLeft());
    const QRect frame = frameGeometry();
    if (work.isEmpty() || work.contains(frame))
        return;
    const QSize decoration = frame.size() - size();
    const QSize fitted = size().boundedTo(work.size() - decoration);
    const QPoint topLeft(std::clamp(frame.left(), work.left(), std::max(work.left(), work.right() + 1 - fitted.width() - decoration.width())),
                         std::clamp(frame.top(), work.top(), std::max(work.top(), work.bottom() + 1 - fitted.height() - decoration.height())));
    resize(fitted);
    move(topLeft);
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
        if (auto* bar = qobject_cast<CUIFToolBar*>(widget); bar && toolbarContextMenu
            && !GetToolbarOptions().customizeMode && GetControlBars().contains(bar)) {
            toolbarContextMenu(bar, static_cast<QContextMenuEvent*>(event)->globalPos());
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
        // A key pressed with Alt held: Alt was not pressed alone, even when a
        // control's shortcut uses the key up and no key press follows (Alt
        // may come up before the key does).
        if (key->key() != Qt::Key_Alt && key->key() != Qt::Key_F10)
            m_altAlone = m_f10Alone = false;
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
    if (m_core.ProcessKeyboard(key->key(), int(key->modifiers()), key->text(), &allow))
        return TRUE;
    // The shortcuts, unless a control inside a toolbar has the keys.
    return allow && TranslateAccelerator(key->key(), int(key->modifiers()));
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
