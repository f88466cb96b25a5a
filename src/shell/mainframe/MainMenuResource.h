#pragma once
// The main window's menu bar (menu 191), its toolbar images (toolbar 269) and
// the view commands (their ids are in app/core/CommandIds.h). Texts are the
// English defaults; the language file translates them by command id.

#include "app/core/CommandIds.h"
#include "platform/core/WinTypes.h"

constexpr UINT IDR_MAINMENU = 191;
constexpr UINT IDR_MAINMENU_TOOLBAR = 269;

// System menu: About
constexpr UINT IDM_ABOUTBOX = 0x10;

// Registers menu 191 and toolbar 269 (once per process).
void RegisterMainMenuResources();
