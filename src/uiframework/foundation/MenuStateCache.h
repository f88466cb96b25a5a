#pragma once
// The customised content of menus while the program runs, kept per menu in a
// private temporary file ("VOV" prefix, removed when closed), so that a menu
// bar can switch menus and context menus can show their customised form
// without rebuilding them. The content of a menu's bar is a menu model.
//
// A new save is written to a new file first; the menu's earlier file is
// replaced only when the new one is complete, so a failed save keeps the
// earlier customised state.
//
// UI thread only.

#include "platform/core/WinTypes.h"

#include <map>
#include <memory>

class CUIFMenu;
class QTemporaryFile;

class CUIFMenuStateCache {
public:
    CUIFMenuStateCache();
    ~CUIFMenuStateCache();

    // Writes the bar's content for the menu; false (earlier entry kept) when
    // the bar is empty or the file cannot be written.
    BOOL SaveMenuBar(const CUIFMenu* menu, const CUIFMenu& bar);
    // Reads it back into bar; false (bar unchanged) when the menu has no entry
    // or it cannot be read.
    BOOL LoadMenuBar(const CUIFMenu* menu, CUIFMenu& bar) const;
    BOOL RemoveMenu(const CUIFMenu* menu);
    // Closes (and so removes) every file.
    void CleanUp();
    bool HasMenu(const CUIFMenu* menu) const { return files.count(menu) != 0; }
    size_t Size() const { return files.size(); }

    // True while a bar is written to or read from a cache file: buttons then
    // store their newest fields whatever the stored version.
    static bool IsSerializing();

private:
    std::map<const CUIFMenu*, std::unique_ptr<QTemporaryFile>> files;
};

// The process's cache.
CUIFMenuStateCache& GetMenuStateCache();
