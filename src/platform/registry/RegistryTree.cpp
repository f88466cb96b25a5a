#include "platform/registry/RegistryTree.h"

#include <algorithm>

namespace qfu::reg {

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

namespace {

template <class Item>
Item* findNamed(std::vector<Item>& items, const QString& name)
{
    auto it = std::find_if(items.begin(), items.end(), [&](const Item& i) { return sameName(i.name, name); });
    return it == items.end() ? nullptr : &*it;
}

template <class Item>
bool removeNamed(std::vector<Item>& items, const QString& name)
{
    Item* found = findNamed(items, name);
    if (!found)
        return false;
    items.erase(items.begin() + (found - items.data()));
    return true;
}

} // namespace

Value* Key::findValue(const QString& valueName)
{
    return findNamed(values, valueName);
}

const Value* Key::findValue(const QString& valueName) const
{
    return const_cast<Key*>(this)->findValue(valueName);
}

Key* Key::findSubKey(const QString& keyName)
{
    return findNamed(subKeys, keyName);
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
    return removeNamed(subKeys, keyName);
}

bool Key::removeValue(const QString& valueName)
{
    return removeNamed(values, valueName);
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
