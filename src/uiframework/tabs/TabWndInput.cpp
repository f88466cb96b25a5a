// The tab window under the mouse and keyboard: clicks activate tabs, a held
// tab drags to a new place (scrolling the strip when the pointer leaves it),
// the shared scroll bar's splitter drags, a double click renames in place,
// Ctrl+PageUp/PageDown walk the visible tabs, and clicks beside the tabs reach
// the parent.

#include "uiframework/foundation/Environment.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/foundation/RectUtil.h"
#include "uiframework/tabs/TabWnd.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

namespace {

// A menu text that shows label literally: single '&' doubled, "&&" kept.
QString EscapeForMenu(const QString& label)
{
    QString out;
    for (int i = 0; i < label.size(); ++i) {
        if (label[i] == QLatin1Char('&')) {
            if (i + 1 < label.size() && label[i + 1] == QLatin1Char('&')) {
                out += QStringLiteral("&&");
                ++i;
                continue;
            }
            out += QStringLiteral("&&");
            continue;
        }
        out += label[i];
    }
    return out;
}

} // namespace

void CUIFTabWnd::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(e);
        return;
    }
    const QPoint pt = e->position().toPoint();
    if (m_layout.splitterRect.contains(pt)) {
        m_splitterDrag = TRUE;
        return;
    }
    for (int i = 0; i < m_layout.tabs.size(); ++i) {
        const CUIFTabRecord& rec = m_layout.tabs[i];
        if (!rec.visible || !rec.rect.contains(pt))
            continue;
        const BOOL inStrip = m_layout.strip.contains(pt);
        if (i != m_layout.activeTab && inStrip) {
            const int previous = m_layout.activeTab;
            m_hotTab = -1;
            SetActiveTab(i);
            emit activeTabChanged(i, previous);
        }
        if (tabSwap && inStrip) {
            m_dragging = TRUE;
            m_dragSource = m_dragTarget = m_layout.activeTab;
        }
        return;
    }
    // Clicks beside the tabs belong to the parent (unless above the tab height).
    if (pt.y() >= m_layout.tabHeight)
        e->ignore();
}

void CUIFTabWnd::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    if (m_splitterDrag) {
        const int limit = m_layout.scrollBarRightLimit;
        m_layout.scrollBarWidth =
            std::max(2 * m_layout.scrollBarExtent, std::min(limit - pt.x(), limit - m_layout.strip.x() - 5));
        RecalcLayout();
        return;
    }
    if (m_dragging) {
        const QRect& strip = m_layout.strip;
        if (pt.x() >= strip.x() && pt.x() < RectRight(strip)) {
            m_dragLeft.stop();
            m_dragRight.stop();
            const int target = m_layout.DragTargetAt(pt.x(), m_dragTarget);
            if (target >= 0) {
                m_dragTarget = target;
                update(strip);
            }
        } else if (pt.x() < strip.x()) {
            m_dragRight.stop();
            if (!m_dragLeft.isActive())
                m_dragLeft.start();
        } else {
            m_dragLeft.stop();
            if (!m_dragRight.isActive())
                m_dragRight.start();
        }
        return;
    }
    CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
    BOOL hot = m_layout.flags.hotTracking || look->AlwaysHotTrackTabs();
    if (m_layout.style == TabStyle3DWideOverlap && !look->HotTracksStyle4Tabs())
        hot = look->AlwaysHotTrackTabs();
    const int tab = m_layout.GetTabFromPoint(pt);
    if (tab != m_hotTab && hot) {
        const int old = m_hotTab;
        m_hotTab = tab;
        InvalidateTab(old);
        InvalidateTab(tab);
    }
}

void CUIFTabWnd::OnDragTimer(int which)
{
    OnButtonCommand(which);
}

void CUIFTabWnd::StopDrag()
{
    m_dragLeft.stop();
    m_dragRight.stop();
    m_dragging = FALSE;
    update(m_layout.strip);
}

void CUIFTabWnd::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_splitterDrag) {
        m_splitterDrag = FALSE;
        return;
    }
    if (m_dragging) {
        const int source = m_dragSource, target = m_dragTarget;
        StopDrag();
        if (target != source && target >= 0 && (!allowMove || allowMove(source, target)) &&
            m_layout.ApplyDrop(source, target)) {
            emit tabMoved(source, target);
            RecalcLayout();
        }
    }
    QWidget::mouseReleaseEvent(e);
}

void CUIFTabWnd::mouseDoubleClickEvent(QMouseEvent* e)
{
    const int tab = m_layout.GetTabFromPoint(e->position().toPoint());
    if (tab >= 0 && BeginTabRename(tab))
        return;
    if (e->position().y() >= m_layout.tabHeight)
        e->ignore();
}

void CUIFTabWnd::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    if (m_hotTab >= 0) {
        const int old = m_hotTab;
        m_hotTab = -1;
        InvalidateTab(old);
    }
}

