#pragma once
// A command sent to a window, as a popup menu shown for that window sends
// the command chosen in it: a window that runs commands (a frame through its
// OnCommand, a framework dialog through its sink or router) runs it and
// accepts the event; any other window leaves it. The same event asks a window
// for the router that tells its commands' states, so a menu shown for the
// window shows them as its own menus do.

#include "platform/core/WinTypes.h"

#include <QEvent>

class CUIFCommandRouter;
class QWidget;

class CUIFCommandEvent : public QEvent {
public:
    enum Kind { Run, QueryRouter };
    explicit CUIFCommandEvent(Kind kind, UINT id = 0);
    static QEvent::Type EventType();

    const Kind kind;
    const UINT id;
    // Filled by a window asked with QueryRouter.
    const CUIFCommandRouter* router = nullptr;
};

// Sends the command to the window; TRUE when the window ran it.
BOOL SendCommandTo(QWidget* window, UINT id);
// The router of the window's command states; null when it tells none.
const CUIFCommandRouter* QueryCommandRouter(QWidget* window);
