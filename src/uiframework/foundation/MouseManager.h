#pragma once
// Which command a double click runs in each kind of view. Views are registered
// by name, id and icon; the manager keeps the command per view id and stores
// those assignments as "Mouse" under the "VOVMouseManager" section: the number
// of pairs (32 bits), then each view id and command (32 bits each), in view id
// order. Names and icons are not stored. The manager exists only when the
// program makes one (GetMouseManager).
//
// UI thread only.

#include "platform/core/WinTypes.h"
#include "uiframework/foundation/ProcessWide.h"
#include "uiframework/foundation/RuntimeClass.h"

#include <QString>
#include <QStringList>

#include <map>

class CUIFMouseManager : public CUIFObject, public CUIFProcessWide<CUIFMouseManager> {
public:
    // Registers a view kind; a name registered again takes the new id and icon.
    void AddView(const QString& name, UINT viewId, UINT iconId = 0);

    UINT GetViewDblClickCommand(UINT viewId) const;
    // A non-zero command is assigned; 0 removes the assignment.
    void SetDoubleClickCommand(UINT viewId, UINT command);
    // Empties the list, then adds every registered name.
    void GetViewNames(QStringList& names) const;
    // The view id registered under the exact name; -1 when unknown.
    int GetViewIdByName(const QString& name) const;
    UINT GetViewIconId(UINT viewId) const;

    // A load that cannot read the stored image leaves the commands as far as
    // they were read (emptied once the image could be opened).
    BOOL LoadState(const QString& profile = QString());
    BOOL SaveState(const QString& profile = QString());
    void Serialize(CUIFArchive& ar) override;

private:
    std::map<QString, UINT> viewIds;
    std::map<UINT, UINT> commands;
    std::map<UINT, UINT> icons;
};

// The process's mouse manager, null unless the program made one.
inline CUIFMouseManager* GetMouseManager()
{
    return CUIFMouseManager::Instance();
}
