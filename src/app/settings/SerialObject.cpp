#include "app/settings/SerialObject.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace {

struct ClassTable {
    QMutex mutex;
    QHash<QString, CSerialClassRegistry::Factory> factories;
};

// Built on first use, so registrations from static initialisers of any
// translation unit find it ready.
ClassTable& table()
{
    static ClassTable t;
    return t;
}

} // namespace

void CSerialObject::Serialize(CArchive&) {}

bool CSerialClassRegistry::Register(const QString& name, Factory factory)
{
    if (name.isEmpty() || !factory)
        return false;
    ClassTable& t = table();
    QMutexLocker locker(&t.mutex);
    if (t.factories.contains(name))
        return false;
    t.factories.insert(name, std::move(factory));
    return true;
}

std::unique_ptr<CSerialObject> CSerialClassRegistry::Create(const QString& name)
{
    Factory factory;
    {
        ClassTable& t = table();
        QMutexLocker locker(&t.mutex);
        factory = t.factories.value(name);
    }
    return factory ? factory() : nullptr;
}

bool CSerialClassRegistry::IsRegistered(const QString& name)
{
    ClassTable& t = table();
    QMutexLocker locker(&t.mutex);
    return t.factories.contains(name);
}
