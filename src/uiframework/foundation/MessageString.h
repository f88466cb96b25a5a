#pragma once
// The status prompt request: a bar asks the window it belongs to (its
// frame, through popup menus, torn-off bars and floating frames; a dialog
// for a bar in a dialog)
// to show the prompt of a command, or the idle prompt. A frame with a status
// bar takes the event; any other window leaves it.

#include "platform/core/WinTypes.h"

#include <QEvent>

class QWidget;

// The prompt shown when no command's prompt is.
constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001;

class CUIFMessageStringEvent : public QEvent {
public:
    explicit CUIFMessageStringEvent(UINT id);
    static QEvent::Type EventType();
    UINT id;
};

// The string id whose prompt a command shows: the idle prompt for -1 (and
// 0, no command); 0xEF00 + ((id - 0xF000) >> 4) for the system commands
// 0xF000 to 0xF1EF; 0xEF1F for ids from 0xFF00; otherwise the id itself.
UINT PromptStringId(UINT command);

// Sends the prompt of command (see PromptStringId) to the top-level window
// from belongs to; TRUE when that window took it.
BOOL SendCommandPrompt(QWidget* from, UINT command);
