#pragma once
// One program-wide tick mark: long file operations reset it when they start
// and open their progress windows only once enough time has passed since.

#include "platform/core/WinTypes.h"

void ResetTickMark();
// Milliseconds since the mark; with reset, the mark is set to now afterwards.
DWORD TicksSinceMark(BOOL reset = FALSE);
