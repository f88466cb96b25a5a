#include "platform/registry/RegistryStore.h"

#include "platform/core/Paths.h"
#include "platform/log/Log.h"
#include "platform/registry/RegistryFile.h"
#include "platform/registry/RegistryTree.h"

#include <QFile>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <functional>

namespace qfu {

using reg::Key;
using reg::Value;

// A store's roots and open keys, named so the store's private part (a class
// of the store's) may hold them.
namespace registrystore {

struct Hive {
    QString rootName;
    QString path;
    Key root;
    reg::FileStamp stamp;
    bool loaded = false;
    // The file could not be read; it is copied aside before the first write
    // replaces it, so nothing the user had is destroyed silently.
    bool unreadable = false;
};

struct Handle {
    int hive = 0;
    QStringList path; // from the root, in the keys' own case
    REGSAM access = 0;
};

} // namespace registrystore

using registrystore::Handle;
using registrystore::Hive;

namespace {

// How long a change waits for another process that is writing the same root.
const int kLockWaitMs = 10000;

// Handles are unique across all stores, so a handle given to the wrong store is
// refused instead of naming some other key.
std::atomic<std::uintptr_t> nextHandle{0x1000};

int rootIndex(HKEY key)
{
    if (key == HKEY_CURRENT_USER)
        return 0;
    if (key == HKEY_LOCAL_MACHINE)
        return 1;
    return -1;
}

void appendPath(QStringList* path, const Key& start, const QStringList& parts)
{
    const Key* at = &start;
    for (const QString& part : parts) {
        at = at->findSubKey(part);
        path->append(at->name);
    }
}

} // namespace

struct RegistryStore::Private {
    QString folder;
    QMutex mutex;
    Hive hives[2];
    QHash<std::uintptr_t, Handle> handles;

    // Re-reads a root whose file is new, replaced or gone since the last read.
    void refresh(Hive& h)
    {
        const reg::FileStamp now = reg::stampOf(h.path);
        if (h.loaded && now == h.stamp)
            return;
        QString error;
        h.unreadable = !reg::readTreeFile(h.path, &h.root, &error);
        if (h.unreadable)
            LogError("Settings store \"%s\" cannot be read (%s); it is treated as empty.", qUtf8Printable(h.path),
                     qUtf8Printable(error));
        h.stamp = now;
        h.loaded = true;
    }

    LONG resolve(HKEY key, Handle* out)
    {
        const int root = rootIndex(key);
        if (root >= 0) {
            *out = Handle{root, {}, KEY_ALL_ACCESS};
            return ERROR_SUCCESS;
        }
        auto it = handles.constFind(reinterpret_cast<std::uintptr_t>(key));
        if (it == handles.constEnd())
            return ERROR_INVALID_HANDLE;
        *out = *it;
        return ERROR_SUCCESS;
    }

    // Resolves a handle to its key in a freshly read tree.
    LONG keyOf(HKEY key, REGSAM needed, Handle* handle, const Key** found)
    {
        const LONG rc = resolve(key, handle);
        if (rc != ERROR_SUCCESS)
            return rc;
        if ((handle->access & needed) != needed)
            return ERROR_ACCESS_DENIED;
        Hive& h = hives[handle->hive];
        refresh(h);
        *found = reg::walk(h.root, handle->path);
        return *found ? ERROR_SUCCESS : ERROR_KEY_DELETED;
    }

    // Runs a read of the key behind a handle that has the needed rights.
    template <class Read>
    LONG readKey(HKEY key, REGSAM needed, Read read)
    {
        QMutexLocker locker(&mutex);
        Handle handle;
        const Key* k = nullptr;
        const LONG rc = keyOf(key, needed, &handle, &k);
        return rc == ERROR_SUCCESS ? read(*k, handle) : rc;
    }

