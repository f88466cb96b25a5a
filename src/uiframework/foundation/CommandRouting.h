#pragma once
// Commands by id, routed along a chain of targets (the focused view first, the
// main window last, as the program arranges it). A target handles a command
// with a handler and may tell the command's state with an update handler,
// which is asked before a menu or bar shows the command: enabled, checked
// (or a radio mark) and, when set, a new text. A command nobody handles is
// shown disabled unless the router is told otherwise.
//
// UI thread only.

#include "platform/core/WinTypes.h"

#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <optional>

class CUIFMenu;

// What an update handler tells about a command; it starts as "enabled,
// unchecked, text unchanged".
struct CUIFCommandState {
    UINT id = 0;
    BOOL enabled = TRUE;
    BOOL checked = FALSE;
    BOOL radio = FALSE;
    std::optional<QString> text;
};

class CUIFCommandTarget {
public:
    using Handler = std::function<void()>;
    using UpdateHandler = std::function<void(CUIFCommandState&)>;

    void OnCommand(UINT id, Handler handler) { handlers[id] = std::move(handler); }
    void OnUpdate(UINT id, UpdateHandler update) { updates[id] = std::move(update); }
    // Ids first to last inclusive share the handler, which learns the id.
    void OnCommandRange(UINT first, UINT last, std::function<void(UINT)> handler);

    bool Handles(UINT id) const;
    // Runs the handler; false when this target has none.
    bool Execute(UINT id) const;
    // Asks the update handler; false when this target has none.
    bool Update(CUIFCommandState& state) const;

private:
    struct Range {
        UINT first, last;
        std::function<void(UINT)> handler;
    };
    std::map<UINT, Handler> handlers;
    std::map<UINT, UpdateHandler> updates;
    QList<Range> ranges;
};

class CUIFCommandRouter {
public:
    // The chain, first asked first; targets are not owned.
    QList<const CUIFCommandTarget*> chain;
    // Commands nobody handles are shown disabled.
    bool disableUnhandled = true;

    // Runs the command at the first target that handles it; false when none does.
    bool Execute(UINT id) const;
    // The command's state: from the first target with an update handler, else
    // enabled when some target handles it (or disableUnhandled is off).
    CUIFCommandState QueryState(UINT id) const;
    // Asks every command of the menu tree and sets its items' disabled,
    // checked and radio states and texts from the answers.
    void UpdateMenu(CUIFMenu& menu) const;
};
