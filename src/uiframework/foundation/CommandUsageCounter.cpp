#include "uiframework/foundation/CommandUsageCounter.h"

#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/Archive.h"
#include "uiframework/foundation/UserTools.h"

#include <limits>

namespace {
constexpr UINT kMaxUses = std::numeric_limits<UINT>::max();

UINT SaturatingIncrement(UINT v)
{
    return v == kMaxUses ? v : v + 1;
}
} // namespace

bool CUIFCommandUsageCounter::IsUncountedCommand(UINT command)
{
    if (command == 0 || command == UINT(-1))
        return true;
    if ((command >= 0xE110 && command <= 0xE11F) || (command >= 0xF000 && command <= 0xF1EF)
        || (command >= 0xE210 && command <= 0xE21F) || int(command) > 0xFEFF)
        return true;
    const CUIFUserToolsManager* tools = GetUserToolsManager();
    return tools && tools->placeholderCommand != 0 && command == tools->placeholderCommand;
}

void CUIFCommandUsageCounter::AddCommand(UINT command)
{
    const CUIFToolbarOptions& options = GetToolbarOptions();
    if (options.customizeMode || IsUncountedCommand(command) || options.basicCommands.contains(command))
        return;
    UINT& count = counts[command];
    count = SaturatingIncrement(count);
    total = SaturatingIncrement(total);
}

void CUIFCommandUsageCounter::Reset()
{
    counts.clear();
    total = 0;
}

UINT CUIFCommandUsageCounter::GetCount(UINT command) const
{
    const auto it = counts.find(command);
    return it == counts.end() ? 0 : it->second;
}

BOOL CUIFCommandUsageCounter::IsFrequentlyUsed(UINT command) const
{
    if (total == 0)
        return FALSE;
    return std::uint64_t(GetCount(command)) * 100 / total > kFrequentPercent;
}

void CUIFCommandUsageCounter::Serialize(CUIFArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteDword(total);
        ar.WriteCount(DWORD(counts.size()));
        for (const auto& [command, count] : counts) {
            ar.WriteDword(command);
            ar.WriteDword(count);
        }
        return;
    }
    const DWORD storedTotal = ar.ReadDword();
    const DWORD n = ar.ReadCount(8);
    std::map<UINT, UINT> read;
    for (DWORD i = 0; i < n; ++i) {
        const UINT command = ar.ReadDword();
        read[command] = ar.ReadDword();
    }
    counts = std::move(read);
    total = storedTotal;
}

CUIFCommandUsageCounter& GetCommandUsageCounter()
{
    static CUIFCommandUsageCounter counter;
    return counter;
}