    HKEY addHandle(int hive, const QStringList& path, REGSAM access)
    {
        const std::uintptr_t id = nextHandle.fetch_add(4);
        handles.insert(id, Handle{hive, path, access});
        return reinterpret_cast<HKEY>(id);
    }

    // Opens subKey below key when it exists; ERROR_FILE_NOT_FOUND when it does
    // not, with *parent and *parts telling where it would be.
    LONG openExisting(HKEY key, const QString& subKey, REGSAM access, HKEY* result, Handle* parent, QStringList* parts)
    {
        if (!reg::splitKeyPath(subKey, parts))
            return ERROR_BAD_PATHNAME;
        const Key* start = nullptr;
        const LONG rc = keyOf(key, 0, parent, &start);
        if (rc != ERROR_SUCCESS)
            return rc;
        if (!reg::walk(*start, *parts))
            return ERROR_FILE_NOT_FOUND;
        QStringList path = parent->path;
        appendPath(&path, *start, *parts);
        *result = addHandle(parent->hive, path, access);
        return ERROR_SUCCESS;
    }

    // Runs one change of a root: under the cross-process lock, on the newest
    // file contents, then writes the file. change() returns the result and sets
    // *changed when it altered the tree; a failed change or write leaves the
    // tree as it was.
    LONG modify(int hive, const std::function<LONG(Key& root, bool* changed)>& change)
    {
        Hive& h = hives[hive];
        makePath(folder);
        QLockFile lock(h.path + QStringLiteral(".lock"));
        if (!lock.tryLock(kLockWaitMs)) {
            LogError("Settings store \"%s\" is locked by another process.", qUtf8Printable(h.path));
            return ERROR_LOCK_VIOLATION;
        }
        refresh(h);
        const Key before = h.root;
        bool changed = false;
        const LONG rc = change(h.root, &changed);
        if (rc != ERROR_SUCCESS || !changed) {
            h.root = before;
            return rc;
        }
        if (h.unreadable) {
            const QString aside = h.path + QStringLiteral(".unreadable");
            QFile::remove(aside);
            QFile::copy(h.path, aside);
        }
        QString error;
        if (!reg::writeTreeFile(h.path, h.rootName, h.root, &error)) {
            LogError("Settings store \"%s\" cannot be written (%s).", qUtf8Printable(h.path), qUtf8Printable(error));
            h.root = before;
            return ERROR_WRITE_FAULT;
        }
        h.unreadable = false;
        h.stamp = reg::stampOf(h.path);
        return ERROR_SUCCESS;
    }
};

RegistryStore::RegistryStore(const QString& folder) : d(std::make_unique<Private>())
{
    d->folder = folder;
    d->hives[0].rootName = QStringLiteral("HKEY_CURRENT_USER");
    d->hives[0].path = joinPath(folder, QStringLiteral("registry-current-user.json"));
    d->hives[1].rootName = QStringLiteral("HKEY_LOCAL_MACHINE");
    d->hives[1].path = joinPath(folder, QStringLiteral("registry-local-machine.json"));
}

RegistryStore::~RegistryStore() = default;

RegistryStore& RegistryStore::defaultStore()
{
    static RegistryStore store(configDir());
    return store;
}

QString RegistryStore::folder() const
{
    return d->folder;
}

QString RegistryStore::filePath(HKEY root) const
{
    const int i = rootIndex(root);
    return i < 0 ? QString() : d->hives[i].path;
}

LONG RegistryStore::openKey(HKEY key, const QString& subKey, REGSAM samDesired, HKEY* result)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    QMutexLocker locker(&d->mutex);
    Handle parent;
    QStringList parts;
    return d->openExisting(key, subKey, samDesired, result, &parent, &parts);
}

