#include "uiframework/foundation/CommandRouting.h"

#include "uiframework/foundation/MenuModel.h"

void CUIFCommandTarget::OnCommandRange(UINT first, UINT last, std::function<void(UINT)> handler)
{
    ranges.append({first, last, std::move(handler)});
}

bool CUIFCommandTarget::Handles(UINT id) const
{
    if (handlers.count(id))
        return true;
    for (const Range& r : ranges)
        if (id >= r.first && id <= r.last)
            return true;
    return false;
}

bool CUIFCommandTarget::Execute(UINT id) const
{
    if (const auto it = handlers.find(id); it != handlers.end()) {
        it->second();
        return true;
    }
    for (const Range& r : ranges)
        if (id >= r.first && id <= r.last) {
            r.handler(id);
            return true;
        }
    return false;
}

bool CUIFCommandTarget::Update(CUIFCommandState& state) const
{
    const auto it = updates.find(state.id);
    if (it == updates.end())
        return false;
    it->second(state);
    return true;
}

bool CUIFCommandRouter::Execute(UINT id) const
{
    // The state is asked first: a disabled command does not run.
    if (!QueryState(id).enabled)
        return false;
    for (const CUIFCommandTarget* t : chain)
        if (t && t->Execute(id))
            return true;
    return false;
}

CUIFCommandState CUIFCommandRouter::QueryState(UINT id) const
{
    CUIFCommandState state;
    state.id = id;
    for (const CUIFCommandTarget* t : chain)
        if (t && t->Update(state))
            return state;
    bool handled = false;
    for (const CUIFCommandTarget* t : chain)
        handled = handled || (t && t->Handles(id));
    state.enabled = handled || !disableUnhandled;
    return state;
}

void CUIFCommandRouter::UpdateMenu(CUIFMenu& menu) const
{
    for (CUIFMenuItem& item : menu.items) {
        if (item.subMenu) {
            UpdateMenu(*item.subMenu);
            continue;
        }
        if (item.IsSeparator())
            continue;
        const CUIFCommandState state = QueryState(item.id);
        item.SetFlag(CUIFMenuItem::Disabled, !state.enabled);
        item.SetFlag(CUIFMenuItem::Checked, state.checked);
        item.SetFlag(CUIFMenuItem::Radio, state.radio);
        if (state.text)
            item.text = *state.text;
    }
}
