#pragma once
// The in-memory form of one root of the settings store: a tree of keys, each
// holding typed values and sub-keys. Names compare without regard to case, as
// the program's settings code expects ("General" and "general" are one key),
// but keep the case they were first given with.

#include "platform/registry/RegTypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace qfu::reg {

// True when a and b name the same key or value.
bool sameName(const QString& a, const QString& b);

struct Value {
    QString name;
    DWORD type = REG_NONE;
    QByteArray data; // exactly the bytes written, terminating zeros included
};

struct Key {
    QString name;
    std::vector<Value> values; // in the order they were first written
    std::vector<Key> subKeys;  // sorted by name without case, like an enumeration shows them

    Value* findValue(const QString& valueName);
    const Value* findValue(const QString& valueName) const;
    Key* findSubKey(const QString& keyName);
    const Key* findSubKey(const QString& keyName) const;
    // Adds an empty sub-key at its sorted place and returns it.
    Key& addSubKey(const QString& keyName);
    // Removes the sub-key of that name; false when there is none.
    bool removeSubKey(const QString& keyName);
    bool removeValue(const QString& valueName);
};

// Splits a key path at its backslashes. An empty path gives no components;
// a path with an empty component ("a\\\\b", "\\a", "a\\") is refused.
bool splitKeyPath(const QString& path, QStringList* parts);

// Follows the components from key; null when one of them is missing.
Key* walk(Key& key, const QStringList& parts);
const Key* walk(const Key& key, const QStringList& parts);

} // namespace qfu::reg