BOOL CUIFTabWnd::HandleCtrlPage(QKeyEvent* e)
{
    if (!(e->modifiers() & Qt::ControlModifier) || (e->key() != Qt::Key_PageUp && e->key() != Qt::Key_PageDown))
        return FALSE;
    const int count = int(m_layout.tabs.size());
    const int active = m_layout.activeTab;
    if (active < 0)
        return FALSE;
    const int step = e->key() == Qt::Key_PageUp ? -1 : 1;
    for (int n = 1; n < count; ++n) {
        const int i = ((active + step * n) % count + count) % count;
        if (!m_layout.tabs[i].visible)
            continue;
        SetActiveTab(i);
        if (QWidget* w = GetActiveWnd())
            w->setFocus();
        emit activeTabChanged(i, active);
        break;
    }
    return TRUE;
}

bool CUIFTabWnd::eventFilter(QObject* watched, QEvent* e)
{
    if (m_renameEdit && watched == m_renameEdit) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                if (EndTabRename())
                    CancelTabRename();
                else
                    GetUIFEnvironment().PlaySound(UIFSound::Beep);
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                CancelTabRename();
                return true;
            }
        } else if (e->type() == QEvent::FocusOut) {
            // A click elsewhere commits; a refused label keeps the edit open.
            if (EndTabRename())
                CancelTabRename();
            else
                GetUIFEnvironment().PlaySound(UIFSound::Beep);
        }
        return false;
    }
    if (e->type() == QEvent::KeyPress && HandleCtrlPage(static_cast<QKeyEvent*>(e)))
        return true;
    return QWidget::eventFilter(watched, e);
}

BOOL CUIFTabWnd::BeginTabRename(int index)
{
    if (!inPlaceRename || index < 0 || index >= m_layout.tabs.size())
        return FALSE;
    EnsureTabVisible(index);
    if (m_layout.tabs[index].iconOnly || m_renameEdit)
        return FALSE;
    const QRect r = m_layout.tabs[index].rect.adjusted(m_layout.tabHeight / 2, 1, -m_layout.tabHeight / 2, -1);
    m_renameEdit = new QLineEdit(this);
    m_renameEdit->setFrame(false);
    m_renameEdit->setGeometry(r);
    m_renameEdit->setFont(theGlobalState.regularFont);
    m_renameEdit->setText(m_layout.tabs[index].label);
    m_renameEdit->selectAll();
    m_renameEdit->installEventFilter(this);
    m_renameEdit->show();
    m_renameEdit->setFocus();
    m_renameTab = index;
    return TRUE;
}

BOOL CUIFTabWnd::OnRenameTab(int, const QString&)
{
    return TRUE;
}

BOOL CUIFTabWnd::EndTabRename()
{
    if (!m_renameEdit)
        return FALSE;
    const QString text = m_renameEdit->text();
    if (text.isEmpty() || !OnRenameTab(m_renameTab, text))
        return FALSE;
    if (allowRename && !allowRename(m_renameTab, text))
        return FALSE;
    if (!SetTabLabel(m_renameTab, text))
        return FALSE;
    emit tabRenamed(m_renameTab, text);
    return TRUE;
}

void CUIFTabWnd::CancelTabRename()
{
    if (!m_renameEdit)
        return;
    QLineEdit* edit = m_renameEdit;
    m_renameEdit = nullptr;
    m_renameTab = -1;
    edit->removeEventFilter(this);
    edit->hide();
    edit->deleteLater();
}

QList<QPair<int, QString>> CUIFTabWnd::WindowsListItems() const
{
    QList<QPair<int, QString>> items;
    for (int i = 0; i < m_layout.tabs.size(); ++i) {
        const CUIFTabRecord& rec = m_layout.tabs[i];
        if (!rec.visible)
            continue;
        const QString text = EscapeForMenu(rec.label);
        auto at = std::find_if(items.begin(), items.end(), [&](const QPair<int, QString>& item) {
            return item.second.compare(text, Qt::CaseInsensitive) > 0;
        });
        items.insert(at, {-100 - i, text});
    }
    return items;
}

BOOL CUIFTabWnd::ShowWindowsListMenu(const QPoint& global)
{
    QMenu menu(this);
    for (const auto& [command, text] : WindowsListItems()) {
        const int tab = -command - 100;
        QAction* a = menu.addAction(text);
        a->setData(tab);
        if (QWidget* w = GetTabWnd(tab); w && !w->windowIcon().isNull())
            a->setIcon(w->windowIcon());
    }
    QAction* chosen = menu.exec(global);
    if (!chosen)
        return FALSE;
    const int tab = chosen->data().toInt();
    if (tab < 0 || tab >= m_layout.tabs.size())
        return FALSE;
    SetActiveTab(tab);
    return TRUE;
}
