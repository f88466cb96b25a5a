// The album theme reader over an arbitrary theme file (the theme page reads
// every file of the theme folder this way).

#include "FuzzSupport.h"

#include "datamodel/AlbumEffect.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ensureGuiApplication(); // a theme's preview is a picture
    const QString path = fuzz::writeInput(QStringLiteral("theme.xml"), data, size);
    _ALBUM_THEME theme;
    CAlbumEffect::ParseAlbumTheme(path, &theme, fuzz::workFolder());
    return 0;
}
