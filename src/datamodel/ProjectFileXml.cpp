// The project file's values and records in XML: small codecs (numbers,
// colours, texts, paths), the fixed records through one table each, and the
// parts an album and a slide share. The writer and reader of
// ProjectFile.cpp put them together; both directions of a value sit side by
// side here, so they cannot drift apart.

#include "datamodel/ProjectFileXml.h"

#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDImageSprite.h"
#include "datamodel/ProjectLimits.h"
#include "platform/log/Log.h"

#include <QDir>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

namespace projectfile {

namespace lim = qfu::limits;

// --- small value codecs -------------------------------------------------

QString qtext(const char* s)
{
    return QString::fromUtf8(s);
}

namespace {

std::string utf8(const QString& s)
{
    return s.toStdString();
}

std::string colourText(COLORREF c)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
    return buf;
}

} // namespace

COLORREF parseColour(const char* s, COLORREF def)
{
    if (!s || s[0] != '#' || std::strlen(s) != 7)
        return def;
    unsigned v = 0;
    const auto r = std::from_chars(s + 1, s + 7, v, 16);
    if (r.ec != std::errc() || r.ptr != s + 7)
        return def;
    return RGB(int((v >> 16) & 0xff), int((v >> 8) & 0xff), int(v & 0xff));
}

