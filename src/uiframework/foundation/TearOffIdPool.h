#pragma once
// The command ids that name sub-menus the user may tear off into floating
// bars. A tear-off sub-menu (its item marked MenuBarBreak) carries its id in a
// tag at the start of its text: the character 1, the id in decimal, the
// character 1, then the visible text. The pool counts the users of each id of
// its range: GetFreeId takes the lowest unused one, SetInUse raises or lowers
// a count (never below 0), Reset frees the ids tagged in a menu (or all).
// The pool exists only when the program makes one (GetTearOffIdPool).
//
// UI thread only.

#include "platform/core/WinTypes.h"
#include "uiframework/foundation/ProcessWide.h"

#include <QString>

#include <vector>

class CUIFMenu;

// Strips a tag from the front of the text and returns its id; 0 (text
// unchanged) when the text carries none. Without a second character 1 the text
// keeps what follows the first.
UINT ParseTearOffTag(QString& text);
// Puts the tag of the id in front of the text.
void BuildTearOffTag(UINT id, QString& text);

class CUIFTearOffIdPool : public CUIFProcessWide<CUIFTearOffIdPool> {
public:
    // Ids first to last inclusive; an empty range or a 0 bound hands out none.
    CUIFTearOffIdPool(UINT firstId, UINT lastId);

    // The lowest free id, now in use once; 0 when none is free.
    UINT GetFreeId();
    // Ids outside the range are ignored.
    void SetInUse(UINT id, BOOL inUse);
    int UseCount(UINT id) const;
    // Frees the ids tagged in the menu and its sub-menus; null frees every id.
    void Reset(const CUIFMenu* menu);
    // Tags every untagged tear-off sub-menu with a free id; stops at once when
    // the ids run out (the rest stay untagged).
    void SetupTearOffMenus(CUIFMenu& menu);

    const UINT firstId;
    const UINT lastId;

private:
    bool InRange(UINT id) const { return firstId != 0 && id >= firstId && id <= lastId; }
    bool Setup(CUIFMenu& menu);
    std::vector<int> counts;
};

// The process's pool, null unless the program made one.
inline CUIFTearOffIdPool* GetTearOffIdPool()
{
    return CUIFTearOffIdPool::Instance();
}
