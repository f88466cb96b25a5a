#pragma once
// The system's warning sound for refused input (a key a field cannot take, a
// value that does not fit). Every call is counted, so tests can assert that
// input was refused.

#include "platform/core/WinTypes.h"

// Sounds the default beep; type is accepted for the callers' sake (every type
// sounds the same here).
void MessageBeep(UINT type = 0xFFFFFFFFu);

namespace qfu {
// How many beeps this process has sounded.
int MessageBeepCount();
} // namespace qfu
