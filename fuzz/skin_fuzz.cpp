// The skin reader over an arbitrary skin file: a first load and a reload,
// as the start and a language switch do. Missing pictures and values leave
// what was there; nothing may crash or read out of bounds.

#include "FuzzSupport.h"

#include "app/skin/Skin.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ensureGuiApplication();
    QDir().mkpath(fuzz::workFolder() + QStringLiteral("/skins"));
    fuzz::writeInput(QStringLiteral("skins/skin.xml"), data, size);
    CSkin skin;
    skin.Load(fuzz::workFolder(), QStringLiteral("skin.xml"), FALSE);
    skin.Load(fuzz::workFolder(), QStringLiteral("skin.xml"), TRUE);
    return 0;
}
