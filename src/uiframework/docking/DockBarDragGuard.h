#pragma once
// Ends a mouse drag of the docking code (an edge, a docked toolbar, a
// floating frame's caption or edge) when it cannot go on: Escape, the
// application or the drag's window losing activation, a popup taking the
// mouse, or the dragged widget (or its window) hidden. The drag's owner
// puts everything back in its cancel function, so nothing stays half moved
// and no outline stays on screen. The guard fires once; it watches the
// whole application from its construction until it is deleted.

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

class CUIFDockDragGuard : public QObject {
    Q_OBJECT
public:
    CUIFDockDragGuard(QWidget* dragged, std::function<void()> cancel, QObject* parent = nullptr);
    ~CUIFDockDragGuard() override;

    // Why a drag ended without its drop, as the guard saw it.
    enum class Reason { Escape, Deactivated, Popup, Hidden };
    // True when the event ends a drag of dragged for one of the reasons.
    static bool EndsDrag(const QObject* watched, const QEvent* e, const QWidget* dragged, Reason* why = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QPointer<QWidget> m_dragged;
    std::function<void()> m_cancel;
    bool m_fired = false;
};
