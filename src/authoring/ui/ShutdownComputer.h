#pragma once
// Switches the computer off at the end of a run when the user asked for it
// (the runs' "Shutdown the computer when done" box): the power-off request
// goes to the power-off service; a refusal is logged. TRUE when accepted.

#include "platform/core/WinTypes.h"

BOOL ShutdownComputer();
