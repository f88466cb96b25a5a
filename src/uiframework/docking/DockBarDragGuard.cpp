// When a docking drag has lost the mouse or the user gave it up.

#include "uiframework/docking/DockBarDragGuard.h"

#include "uiframework/bars/PopupMenu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// The top window above a widget, through the owners of tool windows.
const QWidget* RootWindow(const QWidget* w)
{
    w = w->window();
    while (w->parentWidget())
        w = w->parentWidget()->window();
    return w;
}

} // namespace

CUIFDockDragGuard::CUIFDockDragGuard(QWidget* dragged, std::function<void()> cancel, QObject* parent)
    : QObject(parent), m_dragged(dragged), m_cancel(std::move(cancel))
{
    setObjectName(QStringLiteral("DockDragGuard"));
    qApp->installEventFilter(this);
}

CUIFDockDragGuard::~CUIFDockDragGuard()
{
    qApp->removeEventFilter(this);
}

bool CUIFDockDragGuard::EndsDrag(const QObject* watched, const QEvent* e, const QWidget* dragged, Reason* why)
{
    auto says = [why](Reason r) {
        if (why)
            *why = r;
        return true;
    };
    switch (e->type()) {
    case QEvent::KeyPress:
        return static_cast<const QKeyEvent*>(e)->key() == Qt::Key_Escape && says(Reason::Escape);
    case QEvent::ApplicationDeactivate:
        return says(Reason::Deactivated);
    case QEvent::WindowDeactivate: {
        // Another window of the application took over (a floating frame and
        // its owner count as one: a click on the frame may activate it).
        // With no active window left the application lost the activation,
        // which ApplicationDeactivate tells (platforms also pass through no
        // active window on the way from one window to another).
        if (!dragged || !watched->isWidgetType() || watched != static_cast<const QWidget*>(watched)->window())
            return false;
        const QWidget* active = QApplication::activeWindow();
        return RootWindow(static_cast<const QWidget*>(watched)) == RootWindow(dragged) &&
               active && RootWindow(active) != RootWindow(dragged) && says(Reason::Deactivated);
    }
    case QEvent::Show: {
        // A popup (Qt's or the framework's menu) takes the mouse from now on.
        if (!watched->isWidgetType())
            return false;
        const auto* w = static_cast<const QWidget*>(watched);
        return w->isWindow() && (w->windowType() == Qt::Popup || qobject_cast<const CUIFPopupMenu*>(w)) &&
               says(Reason::Popup);
    }
    case QEvent::Hide:
        return dragged && watched->isWidgetType() &&
               (watched == dragged || static_cast<const QWidget*>(watched)->isAncestorOf(dragged)) &&
               says(Reason::Hidden);
    default:
        return false;
    }
}

bool CUIFDockDragGuard::eventFilter(QObject* watched, QEvent* e)
{
    Reason why;
    if (m_fired || !EndsDrag(watched, e, m_dragged, &why))
        return false;
    m_fired = true;
    // The cancel may delete this guard: copy what is needed first.
    const std::function<void()> cancel = m_cancel;
    cancel();
    // Escape belongs to the drag; the rest go on to their receivers.
    return why == Reason::Escape;
}
