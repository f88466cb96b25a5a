// Finding and loading NeroAPI (LoadNeroApi, UnloadNeroApi) and resolving its
// entries by name. See NeroApi.h.

#include "platform/burn/NeroApi.h"
#include "platform/burn/NeroApiEntries.h"

#include "platform/log/Log.h"
#include "platform/registry/RegistryStore.h"

#include <QByteArray>

#include <dlfcn.h>

namespace {

void* g_module = nullptr;
// The folder as read from the store (at most 255 bytes, as stored).
QByteArray g_folder;

constexpr const char* kSharedKey = "SOFTWARE\\ahead\\Shared";
constexpr const char* kAppPathsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Nero.exe";
// A folder of this length or longer is not used for loading.
constexpr int kMaxFolder = 243;

// Reads a REG_SZ of at most 255 bytes; false when the key or value is missing.
bool readFolder(const char* keyPath, const char* name, QByteArray* out)
{
    auto& store = qfu::RegistryStore::defaultStore();
    HKEY key = nullptr;
    if (store.openKey(HKEY_LOCAL_MACHINE, QString::fromLatin1(keyPath), KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    char buffer[256] = {};
    DWORD size = 255;
    const LONG rc = store.queryValue(key, QString::fromLatin1(name), nullptr, reinterpret_cast<BYTE*>(buffer), &size);
    store.closeKey(key);
    if (rc != ERROR_SUCCESS)
        return false;
    *out = QByteArray(buffer, int(qstrnlen(buffer, size)));
    return true;
}

void writeFolder(const QByteArray& folder)
{
    auto& store = qfu::RegistryStore::defaultStore();
    HKEY key = nullptr;
    if (store.createKey(HKEY_LOCAL_MACHINE, QString::fromLatin1(kSharedKey), KEY_READ | KEY_WRITE, &key) !=
        ERROR_SUCCESS)
        return;
    const QByteArray data = folder + '\0';
    store.setValue(key, QStringLiteral("NeroAPI"), REG_SZ, reinterpret_cast<const BYTE*>(data.constData()),
                   DWORD(data.size()));
    store.closeKey(key);
}

bool endsInSeparator(const QByteArray& s)
{
    return s.endsWith('/') || s.endsWith('\\');
}

} // namespace

namespace qfu::nero {

void* resolve(const char* name)
{
    return g_module ? dlsym(g_module, name) : nullptr;
}

} // namespace qfu::nero

bool NeroApiLoaded()
{
    return g_module != nullptr;
}

QString NeroApiFolder()
{
    return QString::fromUtf8(g_folder);
}

void UnloadNeroApi()
{
    if (!g_module)
        return;
    dlclose(g_module);
    g_module = nullptr;
}

BOOL LoadNeroApi()
{
    UnloadNeroApi();
    g_folder.clear();
    QByteArray localPath;

    if (readFolder(kSharedKey, "NeroAPI", &g_folder) && g_folder.size() < kMaxFolder) {
        localPath = g_folder;
        if (endsInSeparator(localPath)) {
            localPath.chop(1);
            writeFolder(localPath);
        }
        localPath += '/';
        localPath += kNeroLibraryName;
    }
    if (g_folder.isEmpty() && readFolder(kAppPathsKey, "Path", &g_folder)) {
        if (g_folder.size() < kMaxFolder) {
            localPath = g_folder;
            if (!endsInSeparator(localPath))
                localPath += '/';
            localPath += kNeroLibraryName;
        }
        writeFolder(g_folder);
    }
    // NeroAPI's own libraries are found through its RUNPATH; the program's
    // PATH stays as it is, since the runs find their tools through it.
    if (localPath.isEmpty())
        return FALSE;
    g_module = dlopen(localPath.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!g_module) {
        LogPrintf("NeroAPI: cannot load %s: %s", localPath.constData(), dlerror());
        return FALSE;
    }
    if (!NeroSetExpectedAPIVersionEx(6, 6, 0, 1, nullptr)) {
        UnloadNeroApi();
        return FALSE;
    }
    return TRUE;
}
