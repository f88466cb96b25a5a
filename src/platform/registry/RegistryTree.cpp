#include "registry/RegistryTree.h"

#include <algorithm>

namespace qfu::reg {

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

Value* Key::findValue(const QString& valueName)
{
    for (Value& v : values)
        if (sameName(v.name, valueName))
            return &v;
    return nullptr;
}

const Value* Key::findValue(const QString& valueName) const
{
    return const_cast<Key*>(this)->findValue(valueName);
}

Key* Key::findSubKey(const QString& keyName)
{
    for (Key& k : subKeys)
        if (sameName(k.name, keyName))
            return &k;
    return nullptr;
}

const Key* Key::findSubKey(const QString& keyName) const
{
    return const_cast<Key*>(this)->findSubKey(keyName);
}

Key& Key::addSubKey(const QString& keyName)
{
    auto at = std::lower_bound(subKeys.begin(), subKeys.end(), keyName, [](const Key& k, const QString& n) {
        return k.name.compare(n, Qt::CaseInsensitive) < 0;
    });
    Key added;
    added.name = keyName;
    return *subKeys.insert(at, std::move(added));
}

bool Key::removeSubKey(const QString& keyName)
{
    auto it = std::find_if(subKeys.begin(), subKeys.end(), [&](const Key& k) { return sameName(k.name, keyName); });
    if (it == subKeys.end())
        return false;
    subKeys.erase(it);
    return true;
}

bool Key::removeValue(const QString& valueName)
{
    auto it = std::find_if(values.begin(), values.end(), [&](const Value& v) { return sameName(v.name, valueName); });
    if (it == values.end())
        return false;
    values.erase(it);
    return true;
}

bool splitKeyPath(const QString& path, QStringList* parts)
{
    parts->clear();
    if (path.isEmpty())
        return true;
    const QStringList split = path.split(QLatin1Char('\\'));
    for (const QString& part : split)
        if (part.isEmpty())
            return false;
    *parts = split;
    return true;
}

Key* walk(Key& key, const QStringList& parts)
{
    Key* at = &key;
    for (const QString& part : parts) {
        at = at->findSubKey(part);
        if (!at)
            return nullptr;
    }
    return at;
}

const Key* walk(const Key& key, const QStringList& parts)
{
    return walk(const_cast<Key&>(key), parts);
}

} // namespace qfu::reg
