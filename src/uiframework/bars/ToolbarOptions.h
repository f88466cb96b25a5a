#pragma once
// The process-wide toolbar and menu options. Only the switch that start-up
// sets exists so far; the rest of the options come with the toolbars.

#include "platform/core/WinTypes.h"

struct CUIFToolbarOptions {
    // Toolbars show tooltips (stored as "Tooltips"); the application turns it off.
    BOOL tooltips = TRUE;
};

// The one options record of the process.
CUIFToolbarOptions& GetToolbarOptions();
