#pragma once
// The main window's menu bar (menu 191), its toolbar images (toolbar 269) and
// the view commands (their ids are in app/core/CommandIds.h). Texts are the
// English defaults; the language file translates them by command id.

#include "app/core/CommandIds.h"
#include "platform/core/WinTypes.h"

constexpr UINT IDR_MAINMENU = 191;
constexpr UINT IDR_MAINMENU_TOOLBAR = 269;

// The window menu: About, and the window commands (the system's numbers).
constexpr UINT IDM_ABOUTBOX = 0x10;
constexpr UINT SC_MINIMIZE = 0xF020;
constexpr UINT SC_MAXIMIZE = 0xF030;
constexpr UINT SC_CLOSE = 0xF060;
constexpr UINT SC_RESTORE = 0xF120;

// Registers menu 191 and toolbar 269 (once per process).
void RegisterMainMenuResources();
