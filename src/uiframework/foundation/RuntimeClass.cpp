#include "uiframework/foundation/RuntimeClass.h"

#include <cstring>
#include <vector>

namespace {
// Filled by static initialisers before main, read afterwards: no lock needed.
std::vector<const CUIFRuntimeClass*>& Listed()
{
    static std::vector<const CUIFRuntimeClass*> classes;
    return classes;
}
} // namespace

CUIFClassListing::CUIFClassListing(const CUIFRuntimeClass* cls)
{
    Listed().push_back(cls);
}

const CUIFRuntimeClass* CUIFRuntimeClass::FromName(const char* name)
{
    if (!name)
        return nullptr;
    for (const CUIFRuntimeClass* c : Listed())
        if (std::strcmp(c->m_lpszClassName, name) == 0)
            return c;
    return nullptr;
}

const CUIFRuntimeClass CUIFObject::classCUIFObject{"CUIFObject", nullptr, nullptr};

CUIFObject* CUIFRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CUIFRuntimeClass::IsDerivedFrom(const CUIFRuntimeClass* base) const
{
    if (!base)
        return FALSE;
    for (const CUIFRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == base)
            return TRUE;
    return FALSE;
}

const CUIFRuntimeClass* CUIFObject::GetRuntimeClass() const
{
    return &classCUIFObject;
}

BOOL CUIFObject::IsKindOf(const CUIFRuntimeClass* cls) const
{
    return GetRuntimeClass()->IsDerivedFrom(cls);
}

void CUIFObject::Serialize(CUIFArchive&) {}
