// Qt accessibility for the tasks pane: the pane's and the navigation row's
// interfaces and their items (virtual children without widgets of their own).
#include "uiframework/panes/TasksPaneAccessible.h"

#include "uiframework/panes/TasksPane.h"
#include "uiframework/panes/TasksPaneToolBar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QScrollBar>

namespace {

QRect GlobalRect(const QWidget* widget, const QRect& r)
{
    return r.isEmpty() ? QRect() : QRect(widget->mapToGlobal(r.topLeft()), r.size());
}

// An item without a widget: a caption or a text task of a pane, or a button
// of the navigation row. Qt keeps it (registered) until its parent's
// interface goes.
class ItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit ItemAccessible(QWidget* owner) : m_owner(owner) {}
    bool isValid() const override { return !m_owner.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_owner ? m_owner->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_owner.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

protected:
    QPointer<QWidget> m_owner;
};

// A group's caption or one of its text tasks.
class TaskItemAccessible : public ItemAccessible {
public:
    TaskItemAccessible(CUIFTasksPane* pane, CUIFTasksGroup* group, CUIFTask* task)
        : ItemAccessible(pane), m_group(group), m_task(task)
    {
    }
    CUIFTasksPane* Pane() const { return static_cast<CUIFTasksPane*>(m_owner.data()); }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return {};
        return m_task ? m_task->name : m_group->caption;
    }
    QAccessible::Role role() const override
    {
        if (!m_task)
            return QAccessible::PushButton; // a caption collapses and expands its group
        return m_task->command != 0 && !m_task->separator ? QAccessible::Link : QAccessible::StaticText;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        const QRect r = m_task ? m_task->rect : m_group->captionRect;
        s.invisible = r.isEmpty() || (m_task && !m_task->visible);
        if (m_task) {
            s.disabled = !m_task->enabled;
            s.linked = m_task->IsTrackable();
            s.hotTracked = Pane()->HotTask() == m_task;
        } else {
            s.expandable = Pane()->collapsibleGroups;
            s.expanded = s.expandable && !m_group->collapsed;
            s.collapsed = s.expandable && m_group->collapsed;
            s.hotTracked = Pane()->HotCaption() == m_group;
        }
        s.focused = s.hotTracked;
        return s;
    }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        return GlobalRect(Pane(), m_task ? m_task->rect : m_group->captionRect);
    }
    QStringList actionNames() const override
    {
        if (m_task && !m_task->IsTrackable())
            return {};
        return ItemAccessible::actionNames();
    }
    void doAction(const QString& name) override
    {
        if (name != pressAction() || !isValid())
            return;
        if (m_task)
            Pane()->ClickTask(m_task);
        else if (Pane()->collapsibleGroups)
            Pane()->CollapseGroup(m_group, !m_group->collapsed);
    }

private:
    CUIFTasksGroup* m_group;
    CUIFTask* m_task; // null: the caption
};

// A button of the navigation row.
class NavButtonAccessible : public ItemAccessible {
public:
    NavButtonAccessible(CUIFTasksPaneToolBar* bar, CUIFToolbarButton* button) : ItemAccessible(bar), m_button(button) {}
    CUIFTasksPaneToolBar* Bar() const { return static_cast<CUIFTasksPaneToolBar*>(m_owner.data()); }
    bool isValid() const override { return ItemAccessible::isValid() && Bar()->ButtonToIndex(m_button) >= 0; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        const int index = Bar()->ButtonToIndex(m_button);
        // The page button is named by the page it shows; its tip says what it drops.
        if (t == QAccessible::Name)
            return m_button == Bar()->PageButton() ? CUIFToolbarButton::StripMnemonics(m_button->strText)
                                                   : Bar()->TooltipFor(index);
        if (t == QAccessible::Description && m_button == Bar()->PageButton())
            return Bar()->TooltipFor(index);
        return {};
    }
    QAccessible::Role role() const override
    {
        if (m_button == Bar()->PageButton())
            return QAccessible::ButtonMenu;
        if (m_button->nID == ID_TASKS_BACK || m_button->nID == ID_TASKS_FORWARD)
            return QAccessible::ButtonDropDown;
        return QAccessible::PushButton;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.disabled = (m_button->nStyle & TBBS_DISABLED) != 0;
        s.invisible = m_button->hidden || m_button->rect.isEmpty();
        s.hasPopup = role() != QAccessible::PushButton;
        s.hotTracked = Bar()->GetHotIndex() == Bar()->ButtonToIndex(m_button);
        return s;
    }
    QRect rect() const override { return isValid() ? GlobalRect(Bar(), m_button->rect) : QRect(); }
    void doAction(const QString& name) override
    {
        if (name != pressAction() || !isValid() || (m_button->nStyle & TBBS_DISABLED))
            return;
        if (m_button == Bar()->PageButton())
            Bar()->PageButton()->OpenPopupMenu();
        else
            Bar()->ProcessCommand(m_button);
    }

private:
    CUIFToolbarButton* m_button;
};

