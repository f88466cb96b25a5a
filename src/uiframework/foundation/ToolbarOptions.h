#pragma once
// The process-wide toolbar and menu options, and the command lists that
// personalised menus and the keyboard manager consult. The options are saved
// and loaded under "%sVOVToolbarParameters" (SaveParameters, LoadParameters).

#include "platform/core/WinTypes.h"

#include <QList>
#include <QString>

struct CUIFToolbarOptions {
    // Toolbars show tooltips (stored as "Tooltips"); the application turns it off.
    BOOL tooltips = TRUE;
    // Tooltips add the command's shortcut ("ShortcutKeys").
    BOOL shortcutKeys = TRUE;
    // Large-icon mode ("LargeIcons"); CUIFToolBar::SwitchLargeIcons sets it.
    BOOL largeIcons = FALSE;
    // Popup menu animation ("MenuAnimation"): 0 none, 1 unfold, 2 slide, 3 fade,
    // 999 the desktop's setting.
    int menuAnimation = 0;
    // Personalised menus ("RecentlyUsedMenus").
    BOOL recentlyUsedMenus = TRUE;
    // Popup menus cast shadows ("MenuShadows").
    BOOL menuShadows = TRUE;
    // Personalised menus expand by themselves after a delay ("ShowAllMenusAfterDelay").
    BOOL showAllMenusAfterDelay = TRUE;
    // Every popup shows all its commands now (not stored).
    BOOL showAllCommandsNow = FALSE;
    // The toolbars are being customised: commands are not run nor counted (not stored).
    BOOL customizeMode = FALSE;
    // The "Look2000" flag as saved and loaded with the options: the Options
    // page sets it with the current look's flag, and a load hands it to the
    // current look (SetLook2000).
    BOOL look2000 = FALSE;
    // Commands personalised menus always show.
    QList<UINT> basicCommands;
    // Commands the user may not bind or place; stored shortcuts to them load
    // with command 0.
    QList<UINT> nonPermittedCommands;
};

// The one options record of the process.
CUIFToolbarOptions& GetToolbarOptions();

// Writes the options and the command usage counter ("CommandsUsage") under
// BuildRegistryPath("VOVToolBars", profile) + "VOVToolbarParameters"; true
// when all nine values were written.
BOOL SaveToolbarParameters(const QString& profile = QString());
// Reads them back in the order written, stopping at the first value that is
// missing or unreadable. Only values actually read change an option (a stored
// state without "MenuAnimation" or "Look2000" leaves those as they were), and
// those take effect: large icons switch the bars, Look 2000 goes to the
// current look. False when the key is missing or not all nine were read.
BOOL LoadToolbarParameters(const QString& profile = QString());

// What switches the bars that exist to or from large icons when the options
// are loaded (CUIFToolBar::SwitchLargeIcons, registered by the first bar).
void SetLargeIconsSwitch(void (*switchBars)(BOOL large));
