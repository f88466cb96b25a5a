// Qt accessibility for popup menus and menu bars: the bar's interface and its
// items (virtual children without widgets of their own).
#include "uiframework/bars/MenuAccessible.h"

#include "uiframework/bars/ToolBar.h"
#include "uiframework/bars/ToolbarButton.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/bars/MenuBar.h"
#include "uiframework/bars/PopupMenu.h"
#include "uiframework/bars/PopupMenuBar.h"
#include "uiframework/bars/ToolbarMenuButton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

namespace {

bool IsMenu(const QObject* object)
{
    return qobject_cast<const CUIFPopupMenuBar*>(object) || qobject_cast<const CUIFMenuBar*>(object);
}

// One item of a menu bar or popup menu bar.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuItemAccessible(CUIFToolBar* bar, int index) : m_bar(bar), m_index(index) {}
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    // Press: what a click on the item does (a command runs, a sub-menu or a
    // menu bar entry's menu opens). Separators and disabled items have none.
    QStringList actionNames() const override
    {
        const CUIFToolbarButton* item = Item();
        if (!item || item->IsSeparator() || (item->nStyle & TBBS_DISABLED))
            return {};
        return {pressAction()};
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && actionNames().contains(name))
            m_bar->PressButton(m_index);
    }
    bool isValid() const override { return Item() != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_bar ? m_bar->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_bar.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QString text(QAccessible::Text t) const override
    {
        const CUIFToolbarButton* item = Item();
        if (!item)
            return {};
        const QString text = item->strText;
        const int tab = text.indexOf(QLatin1Char('\t'));
        if (t == QAccessible::Name)
            return CUIFToolbarButton::StripMnemonics(tab < 0 ? text : text.left(tab));
        if (t == QAccessible::Accelerator) {
            if (auto* menuItem = dynamic_cast<const CUIFToolbarMenuButton*>(item); menuItem && !menuItem->accelText.isEmpty())
                return menuItem->accelText;
            return tab < 0 ? QString() : text.mid(tab + 1);
        }
        return {};
    }
    QAccessible::Role role() const override
    {
        const CUIFToolbarButton* item = Item();
        return item && item->IsSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        const CUIFToolbarButton* item = Item();
        if (!item)
            return s;
        s.invisible = item->hidden || !item->visible || item->rect.isEmpty();
        s.disabled = (item->nStyle & TBBS_DISABLED) != 0;
        s.checkable = (item->nStyle & TBBS_CHECKED) != 0;
        s.checked = s.checkable;
        s.hasPopup = dynamic_cast<const CUIFToolbarMenuButton*>(item) != nullptr
                     && static_cast<const CUIFToolbarMenuButton*>(item)->HasSubMenu();
        s.focusable = !item->IsSeparator();
        s.hotTracked = m_bar->GetHotIndex() == m_index;
        s.focused = s.hotTracked;
        return s;
    }
    QRect rect() const override
    {
        const CUIFToolbarButton* item = Item();
        return item && !item->rect.isEmpty() ? QRect(m_bar->mapToGlobal(item->rect.topLeft()), item->rect.size())
                                             : QRect();
    }
    int Index() const { return m_index; }

private:
    const CUIFToolbarButton* Item() const { return m_bar ? m_bar->GetButton(m_index) : nullptr; }
    QPointer<CUIFToolBar> m_bar;
    int m_index;
};

// A menu bar or a popup menu's bar with its items as children.
class MenuAccessible : public QAccessibleWidget {
public:
    explicit MenuAccessible(CUIFToolBar* bar)
        : QAccessibleWidget(bar, qobject_cast<CUIFMenuBar*>(bar) ? QAccessible::MenuBar : QAccessible::PopupMenu)
    {
    }
    ~MenuAccessible() override
    {
        for (QAccessible::Id id : std::as_const(m_items))
            QAccessible::deleteAccessibleInterface(id);
    }
    CUIFToolBar* Bar() const { return static_cast<CUIFToolBar*>(widget()); }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        if (auto* popupBar = qobject_cast<CUIFPopupMenuBar*>(Bar())) {
            const CUIFPopupMenu* popup = popupBar->GetPopup();
            const CUIFToolbarMenuButton* owner = popup ? popup->GetOwnerButton() : nullptr;
            return owner ? CUIFToolbarButton::StripMnemonics(owner->strText)
                         : UIFString(UIFStringId::ContextMenuDefault);
        }
        return Bar()->windowTitle();
    }
    int childCount() const override { return Bar()->GetCount(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        while (m_items.size() <= index)
            m_items.append(0);
        if (!m_items[index])
            m_items[index] = QAccessible::registerAccessibleInterface(new MenuItemAccessible(Bar(), index));
        return QAccessible::accessibleInterface(m_items[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int i = 0; i < m_items.size(); ++i)
            if (m_items[i] && QAccessible::accessibleInterface(m_items[i]) == child)
                return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const int hit = Bar()->HitTest(Bar()->mapFromGlobal(QPoint(x, y)));
        return hit >= 0 ? child(hit) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        const int hot = Bar()->GetHotIndex();
        return hot >= 0 ? child(hot) : nullptr;
    }

private:
    mutable QList<QAccessible::Id> m_items;
};

QAccessibleInterface* MenuFactory(const QString&, QObject* object)
{
    if (!theGlobalState.accessibilitySupport || !IsMenu(object))
        return nullptr;
    return new MenuAccessible(static_cast<CUIFToolBar*>(object));
}

} // namespace

void InstallMenuAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(MenuFactory);
}

void NotifyMenuFocusItem(QWidget* bar, int index)
{
    if (!theGlobalState.accessibilitySupport || !QAccessible::isActive() || index < 0 || !IsMenu(bar))
        return;
    QAccessibleEvent event(bar, QAccessible::Focus);
    event.setChild(index);
    QAccessible::updateAccessibility(&event);
}
