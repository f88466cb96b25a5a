// The command images of the owner-drawn menus: toolbar strips cut into
// 16 x 15 images with their transparent colour masked out, and per command
// the normal image with its faded, shadow and grey variants.

#include "controls/GdiHelpers.h"
#include "controls/menu/QZMenu.h"

// The process-wide image list and its command table (QZMenu.cpp).
QList<QImage>& qzMenuImages();
QList<UINT>& qzMenuImageCommands();

namespace {

QRgb opaque(COLORREF c)
{
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

COLORREF refOf(QRgb p)
{
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

bool isSixteenColours(const QImage& img)
{
    const bool indexed = img.format() == QImage::Format_Indexed8 || img.format() == QImage::Format_Mono
                         || img.format() == QImage::Format_MonoLSB;
    return indexed && img.colorCount() > 0 && img.colorCount() <= 16;
}

// A new image in which every visible pixel has become f(pixel); transparent
// pixels (the background) stay transparent.
QImage variant(const QImage& icon, const std::function<COLORREF(COLORREF)>& f)
{
    QImage out = icon;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            const COLORREF c = f(refOf(line[x]));
            line[x] = qRgba(GetRValue(c), GetGValue(c), GetBValue(c), qAlpha(line[x]));
        }
    }
    return out;
}

} // namespace

const QList<QImage>& QZMenu::MenuImageList()
{
    return qzMenuImages();
}

const QList<UINT>& QZMenu::ImageCommandTable()
{
    return qzMenuImageCommands();
}

int QZMenu::FindCommandImage(UINT command)
{
    return int(qzMenuImageCommands().indexOf(command));
}

BOOL QZMenu::AddBitmapToImageList(QList<QImage>* list, const ToolbarResource& toolbar) const
{
    const QImage& bitmap = toolbar.bitmap;
    if (bitmap.isNull() || toolbar.imageWidth <= 0 || toolbar.imageHeight <= 0)
        return FALSE;
    const COLORREF transparent = m_maskColourSet ? m_maskColour : GetSysColor(COLOR_BTNFACE);
    // The mask comes from the pixels as drawn, before any colour mapping, so
    // that the owners' white mask still finds the white background.
    const QImage original = bitmap.convertToFormat(QImage::Format_ARGB32);
    QImage mapped;
    if (isSixteenColours(bitmap)) {
        // Sixteen-colour strips follow the system colours: black, dark grey,
        // light grey and white become button text, shadow, face and highlight.
        QImage indexed = bitmap.convertToFormat(QImage::Format_Indexed8);
        QList<QRgb> table = indexed.colorTable();
        for (QRgb& c : table) {
            switch (c & 0xFFFFFF) {
            case 0x000000: c = opaque(GetSysColor(COLOR_BTNTEXT)); break;
            case 0x808080: c = opaque(GetSysColor(COLOR_BTNSHADOW)); break;
            case 0xC0C0C0: c = opaque(GetSysColor(COLOR_BTNFACE)); break;
            case 0xFFFFFF: c = opaque(GetSysColor(COLOR_BTNHIGHLIGHT)); break;
            default: break;
            }
        }
        indexed.setColorTable(table);
        mapped = indexed.convertToFormat(QImage::Format_ARGB32);
    } else {
        mapped = original;
        const QRgb face = opaque(GetSysColor(COLOR_BTNFACE));
        for (int y = 0; y < mapped.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(mapped.scanLine(y));
            for (int x = 0; x < mapped.width(); ++x) {
                if ((line[x] & 0xFFFFFF) == 0xC0C0C0)
                    line[x] = face;
            }
        }
    }
    const QRgb key = opaque(transparent) & 0xFFFFFF;
    for (int y = 0; y < mapped.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(original.constScanLine(y));
        auto* dst = reinterpret_cast<QRgb*>(mapped.scanLine(y));
        for (int x = 0; x < mapped.width(); ++x) {
            if ((src[x] & 0xFFFFFF) == key || qAlpha(src[x]) == 0)
                dst[x] = 0;
        }
    }
    const int count = mapped.width() / toolbar.imageWidth;
    const int height = qMin(toolbar.imageHeight, mapped.height());
    for (int i = 0; i < count; ++i)
        list->append(mapped.copy(i * toolbar.imageWidth, 0, toolbar.imageWidth, height));
    return count > 0;
}

int QZMenu::AddCommandImage(const QList<QImage>& source, int index, UINT command)
{
    if (index < 0 || index >= source.size() || source[index].isNull())
        return -1;
    const QImage icon = source[index].convertToFormat(QImage::Format_ARGB32);
    const COLORREF shadowColour = GetSysColor(COLOR_BTNSHADOW);
    const QImage faded = variant(icon, [](COLORREF c) { return LightenColor(c, 0.3); });
    const QImage shadow = variant(icon, [shadowColour](COLORREF) {
        return kQZMenuThemedXP ? shadowColour : LightenColor(shadowColour, 0.49);
    });
    const QImage grey = variant(icon, [shadowColour](COLORREF c) {
        const int l = (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3;
        return LightenColor(shadowColour, l / 255.0);
    });

    QList<QImage>& images = qzMenuImages();
    QList<UINT>& commands = qzMenuImageCommands();
    const int j = int(commands.indexOf(command));
    if (j >= 0) {
        images[j] = icon;
        if (commands.value(j + 1) == command && commands.value(j + 2) == command && j + 3 < images.size()) {
            images[j + 1] = faded;
            images[j + 2] = shadow;
            images[j + 3] = grey;
        }
        return j;
    }
    const int at = int(images.size());
    images << icon << faded << shadow << grey;
    commands << command << command << command << command;
    return at;
}

BOOL QZMenu::LoadToolbarImages(UINT toolbarId)
{
    const ToolbarResource* toolbar = FindToolbarResource(toolbarId);
    if (!toolbar)
        return FALSE;
    QList<QImage> strip;
    if (!AddBitmapToImageList(&strip, *toolbar))
        return FALSE;
    int image = 0;
    for (const UINT command : toolbar->buttons) {
        if (command == 0)
            continue; // a separator has no image
        const int index = image++;
        if (GetMenuState(command, MF_BYCOMMAND) == UINT(-1))
            continue;
        SetCommandImage(nullptr, command, &strip, index);
    }
    return TRUE;
}
