#pragma once
// The customisation's dictionary of commands: every command found in the
// frame's menus, sorted into one category per top-level menu and into the
// all-commands category, each entry a copy of a toolbar button (same class)
// carrying the command, its display text and, for commands found in menus,
// its path name ("FileOpen..."), which lists prefer where names repeat.
// The pages of the customisation sheet list commands from here; a command
// the user may not place on a bar (recent files, system commands, window
// list, OLE verbs, the user-tools placeholder, the bars' excluded commands)
// never enters. UI thread only.

#include "platform/core/WinTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CUIFMenu;
class CUIFToolbarButton;

class CUIFCommandCategories {
public:
    struct Entry {
        std::unique_ptr<CUIFToolbarButton> button; // owned copy; its strText is the display text
        QString listText;                          // path name, empty when not from a menu
        BOOL userTool = FALSE;
        // What a list shows: the path name when there is one, else the text.
        QString ListText() const;
    };
    using EntryList = std::vector<std::unique_ptr<Entry>>;

    // allCommandsName names the all-commands category; keepAmpersands keeps
    // "&" in command names.
    explicit CUIFCommandCategories(const QString& allCommandsName, BOOL keepAmpersands = FALSE);
    ~CUIFCommandCategories();
    CUIFCommandCategories(const CUIFCommandCategories&) = delete;
    CUIFCommandCategories& operator=(const CUIFCommandCategories&) = delete;

    // Adds a copy of the button to the category at index (-1: the end) and,
    // unless the category is the all-commands one, to the all-commands
    // category; a command the category already holds is not added again.
    // listText is the entry's path name. FALSE when the command was left out.
    BOOL InsertCategoryButton(const QString& category, const CUIFToolbarButton& button, int index = -1,
                              const QString& listText = QString());
    // Sorts the commands of a menu bar's menu: each top-level sub-menu
    // becomes a category of its text (without "&"), nested sub-menus enter
    // it as menu buttons and their commands into it too.
    void CollectMenuCommands(const CUIFMenu& menu, BOOL inSubMenu = FALSE, const QString& category = QString(),
                             const QString& path = QString());
    // Adds the user tools (when a manager exists) to the category.
    void InsertUserToolButtons(const QString& category);

    // The ordinary categories in the order they were made, then the
    // all-commands category; without includeEmpty a category that holds no
    // real command (only menu buttons) is left out.
    QStringList CategoryNames(BOOL includeEmpty = TRUE) const;
    // Entries of a category; null when there is no such category.
    const EntryList* Category(const QString& name) const;
    const QString& AllCommandsName() const { return m_allName; }
    // The display text of the command's all-commands entry; empty when none.
    QString FindButton(UINT command) const;
    // How many entries of the list are named text.
    static int CountButtonsNamed(const QString& text, const EntryList& list);
    // The path name from a prefix and an item text: the text after the
    // prefix, each letter after a space upper-cased, spaces removed, cut at
    // the first tab.
    static QString PathName(const QString& prefix, const QString& itemText);

    // Names a command whose button has no text: the part after the first
    // newline of its prompt (unset: such commands are left out).
    std::function<QString(UINT)> commandPrompt;

private:
    EntryList& Ensure(const QString& name);

    QString m_allName;
    BOOL m_keepAmpersands;
    std::map<QString, EntryList> m_categories;
    QStringList m_order;
};