LONG RegistryStore::createKey(HKEY key, const QString& subKey, REGSAM samDesired, HKEY* result, DWORD* disposition)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    QMutexLocker locker(&d->mutex);
    Handle parent;
    QStringList parts;
    LONG rc = d->openExisting(key, subKey, samDesired, result, &parent, &parts);
    if (rc != ERROR_FILE_NOT_FOUND) {
        // Opening what exists changes nothing and writes nothing.
        if (rc == ERROR_SUCCESS && disposition)
            *disposition = REG_OPENED_EXISTING_KEY;
        return rc;
    }
    if (!(parent.access & KEY_CREATE_SUB_KEY))
        return ERROR_ACCESS_DENIED;
    QStringList path;
    bool created = false;
    rc = d->modify(parent.hive, [&](Key& root, bool* changed) {
        Key* at = reg::walk(root, parent.path);
        if (!at)
            return LONG(ERROR_KEY_DELETED);
        path = parent.path;
        for (const QString& part : parts) {
            Key* next = at->findSubKey(part);
            if (!next) {
                next = &at->addSubKey(part);
                *changed = true;
            }
            path.append(next->name);
            at = next;
        }
        created = *changed;
        return LONG(ERROR_SUCCESS);
    });
    if (rc != ERROR_SUCCESS)
        return rc;
    *result = d->addHandle(parent.hive, path, samDesired);
    if (disposition)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
}

