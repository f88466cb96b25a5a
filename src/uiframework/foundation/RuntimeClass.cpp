#include "uiframework/foundation/RuntimeClass.h"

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