namespace {

std::string doubleText(double v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

} // namespace

double parseDouble(const char* s, double def)
{
    if (!s || !*s)
        return def;
    double v = 0;
    const auto r = std::from_chars(s, s + std::strlen(s), v);
    // "inf" and "nan" read as numbers but no field can hold them.
    return r.ec == std::errc() && std::isfinite(v) ? v : def;
}

// Attribute writers and readers.
void put(pugi::xml_node n, const char* name, const QString& v)
{
    n.append_attribute(name).set_value(utf8(v).c_str());
}
void put(pugi::xml_node n, const char* name, const char* v)
{
    n.append_attribute(name).set_value(v);
}
void put(pugi::xml_node n, const char* name, long long v)
{
    n.append_attribute(name).set_value(v);
}
void putColour(pugi::xml_node n, const char* name, COLORREF c)
{
    n.append_attribute(name).set_value(colourText(c).c_str());
}
void putDouble(pugi::xml_node n, const char* name, double v)
{
    n.append_attribute(name).set_value(doubleText(v).c_str());
}
void putText(pugi::xml_node parent, const char* name, const QString& text)
{
    if (!text.isEmpty())
        parent.append_child(name).append_child(pugi::node_pcdata).set_value(utf8(text).c_str());
}

QString getText(pugi::xml_node n, const char* name)
{
    return qtext(n.attribute(name).as_string());
}

// The folder of the project file being read: a relative media path in the
// file is taken from there (a project shipped with its media in a folder
// works wherever the folder lands). Set only while OpenFromFile reads.
thread_local QString t_projectFolder;

void SetProjectFolder(const QString& folder)
{
    t_projectFolder = folder;
}


// A media path: as written, or made absolute against the project's folder.
QString getPath(pugi::xml_node n, const char* name)
{
    const QString path = getText(n, name);
    if (path.isEmpty() || t_projectFolder.isEmpty() || !QDir::isRelativePath(path))
        return path;
    return QDir::cleanPath(t_projectFolder + QLatin1Char('/') + path);
}
// Numbers are read inside the values their field can hold: a value outside
// is brought to the nearest bound, and the log says so (a damaged or hostile
// file must neither overflow the time arithmetic nor ask for an endless
// encode).
qint64 bounded(pugi::xml_node n, const char* name, qint64 v, qint64 lo, qint64 hi)
{
    if (v >= lo && v <= hi)
        return v;
    const qint64 used = v < lo ? lo : hi;
    LogPrintf("Project file: <%s %s=\"%s\"> is outside %lld..%lld; %lld is used", n.name(), name,
              n.attribute(name).value(), static_cast<long long>(lo), static_cast<long long>(hi),
              static_cast<long long>(used));
    return used;
}
// A whole number, or def when the attribute is missing or holds no number
// ("nan", "", "5s"): a damaged value must not read as 0, which for a
// duration makes an album of no length.
qint64 parseWhole(pugi::xml_node n, const char* name, qint64 def)
{
    const char* s = n.attribute(name).value();
    while (s && (*s == ' ' || *s == '\t'))
        ++s;
    if (!s || !*s)
        return def;
    const char* end = s + std::strlen(s);
    while (end > s && (end[-1] == ' ' || end[-1] == '\t'))
        --end;
    long long v = 0;
    const char* at = *s == '+' ? s + 1 : s;
    const auto r = std::from_chars(at, end, v);
    if (r.ec == std::errc() && r.ptr == end)
        return v;
    if (r.ec == std::errc::result_out_of_range)
        return *s == '-' ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    LogPrintf("Project file: <%s %s=\"%s\"> is not a whole number; %lld is used", n.name(), name, s, (long long)def);
    return def;
}
int getInt(pugi::xml_node n, const char* name, int def, int lo, int hi)
{
    return int(bounded(n, name, parseWhole(n, name, def), lo, hi));
}
qint64 getInt64(pugi::xml_node n, const char* name, qint64 def, qint64 lo, qint64 hi)
{
    return bounded(n, name, parseWhole(n, name, def), lo, hi);
}
// A switch: any non-zero number is on.
BOOL getFlag(pugi::xml_node n, const char* name, BOOL def)
{
    return n.attribute(name).as_llong(def) != 0 ? TRUE : FALSE;
}
COLORREF getColour(pugi::xml_node n, const char* name, COLORREF def)
{
    return parseColour(n.attribute(name).value(), def);
}
double getDouble(pugi::xml_node n, const char* name, double def, double lo, double hi)
{
    const double v = parseDouble(n.attribute(name).value(), def);
    if (v >= lo && v <= hi)
        return v;
    const double used = v < lo ? lo : hi;
    LogPrintf("Project file: <%s %s=\"%s\"> is outside %g..%g; %g is used", n.name(), name,
              n.attribute(name).value(), lo, hi, used);
    return used;
}
QString childText(pugi::xml_node parent, const char* name)
{
    return qtext(parent.child(name).text().get());
}


// --- records --------------------------------------------------------------

void writeFileList(pugi::xml_node parent, const char* name, const CStringArray& files)
{
    pugi::xml_node list = parent.append_child(name);
    for (const QString& f : files)
        put(list.append_child("file"), "path", f);
}

CStringArray readFileList(pugi::xml_node parent, const char* name)
{
    CStringArray files;
    for (pugi::xml_node f : parent.child(name).children("file"))
        files.append(getPath(f, "path"));
    return files;
}

namespace {

// Fixed records (plain data) are written and read through one table per
// record, so that a field's writer and reader cannot drift apart. A missing
// attribute keeps the value the record had before reading (its default).
enum class Kind { Int, Colour, Text };
struct RecordField {
    const char* name;
    std::size_t offset;
    Kind kind;
    std::size_t size; // text fields: bytes of the field
    int min = -lim::kMaxCoordinate; // number fields: the values they hold
    int max = lim::kMaxCoordinate;
};
#define QFU_INT(R, f, name) RecordField{name, offsetof(R, f), Kind::Int, 4}
#define QFU_RANGE(R, f, name, lo, hi) RecordField{name, offsetof(R, f), Kind::Int, 4, lo, hi}
#define QFU_COLOUR(R, f, name) RecordField{name, offsetof(R, f), Kind::Colour, 4}
#define QFU_TEXT(R, f, name) RecordField{name, offsetof(R, f), Kind::Text, sizeof(R::f)}

const RecordField kMenuFont[] = {
    QFU_INT(_DiscMenuFont, bCustom, "custom"), QFU_TEXT(_DiscMenuFont, szFaceName, "face"),
    QFU_COLOUR(_DiscMenuFont, clrText, "color"), QFU_INT(_DiscMenuFont, nFontSize, "size"),
    QFU_INT(_DiscMenuFont, bShadow, "shadow"), QFU_COLOUR(_DiscMenuFont, clrShadow, "shadowColor"),
    QFU_INT(_DiscMenuFont, nShadowSize, "shadowSize"), QFU_INT(_DiscMenuFont, x, "x"),
    QFU_INT(_DiscMenuFont, y, "y"), QFU_INT(_DiscMenuFont, nTextWidth, "textWidth"),
    QFU_INT(_DiscMenuFont, nTextHeight, "textHeight"),
};
const RecordField kTextFont[] = {
    QFU_TEXT(_DVDImageTextFont, szFaceName, "face"), QFU_COLOUR(_DVDImageTextFont, clrText, "color"),
    QFU_INT(_DVDImageTextFont, nFontSize, "size"), QFU_INT(_DVDImageTextFont, bShadowEnable, "shadow"),
    QFU_COLOUR(_DVDImageTextFont, clrShadow, "shadowColor"),
    QFU_INT(_DVDImageTextFont, nShadowXOffset, "shadowX"), QFU_INT(_DVDImageTextFont, nShadowYOffset, "shadowY"),
    QFU_INT(_DVDImageTextFont, nAlign, "align"), QFU_INT(_DVDImageTextFont, bBold, "bold"),
    QFU_INT(_DVDImageTextFont, bItalic, "italic"), QFU_INT(_DVDImageTextFont, bUnderline, "underline"),
    QFU_INT(_DVDImageTextFont, nWidth, "width"), QFU_INT(_DVDImageTextFont, nHeight, "height"),
    QFU_INT(_DVDImageTextFont, nTransparency, "transparency"),
    QFU_INT(_DVDImageTextFont, nShadowTransparency, "shadowTransparency"),
    QFU_INT(_DVDImageTextFont, nRecentStyle, "recentStyle"),
};
const RecordField kTextEffect[] = {
    QFU_TEXT(_TextEffect, szFaceName, "face"), QFU_INT(_TextEffect, nSize, "size"),
    QFU_INT(_TextEffect, bBold, "bold"), QFU_INT(_TextEffect, bItalic, "italic"),
    QFU_INT(_TextEffect, bUnderline, "underline"), QFU_INT(_TextEffect, bShadow, "shadow"),
    QFU_INT(_TextEffect, nShadowOffset, "shadowOffset"), QFU_COLOUR(_TextEffect, clrShadow, "shadowColor"),
    QFU_INT(_TextEffect, bOutline, "outline"), QFU_COLOUR(_TextEffect, clrOutline, "outlineColor"),
    QFU_INT(_TextEffect, nOutlineWidth, "outlineWidth"),
};
const RecordField kBrush[] = {
    QFU_INT(_TextBrushStyle, nType, "type"), QFU_COLOUR(_TextBrushStyle, clrSolid, "color"),
    QFU_COLOUR(_TextBrushStyle, clrGradient1, "gradient1"), QFU_COLOUR(_TextBrushStyle, clrGradient2, "gradient2"),
    QFU_INT(_TextBrushStyle, nValue1, "value1"), QFU_INT(_TextBrushStyle, nValue2, "value2"),
    QFU_TEXT(_TextBrushStyle, szTextureName, "texture"),
};
const RecordField kEffectRecord[] = {
    QFU_INT(TITLE_EFFECT_RECORD, bEnabled, "enabled"), QFU_COLOUR(TITLE_EFFECT_RECORD, clrFont, "fontColor"),
    QFU_COLOUR(TITLE_EFFECT_RECORD, clrBackground, "background"),
    QFU_INT(TITLE_EFFECT_RECORD, nFontSize, "fontSize"),
    QFU_RANGE(TITLE_EFFECT_RECORD, nDuration, "duration", 0, lim::kMaxEffectSeconds),
    QFU_TEXT(TITLE_EFFECT_RECORD, szMoviePath, "effect"),
};
const RecordField kIntensity[] = {
    QFU_RANGE(_tagPhotoIntensityParam, nBrightness, "brightness", -255, 255),
    QFU_RANGE(_tagPhotoIntensityParam, nContrast, "contrast", -100, 100),
    QFU_RANGE(_tagPhotoIntensityParam, nGamma, "gamma", 0, 100),
    QFU_RANGE(_tagPhotoIntensityParam, nCyanRed, "cyanRed", -255, 255),
    QFU_RANGE(_tagPhotoIntensityParam, nMagentaGreen, "magentaGreen", -255, 255),
    QFU_RANGE(_tagPhotoIntensityParam, nYellowBlue, "yellowBlue", -255, 255),
};

#undef QFU_INT
#undef QFU_RANGE
#undef QFU_COLOUR
#undef QFU_TEXT

template <std::size_t N>
void writeRecord(pugi::xml_node n, const void* record, const RecordField (&table)[N])
{
    const char* base = static_cast<const char*>(record);
    for (const RecordField& f : table) {
        std::int32_t v;
        switch (f.kind) {
        case Kind::Text:
            put(n, f.name, GetOptionsText(base + f.offset, f.size));
            break;
        case Kind::Int:
            std::memcpy(&v, base + f.offset, sizeof v);
            put(n, f.name, v);
            break;
        case Kind::Colour:
            std::memcpy(&v, base + f.offset, sizeof v);
            putColour(n, f.name, COLORREF(v));
            break;
        }
    }
}

template <std::size_t N>
void readRecord(pugi::xml_node n, void* record, const RecordField (&table)[N])
{
    char* base = static_cast<char*>(record);
    for (const RecordField& f : table) {
        const pugi::xml_attribute a = n.attribute(f.name);
        if (!a)
            continue;
        std::int32_t v;
        switch (f.kind) {
        case Kind::Text:
            // An over-long text is refused: the value before stays.
            SetOptionsText(base + f.offset, f.size, qtext(a.value()));
            break;
        case Kind::Int:
            // Not a number ("nan", "5s"): the value before stays, said in
            // the log, as for the album's values.
            std::memcpy(&v, base + f.offset, sizeof v);
            v = std::int32_t(bounded(n, f.name, parseWhole(n, f.name, v), f.min, f.max));
            std::memcpy(base + f.offset, &v, sizeof v);
            break;
        case Kind::Colour:
            std::memcpy(&v, base + f.offset, sizeof v);
            v = std::int32_t(parseColour(a.value(), COLORREF(v)));
            std::memcpy(base + f.offset, &v, sizeof v);
            break;
        }
    }
}

} // namespace

void writeMenuFont(pugi::xml_node n, const _DiscMenuFont& f)
{
    writeRecord(n, &f, kMenuFont);
}

void readMenuFont(pugi::xml_node n, _DiscMenuFont& f)
{
    ZeroRecord(f);
    readRecord(n, &f, kMenuFont);
}

void writeTextFont(pugi::xml_node n, const _DVDImageTextFont& f)
{
    writeRecord(n, &f, kTextFont);
    pugi::xml_node style = n.append_child("style");
    writeRecord(style, &f.effect, kTextEffect);
    writeRecord(style.append_child("brush"), &f.effect.brush, kBrush);
}

void readTextFont(pugi::xml_node n, _DVDImageTextFont& f)
{
    CDVDImageText::SetDefaultTextFontData(f);
    readRecord(n, &f, kTextFont);
    readRecord(n.child("style"), &f.effect, kTextEffect);
    readRecord(n.child("style").child("brush"), &f.effect.brush, kBrush);
}

void writeEffectRecord(pugi::xml_node n, const TITLE_EFFECT_RECORD& r)
{
    writeRecord(n, &r, kEffectRecord);
    putText(n, "text", GetOptionsText(r.szText));
}

void readEffectRecord(pugi::xml_node n, TITLE_EFFECT_RECORD& r)
{
    CAlbumEffect::SetDefaultRecord(r);
    readRecord(n, &r, kEffectRecord);
    SetOptionsText(r.szText, childText(n, "text"));
}

void writeClip(pugi::xml_node n, const _AUDIO_SOURCE& a)
{
    put(n, "path", a.strPathName);
    put(n, "length", a.nLength);
    put(n, "start", a.nStart);
    put(n, "end", a.nEnd);
    put(n, "timeInTrack", a.nTimeInTrack);
}

_AUDIO_SOURCE readClip(pugi::xml_node n)
{
    _AUDIO_SOURCE a;
    a.strPathName = getPath(n, "path");
    const int maxMs = int(lim::kMaxMediaMs);
    a.nLength = getInt(n, "length", 0, 0, maxMs);
    a.nStart = getInt(n, "start", 0, 0, maxMs);
    a.nEnd = getInt(n, "end", a.nLength, a.nStart, maxMs);
    a.nTimeInTrack = getInt(n, "timeInTrack", 0, 0, maxMs);
    return a;
}

void writeSprites(pugi::xml_node parent, const CDVDImageSpriteArray& sprites)
{
    if (sprites.GetSize() == 0)
        return;
    pugi::xml_node list = parent.append_child("objects");
    for (int i = 0; i < sprites.GetSize(); ++i) {
        const CDVDImageSprite* s = sprites.GetAt(i);
        pugi::xml_node n = list.append_child(s->IsKindOf(CDVDImageSprite::KindText) ? "text" : "picture");
        put(n, "x", s->Get_ptRefPosition().x());
        put(n, "y", s->Get_ptRefPosition().y());
        put(n, "width", s->Get_szRefSize().width());
        put(n, "height", s->Get_szRefSize().height());
        if (const auto* t = dynamic_cast<const CDVDImageText*>(s)) {
            writeTextFont(n.append_child("font"), t->GetDVDImageTextFont());
            putText(n, "content", t->Get_strText());
        } else if (const auto* p = dynamic_cast<const CDVDImageProps*>(s)) {
            put(n, "path", p->Get_strPathName());
        }
    }
}

void readSprites(pugi::xml_node parent, CDVDImageSpriteArray& sprites, CDVDImage* photo)
{
    for (pugi::xml_node n : parent.child("objects").children()) {
        CDVDImageSprite* s = nullptr;
        if (std::strcmp(n.name(), "text") == 0) {
            auto* t = new CDVDImageText(photo);
            _DVDImageTextFont font;
            readTextFont(n.child("font"), font);
            t->SetDVDImageTextFont(font);
            t->Set_strText(childText(n, "content"));
            s = t;
        } else if (std::strcmp(n.name(), "picture") == 0) {
            auto* p = new CDVDImageProps(photo);
            p->Set_strPathName(getPath(n, "path"));
            s = p;
        } else {
            continue;
        }
        s->Set_srRange(photo ? CDVDImageSprite::RangeSlide : CDVDImageSprite::RangeAlbum);
        const int c = lim::kMaxCoordinate;
        s->Set_ptPosition(QPoint(getInt(n, "x", 0, -c, c), getInt(n, "y", 0, -c, c)));
        s->Set_szSize(QSize(getInt(n, "width", 0, 0, c), getInt(n, "height", 0, 0, c)));
        sprites.Add(s);
    }
}

void writePosition(pugi::xml_node n, const char* prefix, const PanZoomPosition& p)
{
    const std::string pre(prefix);
    putDouble(n, (pre + "PanX").c_str(), p.dPanX);
    putDouble(n, (pre + "PanY").c_str(), p.dPanY);
    putDouble(n, (pre + "Zoom").c_str(), p.dZoom);
    putDouble(n, (pre + "Rotate").c_str(), p.dRotate);
}

PanZoomPosition readPosition(pugi::xml_node n, const char* prefix)
{
    const std::string pre(prefix);
    PanZoomPosition p;
    p.dPanX = getDouble(n, (pre + "PanX").c_str(), 0, -lim::kMaxPan, lim::kMaxPan);
    p.dPanY = getDouble(n, (pre + "PanY").c_str(), 0, -lim::kMaxPan, lim::kMaxPan);
    p.dZoom = getDouble(n, (pre + "Zoom").c_str(), 100, lim::kMinZoom, lim::kMaxZoom);
    p.dRotate = getDouble(n, (pre + "Rotate").c_str(), 0, -lim::kMaxRotate, lim::kMaxRotate);
    return p;
}

void writeAlbumCommon(pugi::xml_node n, const CDVDAlbumBase& a)
{
    writeMenuFont(n.append_child("menuFont"), *a.GetAlbumMenuFont());
    pugi::xml_node sf = n.append_child("subtitleFont");
    put(sf, "charset", a.GetDVDSubtitleFont().Get_strCharset());
    put(sf, "file", a.GetDVDSubtitleFont().Get_strFontFileName());
    put(sf, "size", a.GetDVDSubtitleFont().Get_nFontSize());
}

void readAlbumCommon(pugi::xml_node n, CDVDAlbumBase& a)
{
    _DiscMenuFont mf;
    readMenuFont(n.child("menuFont"), mf);
    a.SetAlbumMenuFont(mf);
    if (pugi::xml_node sf = n.child("subtitleFont")) {
        CDVDSubtitleFont font;
        font.Set_strCharset(getText(sf, "charset"));
        font.Set_strFontFileName(getPath(sf, "file"));
        font.Set_nFontSize(getInt(sf, "size", font.Get_nFontSize(), 1, 1000));
        a.SetDVDSubtitleFont(font);
    }
}

void writeIntensity(pugi::xml_node n, const _tagPhotoIntensityParam& i)
{
    writeRecord(n, &i, kIntensity);
}

void readIntensity(pugi::xml_node n, _tagPhotoIntensityParam& i)
{
    readRecord(n, &i, kIntensity);
}

} // namespace projectfile
