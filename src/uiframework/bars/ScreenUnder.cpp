#include "uiframework/bars/ScreenUnder.h"

#include "uiframework/bars/PopupMenu.h"
#include "uiframework/foundation/Environment.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>

// Main windows first, their tool windows (floating bars, dialogs) over
// them; popups are not under a menu that is being shown.
QImage UIFScreenUnder(const QRect& global, const QWidget* popup)
{
    QImage screen = GetUIFEnvironment().GrabRect(global);
    if (screen.isNull())
        return screen;
    QList<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != popup && window->isVisible() && !qobject_cast<CUIFPopupMenu*>(window)
            && !(window->windowType() == Qt::ToolTip || window->windowType() == Qt::Popup))
            windows.append(window);
    std::stable_sort(windows.begin(), windows.end(), [](const QWidget* a, const QWidget* b) {
        return a->windowType() == Qt::Window && b->windowType() != Qt::Window;
    });
    QPainter painter(&screen);
    for (QWidget* window : windows) {
        const QRect part = QRect(window->mapToGlobal(QPoint(0, 0)), window->size()).intersected(global);
        if (!part.isEmpty())
            painter.drawPixmap(part.topLeft() - global.topLeft(),
                               window->grab(QRect(window->mapFromGlobal(part.topLeft()), part.size())));
    }
    return screen;
}
