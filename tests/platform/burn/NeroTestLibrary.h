#pragma once
// The fake NeroAPI libraries of the tests (tests/platform/burn/fakenero): the
// settings store is pointed at one of them, and the test holds the library
// open itself so that its state lives across loads and can be set before one.

#include "fakenero/FakeNeroState.h"

#include "platform/burn/NeroApi.h"

#include "platform/registry/RegistryStore.h"

#include <QString>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace qfu::test {

inline QString fakeNeroFolder(const char* variant)
{
    return QStringLiteral(QFU_FAKE_NERO_DIR "/") + QLatin1String(variant);
}

inline void setRegistryString(const char* keyPath, const char* name, const QString& value)
{
    auto& store = RegistryStore::defaultStore();
    HKEY key = nullptr;
    ASSERT_EQ(store.createKey(HKEY_LOCAL_MACHINE, QString::fromLatin1(keyPath), KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    const QByteArray data = value.toUtf8() + '\0';
    store.setValue(key, QString::fromLatin1(name), REG_SZ, reinterpret_cast<const BYTE*>(data.constData()),
                   DWORD(data.size()));
    store.closeKey(key);
}

inline QString registryString(const char* keyPath, const char* name)
{
    auto& store = RegistryStore::defaultStore();
    HKEY key = nullptr;
    if (store.openKey(HKEY_LOCAL_MACHINE, QString::fromLatin1(keyPath), KEY_READ, &key) != ERROR_SUCCESS)
        return {};
    char buffer[512] = {};
    DWORD size = sizeof buffer - 1;
    const LONG rc = store.queryValue(key, QString::fromLatin1(name), nullptr, reinterpret_cast<BYTE*>(buffer), &size);
    store.closeKey(key);
    return rc == ERROR_SUCCESS ? QString::fromUtf8(buffer) : QString();
}

constexpr const char* kNeroSharedKey = "SOFTWARE\\ahead\\Shared";
constexpr const char* kNeroAppPathsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Nero.exe";

inline void forgetNeroFolders()
{
    auto& store = RegistryStore::defaultStore();
    HKEY key = nullptr;
    if (store.openKey(HKEY_LOCAL_MACHINE, QString::fromLatin1(kNeroSharedKey), KEY_ALL_ACCESS, &key) ==
        ERROR_SUCCESS) {
        store.deleteValue(key, QStringLiteral("NeroAPI"));
        store.closeKey(key);
    }
    if (store.openKey(HKEY_LOCAL_MACHINE, QString::fromLatin1(kNeroAppPathsKey), KEY_ALL_ACCESS, &key) ==
        ERROR_SUCCESS) {
        store.deleteValue(key, QStringLiteral("Path"));
        store.closeKey(key);
    }
}

// Holds a fake library open and gives its state, reset to the defaults.
inline FakeNero* holdFakeNero(const char* variant)
{
    const QByteArray path = (fakeNeroFolder(variant) + QLatin1String("/") + QLatin1String(kNeroLibraryName)).toUtf8();
    void* handle = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    auto state = reinterpret_cast<FakeNeroStateFn>(dlsym(handle, "FakeNeroState"))();
    *state = FakeNero{};
    return state;
}

} // namespace qfu::test
