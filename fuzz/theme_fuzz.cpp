// The album theme reader over an arbitrary theme file (the theme page reads
// every file of the theme folder this way) and its preview picture: the
// bytes up to the first NUL are the theme file, the rest the picture it may
// name as "preview.png".

#include "FuzzSupport.h"

#include "datamodel/AlbumEffect.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ensureGuiApplication(); // a theme's preview is a picture
    const std::uint8_t* end = data + size;
    const std::uint8_t* nul = std::find(data, end, std::uint8_t(0));
    const std::uint8_t* picture = nul == end ? end : nul + 1;
    const QString path = fuzz::writeInput(QStringLiteral("theme.xml"), data, std::size_t(nul - data));
    fuzz::writeInput(QStringLiteral("preview.png"), picture, std::size_t(end - picture));
    _ALBUM_THEME theme;
    CAlbumEffect::ParseAlbumTheme(path, &theme, fuzz::workFolder());
    return 0;
}
