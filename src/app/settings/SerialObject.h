#pragma once
// Objects that can write themselves into an archive and be re-created from the
// name of their class. A setting stored "by pointer" carries its class name, so
// reading it back makes an object of the class that was written; the classes
// that can be made that way are listed in a small process-wide class registry.

#include "platform/core/WinTypes.h"

#include <QString>

#include <functional>
#include <list>
#include <memory>
#include <vector>

class CArchive;

class CSerialObject {
public:
    virtual ~CSerialObject() = default;
    // The name the object is stored and re-created by.
    virtual QString GetRuntimeClassName() const = 0;
    // The layout version stored with the class name; a stored object whose
    // version differs from its class's is refused when read.
    virtual UINT GetSchema() const { return 1; }
    // Writes the object when ar is storing, reads it when ar is loading. The
    // base has nothing to store.
    virtual void Serialize(CArchive& ar);
};

// An owning list of objects, stored as a count followed by each object with
// its class.
using CSerialObjectList = std::vector<std::unique_ptr<CSerialObject>>;

// A list of strings kept apart from QStringList (the string array) so the two
// stored containers stay distinct overloads; both have the same stored layout.
using CStringList = std::list<QString>;

class CSerialClassRegistry {
public:
    using Factory = std::function<std::unique_ptr<CSerialObject>()>;
    // Makes name creatable. False when the name is empty or already taken by
    // another factory.
    static bool Register(const QString& name, Factory factory);
    // A new object of the named class, or null when no such class is known.
    static std::unique_ptr<CSerialObject> Create(const QString& name);
    static bool IsRegistered(const QString& name);
};

// Registers T under name when the program starts. Place one of these in the
// .cpp that defines T's members, so the linker keeps it together with the class.
template <class T>
struct CSerialClassRegistration {
    explicit CSerialClassRegistration(const char* name)
    {
        CSerialClassRegistry::Register(QString::fromLatin1(name), [] { return std::make_unique<T>(); });
    }
};
