#include "uiframework/frames/MDIClientArea.h"

#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/frames/MDIChildWnd.h"
#include "uiframework/bars/PopupMenu.h"
#include "uiframework/bars/SystemMenuButtons.h"
#include "uiframework/tabs/TabWnd.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <QPointer>
#include <QMdiArea>
#include <QMdiSubWindow>

CUIFMDIClientArea::CUIFMDIClientArea(QMdiArea* area, QWidget* parent)
    : QWidget(parent)
    , m_area(area)
    , m_tabs(new CUIFTabWnd)
{
    m_tabs->Create(TabStyle3DScrolled, QRect(), this, UINT(-1), TabLocationBottom, FALSE);
    // The tabs mirror children the area owns and places.
    m_tabs->hideInactiveWindows = FALSE;
    m_tabs->autoSizeWindows = FALSE;
    m_tabs->autoDestroyWindows = FALSE;
    m_tabs->SetLabelsNoPrefix(TRUE, FALSE);
    m_tabs->hide();
    m_area->setParent(this);
    m_area->raise();
    connect(m_area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* child) {
        if (child)
            Watch(child);
        ScheduleUpdate();
        ActivateTab(child);
    });
    connect(m_tabs, &CUIFTabWnd::activeTabChanged, this, [this](int index, int) {
        if (QMdiSubWindow* child = ChildOfTab(index); child && m_area->activeSubWindow() != child)
            m_area->setActiveSubWindow(child);
    });
    connect(m_tabs, &CUIFTabWnd::tabMoved, this, [this](int source, int target) {
        if (source >= 0 && source < m_tabChildren.size() && target >= 0 && target < m_tabChildren.size())
            m_tabChildren.move(source, target);
    });
    m_area->viewport()->installEventFilter(this);
    m_tabs->installEventFilter(this);
}

int CUIFMDIClientArea::GetTabLocation() const
{
    return m_tabs->GetLocation();
}

CUIFMenu CUIFMDIClientArea::WindowMenuOf(const QMdiSubWindow* child)
{
    const bool maximised = child->isMaximized();
    const bool minimised = child->isMinimized();
    CUIFMenu menu;
    menu.AddCommand(SC_RESTORE, UIFString(UIFStringId::SystemRestore)).SetFlag(CUIFMenuItem::Disabled,
                                                                                !maximised && !minimised);
    menu.AddCommand(SC_MINIMIZE, UIFString(UIFStringId::SystemMinimize)).SetFlag(CUIFMenuItem::Disabled, minimised);
    menu.AddCommand(SC_MAXIMIZE, UIFString(UIFStringId::SystemMaximize)).SetFlag(CUIFMenuItem::Disabled, maximised);
    menu.AddSeparator();
    menu.AddCommand(SC_CLOSE, UIFString(UIFStringId::SystemClose),
                    UIFString(UIFStringId::SystemCloseShortcut))
        .SetFlag(CUIFMenuItem::Disabled, !(child->windowFlags() & Qt::WindowCloseButtonHint));
    return menu;
}

BOOL CUIFMDIClientArea::RunWindowCommand(QMdiSubWindow* child, UINT command)
{
    if (!child)
        return FALSE;
    switch (command) {
    case SC_MINIMIZE:
        child->showMinimized();
        break;
    case SC_RESTORE:
        child->showNormal();
        break;
    case SC_MAXIMIZE:
        child->showMaximized();
        break;
    case SC_CLOSE:
        if (!(child->windowFlags() & Qt::WindowCloseButtonHint))
            return FALSE;
        child->close();
        break;
    default:
        return FALSE;
    }
    return TRUE;
}

CUIFPopupMenu* CUIFMDIClientArea::ShowTabMenu(int tab, QPoint global)
{
    QMdiSubWindow* child = ChildOfTab(tab);
    if (!child || !m_enabled || GetToolbarOptions().customizeMode)
        return nullptr;
    if (child->isMinimized())
        child->showNormal();
    m_area->setActiveSubWindow(child);
    auto* popup = new CUIFPopupMenu;
    // The commands go to the child the menu was opened for, whichever is
    // active when one is chosen.
    QPointer<QMdiSubWindow> target(child);
    popup->commandSink = [target](UINT id) { RunWindowCommand(target, id); };
    if (!popup->Create(m_tabs, global.x(), global.y(), WindowMenuOf(child))) {
        popup->deleteLater();
        return nullptr;
    }
    return popup;
}

void CUIFMDIClientArea::EnableMDITabs(BOOL enable, int location)
{
    m_enabled = enable;
    m_tabs->SetLocation(location);
    if (!enable) {
        m_tabs->RemoveAllTabs();
        m_tabChildren.clear();
    }
    UpdateTabs(TRUE);
    CalcWindowRect(rect());
}

void CUIFMDIClientArea::Watch(QMdiSubWindow* child)
{
    child->removeEventFilter(this); // once
    child->installEventFilter(this);
}

void CUIFMDIClientArea::ScheduleUpdate()
{
    // Coalesced: a closing child is gone from the area's list only after
    // its events, and one update after a burst of changes is enough.
    if (m_updateScheduled)
        return;
    m_updateScheduled = TRUE;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_updateScheduled = FALSE;
            UpdateTabs(FALSE);
        },
        Qt::QueuedConnection);
}

