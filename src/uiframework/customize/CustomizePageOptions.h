#pragma once
// The Options page of the customisation sheet: the process-wide toolbar and
// menu options (tooltips, shortcut keys in tooltips, large icons, the
// classic look's 2000 variant, personalised menus, showing all commands
// after a delay) switched at once, and the command usage data reset after
// asking. Options the frame cannot use are hidden: the personalised-menu
// group without a menu bar or without basic commands, Look 2000 unless the
// sheet offers it, large icons when the sheet hides them. UI thread only.

#include "platform/core/WinTypes.h"

#include <QWidget>

class QCheckBox;
class QPushButton;

class CUIFOptionsPage : public QWidget {
    Q_OBJECT
public:
    // flags: the sheet's option flags.
    CUIFOptionsPage(BOOL hasMenuBar, UINT flags, QWidget* parent = nullptr);

    QCheckBox* Tooltips() const { return m_tooltips; }
    QCheckBox* ShortcutKeys() const { return m_shortcutKeys; }
    QCheckBox* LargeIcons() const { return m_largeIcons; }
    QCheckBox* Look2000() const { return m_look2000; }
    QCheckBox* RecentlyUsedMenus() const { return m_recentlyUsed; }
    QCheckBox* ShowAllAfterDelay() const { return m_afterDelay; }
    QPushButton* ResetUsage() const { return m_resetUsage; }

private:
    QCheckBox* m_tooltips;
    QCheckBox* m_shortcutKeys;
    QCheckBox* m_largeIcons;
    QCheckBox* m_look2000;
    QCheckBox* m_recentlyUsed;
    QCheckBox* m_afterDelay;
    QPushButton* m_resetUsage;
};