// A widget whose children are partly items of its own: the items are made
// once per key and registered with Qt, which deletes them with this one.
class WithItemsAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
    ~WithItemsAccessible() override
    {
        for (QAccessible::Id id : std::as_const(m_items))
            QAccessible::deleteAccessibleInterface(id);
    }
    // The children in reading order.
    virtual QList<QAccessibleInterface*> Children() const = 0;
    int childCount() const override { return int(Children().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QAccessibleInterface*> all = Children();
        return index >= 0 && index < all.size() ? all[index] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return int(Children().indexOf(const_cast<QAccessibleInterface*>(child)));
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (QAccessibleInterface* c : Children())
            if (!c->state().invisible && c->rect().contains(x, y))
                return c;
        return nullptr;
    }

protected:
    template <class Make>
    QAccessibleInterface* Item(const void* key, Make make) const
    {
        auto it = m_items.constFind(key);
        if (it != m_items.constEnd())
            return QAccessible::accessibleInterface(*it);
        QAccessibleInterface* item = make();
        m_items.insert(key, QAccessible::registerAccessibleInterface(item));
        return item;
    }

private:
    mutable QHash<const void*, QAccessible::Id> m_items;
};

class TasksPaneAccessible : public WithItemsAccessible {
public:
    explicit TasksPaneAccessible(CUIFTasksPane* pane) : WithItemsAccessible(pane, QAccessible::Pane) {}
    CUIFTasksPane* Pane() const { return static_cast<CUIFTasksPane*>(widget()); }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? Pane()->windowTitle() : WithItemsAccessible::text(t);
    }
    QList<QAccessibleInterface*> Children() const override
    {
        QList<QAccessibleInterface*> out;
        CUIFTasksPane* pane = Pane();
        if (pane->NavigationBar() && pane->NavigationBar()->isVisibleTo(pane))
            out << QAccessible::queryAccessibleInterface(pane->NavigationBar());
        const int page = pane->GetActivePage();
        for (int g = 0; g < pane->GetGroupCount(); ++g) {
            CUIFTasksGroup* group = pane->GetGroup(g);
            if (group->page != page)
                continue;
            if (!group->caption.isEmpty())
                out << Item(group, [pane, group] { return new TaskItemAccessible(pane, group, nullptr); });
            for (const auto& task : group->tasks) {
                if (task->separator)
                    continue;
                if (task->window) {
                    if (task->window->isVisibleTo(pane))
                        out << QAccessible::queryAccessibleInterface(task->window.data());
                    continue;
                }
                CUIFTask* t = task.get();
                out << Item(t, [pane, group, t] { return new TaskItemAccessible(pane, group, t); });
            }
        }
        for (QScrollBar* bar : pane->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
            if (bar->isVisibleTo(pane))
                out << QAccessible::queryAccessibleInterface(bar);
        return out;
    }
    QAccessibleInterface* focusChild() const override
    {
        for (QAccessibleInterface* c : Children())
            if (auto* item = dynamic_cast<TaskItemAccessible*>(c); item && item->state().hotTracked)
                return item;
        return WithItemsAccessible::focusChild();
    }
};

class NavBarAccessible : public WithItemsAccessible {
public:
    explicit NavBarAccessible(CUIFTasksPaneToolBar* bar) : WithItemsAccessible(bar, QAccessible::ToolBar) {}
    QList<QAccessibleInterface*> Children() const override
    {
        QList<QAccessibleInterface*> out;
        auto* bar = static_cast<CUIFTasksPaneToolBar*>(widget());
        for (int i = 0; i < bar->GetCount(); ++i) {
            CUIFToolbarButton* b = bar->GetButton(i);
            // Separators and the always hidden fourth button are nothing to tell.
            if (b->IsSeparator() || !b->visible)
                continue;
            out << Item(b, [bar, b] { return new NavButtonAccessible(bar, b); });
        }
        return out;
    }
};

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    if (auto* pane = qobject_cast<CUIFTasksPane*>(object))
        return new TasksPaneAccessible(pane);
    if (auto* bar = qobject_cast<CUIFTasksPaneToolBar*>(object))
        return new NavBarAccessible(bar);
    return nullptr;
}

} // namespace

void InstallTasksPaneAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

void NotifyTasksPaneCurrentItem(CUIFTasksPane* pane)
{
    if (!pane || !QAccessible::isActive())
        return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(pane);
    QAccessibleInterface* current = iface ? iface->focusChild() : nullptr;
    if (!current || current == iface)
        return;
    QAccessibleEvent event(pane, QAccessible::Focus);
    event.setChild(iface->indexOfChild(current));
    QAccessible::updateAccessibility(&event);
}
