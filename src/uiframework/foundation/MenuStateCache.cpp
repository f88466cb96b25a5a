#include "uiframework/foundation/MenuStateCache.h"

#include "uiframework/foundation/Archive.h"
#include "uiframework/foundation/MenuModel.h"

#include <QDir>
#include <QTemporaryFile>

namespace {
bool g_serializing = false;

// Sets the serialising flag for a scope (also when the scope ends by a throw).
struct Serializing {
    Serializing() { g_serializing = true; }
    ~Serializing() { g_serializing = false; }
};
} // namespace

CUIFMenuStateCache::CUIFMenuStateCache() = default;
CUIFMenuStateCache::~CUIFMenuStateCache() = default;

bool CUIFMenuStateCache::IsSerializing()
{
    return g_serializing;
}

BOOL CUIFMenuStateCache::SaveMenuBar(const CUIFMenu* menu, const CUIFMenu& bar)
{
    if (bar.items.isEmpty())
        return FALSE;
    auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/VOVXXXXXX"));
    if (!file->open())
        return FALSE;
    QByteArray image;
    {
        Serializing flag;
        image = UIFSerializeToBytes(const_cast<CUIFMenu&>(bar));
    }
    if (file->write(image) != image.size() || !file->flush())
        return FALSE; // the new file goes; the earlier entry stays
    files[menu] = std::move(file);
    return TRUE;
}

BOOL CUIFMenuStateCache::LoadMenuBar(const CUIFMenu* menu, CUIFMenu& bar) const
{
    const auto it = files.find(menu);
    if (it == files.end() || !it->second->seek(0))
        return FALSE;
    const QByteArray image = it->second->readAll();
    CUIFMenu read;
    Serializing flag;
    if (!UIFSerializeFromBytes(read, image))
        return FALSE;
    bar = std::move(read);
    return TRUE;
}

BOOL CUIFMenuStateCache::RemoveMenu(const CUIFMenu* menu)
{
    return files.erase(menu) ? TRUE : FALSE;
}

void CUIFMenuStateCache::CleanUp()
{
    files.clear();
}

CUIFMenuStateCache& GetMenuStateCache()
{
    static CUIFMenuStateCache cache;
    return cache;
}
