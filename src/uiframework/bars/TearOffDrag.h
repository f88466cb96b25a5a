#pragma once
// Dragging a toolbar just torn off a popup menu into place. The bar follows
// the mouse (which it holds) with the cursor at its horizontal centre, 5
// pixels below its top, until the left button goes up (dropped: the popup
// chain closes and the frame window gets the focus back). The right button,
// Esc or losing the mouse cancels: the popup shows again and the bar goes
// (taken from its frame at once, so the frame no longer keeps or stores it,
// and deleted later). Other keys are swallowed while dragging.
//
// A menu torn off already is dragged as the bar it became (tornOffBar finds
// it): cancelled, that bar goes back where it was (the frame's to put back,
// on finished) and stays.
//
// A drag that cannot start (another window holds the mouse, or the
// application is closing) takes the same cancel path at once, so nothing is
// left half torn: no hidden popup, no stray bar the frame would store.
//
// A frame window may float its torn-off bars in a floating frame of its own
// (floatingFrameFor): the drag then moves that frame, its caption under the
// cursor, and the drop is the frame's to dock (droppedAt). A move with the
// left button no longer held ends the drag as a drop: a window manager may
// take the button's release away from the bar's grab.
//
// Event-driven rather than a nested loop: the drag filters the application's
// events while it runs, so tests drive it with constructed events.

#include "platform/core/WinTypes.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>

class CUIFPopupMenu;
class CUIFToolBar;
class QWidget;

class CUIFTearOffDrag : public QObject {
    Q_OBJECT
public:
    static constexpr int kGripY = 5; // the cursor's distance below the bar's top

    // Hides the popup and starts dragging the bar with the cursor at global.
    // Null when the drag could not start: the cancel path has run already.
    // The drag deletes itself when it ends.
    // existing: the bar is one torn off before (kept when cancelled).
    static CUIFTearOffDrag* Start(CUIFToolBar* bar, CUIFPopupMenu* popup, QPoint global, BOOL existing = FALSE);
    // The drag running now, or null.
    static CUIFTearOffDrag* Active();

    // Where the bar goes for the cursor at global: the cursor keeps its grip
    // point (offset from the bar's top-left).
    static QPoint BarPosFor(QPoint global, QPoint grip) { return global - grip; }

    CUIFToolBar* Bar() const { return m_bar; }
    // The bar was torn off before this drag (it stays when cancelled).
    BOOL IsExisting() const { return m_existing; }
    // The window that follows the cursor: the bar's floating frame, or the bar.
    QWidget* Moved() const { return m_moved; }

    // Puts a torn-off bar into the floating frame it moves in; null (or
    // unset): the bar is a window of its own. The drag is the one starting.
    static std::function<QWidget*(CUIFToolBar*, CUIFTearOffDrag*)> floatingFrameFor;
    // The bar was dropped with the cursor at a global point (after the
    // bar's own OnTearOffDropped).
    static std::function<void(CUIFToolBar*, QPoint)> droppedAt;
    // The bar torn off before under the id, kept by the window the popup
    // chain dropped from (the host); null when there is none.
    static std::function<CUIFToolBar*(QWidget* host, UINT id)> tornOffBar;
    QPoint Grip() const { return m_grip; }

signals:
    // The drag is over: dropped (the bar stays) or cancelled (the bar goes).
    void finished(bool dropped);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CUIFTearOffDrag(CUIFToolBar* bar, CUIFPopupMenu* popup);
    void Finish(bool dropped, QPoint global = QPoint());

    QPointer<CUIFToolBar> m_bar;
    QPointer<QWidget> m_moved;
    QPointer<CUIFPopupMenu> m_popup;
    QPointer<QWidget> m_focusAfterDrop; // the window the chain dropped from
    QPoint m_grip;
    BOOL m_running = FALSE;
    BOOL m_existing = FALSE;
};
