#include "uiframework/foundation/TearOffIdPool.h"

#include "uiframework/foundation/MenuModel.h"

namespace {
constexpr QChar kTagMark(1);
}

UINT ParseTearOffTag(QString& text)
{
    if (text.isEmpty() || text.front() != kTagMark)
        return 0;
    qsizetype end = 1;
    while (end < text.size() && text[end].isDigit())
        ++end;
    const UINT id = text.mid(1, end - 1).toUInt();
    const qsizetype last = text.lastIndexOf(kTagMark);
    text = text.mid(last + 1);
    return id;
}

void BuildTearOffTag(UINT id, QString& text)
{
    text = kTagMark + QString::number(id) + kTagMark + text;
}

CUIFTearOffIdPool::CUIFTearOffIdPool(UINT first, UINT last)
    : firstId(first), lastId(last),
      counts(first != 0 && last != 0 && last >= first ? size_t(last - first) + 1 : 0, 0)
{
}

UINT CUIFTearOffIdPool::GetFreeId()
{
    for (size_t i = 0; i < counts.size(); ++i)
        if (counts[i] == 0) {
            counts[i] = 1;
            return firstId + UINT(i);
        }
    return 0;
}

void CUIFTearOffIdPool::SetInUse(UINT id, BOOL inUse)
{
    if (!InRange(id) || counts.empty())
        return;
    int& count = counts[id - firstId];
    count = inUse ? count + 1 : std::max(count - 1, 0);
}

int CUIFTearOffIdPool::UseCount(UINT id) const
{
    return InRange(id) && !counts.empty() ? counts[id - firstId] : 0;
}

void CUIFTearOffIdPool::Reset(const CUIFMenu* menu)
{
    if (!menu) {
        std::fill(counts.begin(), counts.end(), 0);
        return;
    }
    for (const CUIFMenuItem& item : menu->items) {
        QString text = item.text;
        const UINT id = ParseTearOffTag(text);
        if (InRange(id) && !counts.empty())
            counts[id - firstId] = 0;
        if (item.subMenu)
            Reset(item.subMenu.get());
    }
}

void CUIFTearOffIdPool::SetupTearOffMenus(CUIFMenu& menu)
{
    Setup(menu);
}

bool CUIFTearOffIdPool::Setup(CUIFMenu& menu)
{
    for (CUIFMenuItem& item : menu.items) {
        if (!item.subMenu)
            continue;
        if (item.flags & CUIFMenuItem::MenuBarBreak) {
            QString visible = item.text;
            if (ParseTearOffTag(visible) == 0) {
                const UINT id = GetFreeId();
                if (id == 0)
                    return false; // out of ids: the walk stops here
                BuildTearOffTag(id, item.text);
            }
        }
        if (!Setup(*item.subMenu))
            return false;
    }
    return true;
}
