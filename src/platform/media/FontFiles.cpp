#include "platform/media/FontFiles.h"

#include <QFileInfo>
#include <QSet>

#include <fontconfig/fontconfig.h>

namespace {

bool isScalableFontFile(const QString& path)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    return ext == QLatin1String("ttf") || ext == QLatin1String("otf") || ext == QLatin1String("ttc");
}

} // namespace

QStringList InstalledFontFiles()
{
    // A configuration of its own, read now: the application's (Qt's) is
    // brought up to date at most every 30 seconds and would miss a font the
    // user has just installed. The folders' caches keep this quick.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
        return {};
    FcPattern* all = FcPatternCreate();
    FcObjectSet* fields = FcObjectSetBuild(FC_FILE, FC_FONTFORMAT, static_cast<char*>(nullptr));
    FcFontSet* fonts = (all && fields) ? FcFontList(config, all, fields) : nullptr;
    QSet<QString> files;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        FcChar8* format = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch || !file)
            continue;
        // "TrueType" (also OpenType with TrueType outlines) or "CFF"
        // (OpenType with PostScript outlines); Type 1 and bitmaps are left out.
        if (FcPatternGetString(fonts->fonts[i], FC_FONTFORMAT, 0, &format) == FcResultMatch && format) {
            const QByteArray f(reinterpret_cast<const char*>(format));
            if (f != "TrueType" && f != "CFF")
                continue;
        }
        const QString path = QString::fromUtf8(reinterpret_cast<const char*>(file));
        if (isScalableFontFile(path))
            files.insert(path);
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    if (fields)
        FcObjectSetDestroy(fields);
    if (all)
        FcPatternDestroy(all);
    FcConfigDestroy(config);
    QStringList sorted(files.begin(), files.end());
    sorted.sort();
    return sorted;
}
