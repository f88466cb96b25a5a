#pragma once
// The settings store that stands in for the system registry: two roots
// (HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE), each a tree of keys holding typed
// values, reached through key handles with the call shapes of a registry
// (open, query, set, enumerate, close), which the settings code uses.
//
// Each root lives in one file in the store's folder (see docs/settings-store.md).
// Every change is written at once, atomically, under a lock file; every call
// first re-reads a file that another process replaced, so two instances of the
// program running side by side see each other's changes. Calls that change
// nothing never write. All calls are safe from any thread.
//
// Names of keys and values compare without regard to case and keep the case
// they were first given with. Key paths are backslash-separated ("Software\\A\\B").

#include "platform/registry/RegTypes.h"

#include <QString>

#include <memory>

namespace qfu {

class RegistryStore {
public:
    // A store over the files in folder (created on the first write).
    explicit RegistryStore(const QString& folder);
    ~RegistryStore();
    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;

    // The program's store, in the settings folder (qfu::configDir()).
    static RegistryStore& defaultStore();

    QString folder() const;
    // The file that holds a root; empty for anything but the two roots.
    QString filePath(HKEY root) const;

    // Opens an existing key below key. samDesired limits what the new handle may
    // do (KEY_READ, KEY_WRITE, KEY_ALL_ACCESS or single rights). An empty subKey
    // opens key itself again. ERROR_FILE_NOT_FOUND when the key is missing.
    LONG openKey(HKEY key, const QString& subKey, REGSAM samDesired, HKEY* result);

    // Opens a key below key, creating it and every missing parent first (this
    // needs KEY_CREATE_SUB_KEY on key). *disposition, when given, tells
    // REG_CREATED_NEW_KEY or REG_OPENED_EXISTING_KEY.
    LONG createKey(HKEY key, const QString& subKey, REGSAM samDesired, HKEY* result, DWORD* disposition = nullptr);

    // Releases a handle. Closing a root does nothing and succeeds.
    LONG closeKey(HKEY key);

    // Reads a value (needs KEY_QUERY_VALUE). With data null, *cbData receives
    // the value's size. With data given, *cbData is the buffer's size on entry
    // and the value's size on return; a buffer that is too small gives
    // ERROR_MORE_DATA with the needed size in *cbData. *type, when given,
    // receives the type the value was written with. A missing value gives
    // ERROR_FILE_NOT_FOUND and leaves *cbData as it was.
    LONG queryValue(HKEY key, const QString& name, DWORD* type, BYTE* data, DWORD* cbData);

    // Writes a value of any type with exactly the bytes given (needs KEY_SET_VALUE).
    LONG setValue(HKEY key, const QString& name, DWORD type, const BYTE* data, DWORD cbData);

    // Removes a value (needs KEY_SET_VALUE).
    LONG deleteValue(HKEY key, const QString& name);

    // Removes the key subKey below key. A key that still has sub-keys is refused
    // with ERROR_ACCESS_DENIED: callers delete a tree from its leaves.
    LONG deleteKey(HKEY key, const QString& subKey);

    // The sub-key at index, in name order (needs KEY_ENUMERATE_SUB_KEYS).
    // ERROR_NO_MORE_ITEMS past the last one. When cchName is given it is the
    // buffer's capacity in characters including a terminating zero; a longer
    // name gives ERROR_MORE_DATA. On success *cchName is the name's length.
    LONG enumKey(HKEY key, DWORD index, QString* name, DWORD* cchName);

    // The value at index, in the order values were first written (needs
    // KEY_QUERY_VALUE); the name as for enumKey, and its type and size.
    LONG enumValue(HKEY key, DWORD index, QString* name, DWORD* cchName, DWORD* type = nullptr,
                   DWORD* cbData = nullptr);

    // Counts and longest lengths of a key (needs KEY_QUERY_VALUE): number of
    // sub-keys, longest sub-key name (characters), number of values, longest
    // value name (characters), longest value data (bytes). Any may be null.
    LONG queryInfoKey(HKEY key, DWORD* subKeys, DWORD* maxSubKeyLen, DWORD* values = nullptr,
                      DWORD* maxValueNameLen = nullptr, DWORD* maxValueLen = nullptr);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace qfu
