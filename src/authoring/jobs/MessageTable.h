#pragma once
// The runs' progress models decode the messages a run posts through a
// table: one row a message, naming the function that decodes it and, for the
// rows that differ only by the text they show, that text's string id. A
// table reads as the list of what a window shows for what, and adding a
// message is adding a row. A message without a row is not the model's: its
// update says it was not handled.

#include "authoring/jobs/RunText.h"
#include "platform/core/WinTypes.h"

#include <QVariant>

#include <vector>

// One message as a run posted it, and when it came.
struct RunMessage {
    UINT message = 0;
    WPARAM w = 0;
    LPARAM l = 0;
    const QVariant& payload;
    unsigned nowMs = 0;
};

// State: what the model counts between messages; Update: what it shows.
template <class State, class Update>
struct MessageRow {
    UINT message = 0;
    Update (*decode)(State& state, const RunMessage& m, UINT id) = nullptr;
    UINT id = 0; // the row's string id, for decoders shared by several rows
};

template <class State, class Update>
using MessageTable = std::vector<MessageRow<State, Update>>;

template <class State, class Update>
Update DecodeByTable(const MessageTable<State, Update>& table, State& state, const RunMessage& m)
{
    for (const MessageRow<State, Update>& row : table)
        if (row.message == m.message) {
            Update u = row.decode(state, m, row.id);
            u.handled = true;
            return u;
        }
    return Update{};
}

// The decoder of the rows that show their string id as the status line and
// nothing else.
template <class State, class Update>
Update StatusOnly(State&, const RunMessage&, UINT id)
{
    Update u;
    u.status = RunText::id(id);
    return u;
}

// The messages a table decodes, in its order.
template <class State, class Update>
std::vector<UINT> TableMessages(const MessageTable<State, Update>& table)
{
    std::vector<UINT> messages;
    messages.reserve(table.size());
    for (const MessageRow<State, Update>& row : table)
        messages.push_back(row.message);
    return messages;
}