LONG RegistryStore::closeKey(HKEY key)
{
    if (rootIndex(key) >= 0)
        return ERROR_SUCCESS;
    QMutexLocker locker(&d->mutex);
    return d->handles.remove(reinterpret_cast<std::uintptr_t>(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegistryStore::queryValue(HKEY key, const QString& name, DWORD* type, BYTE* data, DWORD* cbData)
{
    if (data && !cbData)
        return ERROR_INVALID_PARAMETER;
    return d->readKey(key, KEY_QUERY_VALUE, [&](const Key& k, const Handle&) {
        const Value* v = k.findValue(name);
        if (!v)
            return LONG(ERROR_FILE_NOT_FOUND);
        if (type)
            *type = v->type;
        const DWORD size = DWORD(v->data.size());
        if (data) {
            if (*cbData < size) {
                *cbData = size;
                return LONG(ERROR_MORE_DATA);
            }
            std::copy(v->data.cbegin(), v->data.cend(), reinterpret_cast<char*>(data));
        }
        if (cbData)
            *cbData = size;
        return LONG(ERROR_SUCCESS);
    });
}

LONG RegistryStore::setValue(HKEY key, const QString& name, DWORD type, const BYTE* data, DWORD cbData)
{
    if (!data && cbData)
        return ERROR_INVALID_PARAMETER;
    QMutexLocker locker(&d->mutex);
    Handle handle;
    const LONG rc = d->resolve(key, &handle);
    if (rc != ERROR_SUCCESS)
        return rc;
    if (!(handle.access & KEY_SET_VALUE))
        return ERROR_ACCESS_DENIED;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(cbData));
    return d->modify(handle.hive, [&](Key& root, bool* changed) {
        Key* k = reg::walk(root, handle.path);
        if (!k)
            return LONG(ERROR_KEY_DELETED);
        Value* v = k->findValue(name);
        if (!v) {
            k->values.push_back(Value{name, type, bytes});
            *changed = true;
        } else if (v->type != type || v->data != bytes) {
            v->type = type;
            v->data = bytes;
            *changed = true;
        }
        return LONG(ERROR_SUCCESS);
    });
}

LONG RegistryStore::deleteValue(HKEY key, const QString& name)
{
    return d->readKey(key, KEY_SET_VALUE, [&](const Key& k, const Handle& handle) {
        if (!k.findValue(name))
            return LONG(ERROR_FILE_NOT_FOUND);
        return d->modify(handle.hive, [&](Key& root, bool* changed) {
            Key* at = reg::walk(root, handle.path);
            if (!at)
                return LONG(ERROR_KEY_DELETED);
            *changed = at->removeValue(name);
            return *changed ? LONG(ERROR_SUCCESS) : LONG(ERROR_FILE_NOT_FOUND);
        });
    });
}

LONG RegistryStore::deleteKey(HKEY key, const QString& subKey)
{
    QMutexLocker locker(&d->mutex);
    QStringList parts;
    if (subKey.isEmpty() || !reg::splitKeyPath(subKey, &parts))
        return ERROR_BAD_PATHNAME;
    Handle parent;
    const Key* start = nullptr;
    const LONG rc = d->keyOf(key, 0, &parent, &start);
    if (rc != ERROR_SUCCESS)
        return rc;
    const Key* target = reg::walk(*start, parts);
    if (!target)
        return ERROR_FILE_NOT_FOUND;
    if (!target->subKeys.empty())
        return ERROR_ACCESS_DENIED;
    const QString leaf = parts.takeLast();
    return d->modify(parent.hive, [&](Key& root, bool* changed) {
        Key* at = reg::walk(root, parent.path);
        at = at ? reg::walk(*at, parts) : nullptr;
        const Key* victim = at ? at->findSubKey(leaf) : nullptr;
        if (!victim)
            return LONG(ERROR_FILE_NOT_FOUND);
        if (!victim->subKeys.empty())
            return LONG(ERROR_ACCESS_DENIED);
        *changed = at->removeSubKey(leaf);
        return LONG(ERROR_SUCCESS);
    });
}

namespace {

LONG giveName(const QString& found, QString* name, DWORD* cchName)
{
    if (cchName) {
        if (DWORD(found.size()) >= *cchName) {
            *cchName = DWORD(found.size());
            return ERROR_MORE_DATA;
        }
        *cchName = DWORD(found.size());
    }
    if (name)
        *name = found;
    return ERROR_SUCCESS;
}

} // namespace

LONG RegistryStore::enumKey(HKEY key, DWORD index, QString* name, DWORD* cchName)
{
    return d->readKey(key, KEY_ENUMERATE_SUB_KEYS, [&](const Key& k, const Handle&) {
        if (index >= k.subKeys.size())
            return LONG(ERROR_NO_MORE_ITEMS);
        return giveName(k.subKeys[index].name, name, cchName);
    });
}

LONG RegistryStore::enumValue(HKEY key, DWORD index, QString* name, DWORD* cchName, DWORD* type, DWORD* cbData)
{
    return d->readKey(key, KEY_QUERY_VALUE, [&](const Key& k, const Handle&) {
        if (index >= k.values.size())
            return LONG(ERROR_NO_MORE_ITEMS);
        const Value& v = k.values[index];
        const LONG named = giveName(v.name, name, cchName);
        if (named != ERROR_SUCCESS)
            return named;
        if (type)
            *type = v.type;
        if (cbData)
            *cbData = DWORD(v.data.size());
        return LONG(ERROR_SUCCESS);
    });
}

LONG RegistryStore::queryInfoKey(HKEY key, DWORD* subKeys, DWORD* maxSubKeyLen, DWORD* values,
                                 DWORD* maxValueNameLen, DWORD* maxValueLen)
{
    return d->readKey(key, KEY_QUERY_VALUE, [&](const Key& k, const Handle&) {
        DWORD longestKey = 0, longestName = 0, longestData = 0;
        for (const Key& sub : k.subKeys)
            longestKey = std::max(longestKey, DWORD(sub.name.size()));
        for (const Value& v : k.values) {
            longestName = std::max(longestName, DWORD(v.name.size()));
            longestData = std::max(longestData, DWORD(v.data.size()));
        }
        for (auto [out, v] : {std::pair{subKeys, DWORD(k.subKeys.size())}, std::pair{maxSubKeyLen, longestKey},
                              std::pair{values, DWORD(k.values.size())}, std::pair{maxValueNameLen, longestName},
                              std::pair{maxValueLen, longestData}})
            if (out)
                *out = v;
        return LONG(ERROR_SUCCESS);
    });
}

} // namespace qfu