int CUIFMDIClientArea::IconImage(const QMdiSubWindow* child)
{
    const auto* framework = qobject_cast<const CUIFMDIChildWnd*>(child);
    const QIcon icon = framework ? framework->GetFrameIcon() : child->windowIcon();
    if (!m_tabIcons || icon.isNull())
        return -1;
    const int known = int(m_iconKeys.indexOf(icon.cacheKey()));
    if (known >= 0)
        return known;
    // A new icon joins the strip the tab window draws from.
    constexpr int kSize = 16;
    QImage strip(kSize * int(m_iconKeys.size() + 1), kSize, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    if (!m_iconStrip.isNull())
        painter.drawImage(0, 0, m_iconStrip);
    painter.drawPixmap(kSize * int(m_iconKeys.size()), 0, icon.pixmap(kSize, kSize));
    painter.end();
    m_iconStrip = strip;
    m_iconKeys.append(icon.cacheKey());
    m_tabs->SetImageList(m_iconStrip, QSize(kSize, kSize));
    return int(m_iconKeys.size()) - 1;
}

QMdiSubWindow* CUIFMDIClientArea::ChildOfTab(int index) const
{
    return index >= 0 && index < m_tabChildren.size() ? m_tabChildren[index].data() : nullptr;
}

int CUIFMDIClientArea::TabOfChild(const QMdiSubWindow* child) const
{
    for (int i = 0; child && i < m_tabChildren.size(); ++i)
        if (m_tabChildren[i] == child)
            return i;
    return -1;
}

void CUIFMDIClientArea::UpdateTabs(BOOL ensureVisible)
{
    if (!m_enabled)
        return;
    BOOL changed = FALSE;
    // Tabs of children that are gone.
    for (int i = int(m_tabChildren.size()) - 1; i >= 0; --i) {
        QMdiSubWindow* child = m_tabChildren[i];
        if (!child || !m_area->subWindowList().contains(child)) {
            m_tabChildren.removeAt(i);
            m_tabs->RemoveTab(i);
            changed = TRUE;
        }
    }
    for (QMdiSubWindow* child : m_area->subWindowList(QMdiArea::CreationOrder)) {
        Watch(child);
        const auto* framework = qobject_cast<const CUIFMDIChildWnd*>(child);
        const QString label = framework ? framework->GetFrameText() : child->windowTitle();
        const int tab = TabOfChild(child);
        if (tab < 0) {
            if (child->isHidden())
                continue;
            m_tabChildren.append(child);
            m_tabs->AddTab(nullptr, label, IconImage(child));
            m_tabs->SetActiveTab(m_tabs->GetTabsNum() - 1);
            changed = TRUE;
        } else if (child->isHidden()) {
            m_tabChildren.removeAt(tab);
            m_tabs->RemoveTab(tab);
            changed = TRUE;
        } else {
            QString shown;
            if (m_tabs->GetTabLabel(tab, shown) && shown != label) {
                m_tabs->SetTabLabel(tab, label);
                changed = TRUE;
            }
            if (const int image = IconImage(child); image != m_tabs->GetTabImage(tab)) {
                m_tabs->SetTabImage(tab, image);
                changed = TRUE;
            }
        }
    }
    ActivateTab(m_area->activeSubWindow());
    if (changed)
        CalcWindowRect(rect());
    if (ensureVisible && m_tabs->GetActiveTab() >= 0)
        m_tabs->EnsureTabVisible(m_tabs->GetActiveTab());
}

void CUIFMDIClientArea::ActivateTab(QMdiSubWindow* child)
{
    if (!m_enabled)
        return;
    if (const int tab = TabOfChild(child); tab >= 0 && tab != m_tabs->GetActiveTab())
        m_tabs->SetActiveTab(tab);
}

void CUIFMDIClientArea::CalcWindowRect(const QRect& rect)
{
    if (!m_enabled) {
        m_tabs->hide();
        m_area->setGeometry(rect);
        return;
    }
    m_tabs->setGeometry(rect);
    m_tabs->RecalcLayout();
    m_area->setGeometry(m_tabs->GetWndArea().translated(rect.topLeft()));
    m_tabs->show();
    m_area->raise();
}

void CUIFMDIClientArea::resizeEvent(QResizeEvent*)
{
    CalcWindowRect(rect());
}

bool CUIFMDIClientArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tabs && event->type() == QEvent::ContextMenu) {
        // By the mouse: the tab under it; by the keyboard: the active tab.
        auto* request = static_cast<QContextMenuEvent*>(event);
        const bool mouse = request->reason() == QContextMenuEvent::Mouse;
        const int tab = mouse ? m_tabs->GetTabFromPoint(request->pos()) : m_tabs->GetActiveTab();
        QRect tabRect;
        QPoint at = request->globalPos();
        if (!mouse && m_tabs->GetTabRect(tab, tabRect))
            at = m_tabs->mapToGlobal(tabRect.bottomLeft());
        if (tab >= 0 && ShowTabMenu(tab, at))
            return true;
    }
    switch (event->type()) {
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
    case QEvent::WindowTitleChange:
    case QEvent::WindowIconChange:
    case QEvent::Show:
    case QEvent::Hide:
        if (watched == m_area->viewport() || qobject_cast<QMdiSubWindow*>(watched))
            ScheduleUpdate();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
