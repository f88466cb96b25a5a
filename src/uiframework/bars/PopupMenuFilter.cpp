#include "uiframework/bars/PopupMenuFilter.h"

#include "uiframework/bars/ToolBar.h"
#include "uiframework/bars/PopupMenu.h"
#include "uiframework/bars/ToolbarMenuButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {
CUIFPopupMenuFilter* g_filter = nullptr;

bool InsideOpenPopup(QWidget* widget)
{
    if (!widget)
        return false;
    QWidget* window = widget->window();
    for (CUIFPopupMenu* popup : CUIFPopupMenu::GetOpenMenus())
        if (popup == window)
            return true;
    return false;
}
} // namespace

void CUIFPopupMenuFilter::Install()
{
    if (g_filter || !qApp)
        return;
    g_filter = new CUIFPopupMenuFilter;
    qApp->installEventFilter(g_filter);
}

void CUIFPopupMenuFilter::Uninstall()
{
    if (!g_filter)
        return;
    if (qApp)
        qApp->removeEventFilter(g_filter);
    g_filter->deleteLater();
    g_filter = nullptr;
}

bool CUIFPopupMenuFilter::eventFilter(QObject* watched, QEvent* event)
{
    CUIFPopupMenu* active = CUIFPopupMenu::GetActiveMenu();
    if (!active)
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // The key comes as a key press, which the menu takes.
        event->accept();
        return true;
    case QEvent::KeyPress:
        if (!watched->isWidgetType())
            return false;
        // Alt closes the menus (it does not go on to focus a menu bar).
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt) {
            CUIFPopupMenu::GetOpenMenus().first()->CloseChain();
            return true;
        }
        active->OnKeyDown(static_cast<QKeyEvent*>(event));
        return true;
    case QEvent::KeyRelease:
        return watched->isWidgetType();
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress: {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || InsideOpenPopup(widget))
            return false;
        // The press on the button that dropped the chain only closes it.
        // A menu bar's entry clicked twice opens its whole menu: the second
        // press comes as the double click alone, which the bar then gets.
        CUIFPopupMenu* top = CUIFPopupMenu::GetOpenMenus().first();
        CUIFToolBar* bar = top->GetParentToolBar();
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool onOwner = bar && widget == bar && top->GetOwnerButton()
                             && top->GetOwnerButton()->rect.contains(mouse->position().toPoint());
        top->CloseChain();
        return onOwner && !(event->type() == QEvent::MouseButtonDblClick && bar->IsMenuBar());
    }
    case QEvent::ApplicationDeactivate:
        CUIFPopupMenu::GetOpenMenus().first()->CloseChain();
        return false;
    default:
        return false;
    }
}
