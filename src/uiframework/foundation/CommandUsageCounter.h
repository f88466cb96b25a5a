#pragma once
// How often the user ran each command, for personalised menus: a command is
// frequent when its share of all counted uses is above 5 per cent. One counter
// exists per process (GetCommandUsageCounter); the toolbar options store it as
// "CommandsUsage".
//
// Counts and the total are 32-bit in the stored image and saturate there
// instead of wrapping; the share is computed in 64 bits, so no total
// overflows it.
//
// UI thread only.

#include "platform/core/WinTypes.h"
#include "uiframework/foundation/RuntimeClass.h"

#include <map>

class CUIFCommandUsageCounter : public CUIFObject {
public:
    static constexpr UINT kFrequentPercent = 5;

    // Counts one use, except for commands that are never counted: 0 and -1,
    // basic commands, the recent-file (0xE110-0xE11F), system (0xF000-0xF1EF),
    // OLE-verb (0xE210-0xE21F) and window-list (above 0xFEFF) ranges, the user
    // tools' placeholder command, and anything while toolbars are customised.
    void AddCommand(UINT command);
    void Reset();
    UINT GetCount(UINT command) const;
    UINT GetTotal() const { return total; }
    // count * 100 / total > 5 (integer division); false while the total is 0.
    BOOL IsFrequentlyUsed(UINT command) const;
    BOOL HasEnoughData() const { return TRUE; } // the minimum total is 0

    // The total (32 bits), the number of pairs (archive count), then each
    // command and its count (32 bits each), in command order. A load replaces
    // the counts.
    void Serialize(CUIFArchive& ar) override;

    // A command never counted (and never hidden for being rare).
    static bool IsUncountedCommand(UINT command);

private:
    std::map<UINT, UINT> counts;
    UINT total = 0;
};

// The process's counter.
CUIFCommandUsageCounter& GetCommandUsageCounter();
