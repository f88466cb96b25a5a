#pragma once
// The main window's menu bar (menu 191), its toolbar images (toolbar 269) and
// the view commands. Texts are the English defaults; the language file
// translates them by command id.

#include "platform/core/WinTypes.h"

constexpr UINT IDR_MAINMENU = 191;
constexpr UINT IDR_MAINMENU_TOOLBAR = 269;

// File
constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_FILE_SAVE_AS = 57604;
constexpr UINT ID_FILE_MRU_FIRST = 57616;
constexpr UINT ID_RESET_RECENT_FILES = 33988;
constexpr UINT ID_APP_EXIT_MAIN = 32791;
// View
constexpr UINT ID_VIEW_ORGANIZE = 32785;
constexpr UINT ID_VIEW_MENUS = 32786;
constexpr UINT ID_VIEW_BURN = 32787;
// Create
constexpr UINT ID_CREATE_DVD = 33948;
constexpr UINT ID_CREATE_VCD = 33947;
constexpr UINT ID_CREATE_SVCD = 33949;
constexpr UINT ID_CREATE_BLURAY = 34001;
constexpr UINT ID_CREATE_WEBALBUM = 33980;
constexpr UINT ID_PROFILE_GROUP_FIRST = 33951;
constexpr UINT ID_PROFILE_GROUP_LAST = 33978;
// Tools
constexpr UINT ID_TOOLS_OPTIONS = 32788;
// Blank image colours and the two items after them
constexpr UINT ID_BLANK_COLOR_FIRST = 32861;
constexpr UINT ID_BLANK_MORE_COLORS = 32877;
constexpr UINT ID_BLANK_CUSTOM = 32878;
// System menu: About
constexpr UINT IDM_ABOUTBOX = 0x10;

// Registers menu 191 and toolbar 269 (once per process).
void RegisterMainMenuResources();
