#pragma once
// Class records of the framework's replaceable classes. A caller names a class
// (not an object) where the framework builds the object later and owns it: the
// default visual manager is chosen by class at start-up and made on the first
// drawing request. A record knows its class's name, its base class and, for a
// class that can be made on demand, how to make a default instance. A class
// that an archive stores also has a schema number and is listed by name
// (UIF_IMPLEMENT_SERIAL), so that a read can find it again.

#include "platform/core/WinTypes.h"

class CUIFArchive;
class CUIFObject;

struct CUIFRuntimeClass {
    const char* m_lpszClassName;
    const CUIFRuntimeClass* m_pBaseClass; // null for the root
    CUIFObject* (*m_pfnCreateObject)();   // null: the class cannot be made on demand
    UINT m_wSchema = 0xFFFF;               // 0xFFFF: not stored by archives

    // The serialisable class listed under the name (exact comparison); null when
    // none is. Only classes of UIF_IMPLEMENT_SERIAL are listed.
    static const CUIFRuntimeClass* FromName(const char* name);

    // A new default instance owned by the caller; null when the class cannot
    // be made on demand.
    CUIFObject* CreateObject() const;
    // TRUE when this class is base or derives from it (a class derives from itself).
    BOOL IsDerivedFrom(const CUIFRuntimeClass* base) const;
};

// Root of the classes that carry a record.
class CUIFObject {
public:
    static const CUIFRuntimeClass classCUIFObject;

    virtual ~CUIFObject() = default;
    virtual const CUIFRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CUIFRuntimeClass* cls) const;
    // Writes or reads the object's own data (ar.IsStoring() tells which); the
    // root has none. A read that meets bad data throws CUIFArchiveException.
    virtual void Serialize(CUIFArchive& ar);
};

// Lists a serialisable class by name; UIF_IMPLEMENT_SERIAL makes one per class.
struct CUIFClassListing {
    explicit CUIFClassListing(const CUIFRuntimeClass* cls);
};

#define UIF_RUNTIME_CLASS(cls) (&cls::class##cls)

// In the class body: the record, the accessor and the factory of a default instance.
#define UIF_DECLARE_DYNCREATE(cls)                                                  \
public:                                                                             \
    static const CUIFRuntimeClass class##cls;                                       \
    const CUIFRuntimeClass* GetRuntimeClass() const override { return &class##cls; } \
    static CUIFObject* CreateObject();

// In one source file. The record is constant-initialised (addresses only), so
// it is valid before any static constructor runs.
#define UIF_IMPLEMENT_DYNCREATE(cls, base)                                           \
    CUIFObject* cls::CreateObject() { return new cls; }                              \
    const CUIFRuntimeClass cls::class##cls{#cls, UIF_RUNTIME_CLASS(base), &cls::CreateObject};

// A class with a record that cannot be made on demand (only tested with IsKindOf).
#define UIF_DECLARE_DYNAMIC(cls)                                                    \
public:                                                                             \
    static const CUIFRuntimeClass class##cls;                                       \
    const CUIFRuntimeClass* GetRuntimeClass() const override { return &class##cls; }

#define UIF_IMPLEMENT_DYNAMIC(cls, base) \
    const CUIFRuntimeClass cls::class##cls{#cls, UIF_RUNTIME_CLASS(base), nullptr};

// A class that archives store with its class record: dynamically creatable,
// with a schema number, listed by name for reads.
#define UIF_DECLARE_SERIAL(cls) UIF_DECLARE_DYNCREATE(cls)

// The schema is the version of the class's stored data.
#define UIF_IMPLEMENT_SERIAL(cls, base, schema)                                            \
    CUIFObject* cls::CreateObject() { return new cls; }                                    \
    const CUIFRuntimeClass cls::class##cls{#cls, UIF_RUNTIME_CLASS(base), &cls::CreateObject, \
                                           schema};                                        \
    static const CUIFClassListing listing##cls(&cls::class##cls);
