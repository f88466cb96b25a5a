// The project file: versioned XML (pugixml), written to a temporary name and
// renamed into place. The layout is described in docs/project-format.md; keep
// that document in step with every change here, and raise
// CDVDProject::kFileVersion when an older reader would misread a new file.
//
// Writing is deterministic (attributes in a fixed order, numbers in their
// shortest exact form), so saving an opened file unchanged gives the same
// bytes.

#include "datamodel/DVDProject.h"

#include "datamodel/ProfileValues.h"
#include "datamodel/ProjectLimits.h"
#include "platform/core/AtomicFile.h"
#include "platform/log/Log.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>

#include <pugixml.hpp>


#include <cerrno>
#include <charconv>
#include <limits>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

constexpr const char* kRoot = "glennary-project";
namespace lim = qfu::limits;

// --- small value codecs -------------------------------------------------

std::string utf8(const QString& s)
{
    return s.toStdString();
}

QString qtext(const char* s)
{
    return QString::fromUtf8(s);
}

std::string colourText(COLORREF c)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
    return buf;
}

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

std::string doubleText(double v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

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

template <std::size_t N>
void cutOptionText(char (&field)[N], int chars, const char* name)
{
    const QString text = GetOptionsText(field);
    if (text.size() <= chars)
        return;
    LogPrintf("Project file: %s is longer than %d characters and is cut", name, chars);
    SetOptionsText(field, text.left(chars));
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

int workUnits(const CDVDProject& p)
{
    int n = 1;
    for (const CDVDAlbumBase* a : p.GetAlbumArray()) {
        ++n;
        if (const auto* img = dynamic_cast<const CDVDAlbumImage*>(a))
            n += img->GetDVDImageCount();
    }
    return n;
}

struct BufferWriter : pugi::xml_writer {
    QByteArray data;
    void write(const void* d, size_t size) override { data.append(static_cast<const char*>(d), qsizetype(size)); }
};

} // namespace

// The writer's progress, named so the writer (a friend of the model's
// classes, so not in an anonymous namespace) may hold it.
namespace projectfile {

// Reports progress through the project's callback.
class Progress {
public:
    explicit Progress(int total) : m_total(std::max(1, total)) { report(0.0f); }
    void step(int n = 1)
    {
        m_done += n;
        if (m_done - m_lastReported >= 64 || m_done >= m_total) {
            m_lastReported = m_done;
            report(std::min(1.0f, float(m_done) / float(m_total)));
        }
    }
    void finish() { report(1.0f); }

private:
    static void report(float f)
    {
        if (auto cb = CDVDProject::g_m_readwrite_callback)
            cb(CDVDProject::g_m_readwrite_callback_userdata, f);
    }
    int m_total;
    int m_done = 0;
    int m_lastReported = 0;
};

} // namespace projectfile

using projectfile::Progress;

// --- writing ------------------------------------------------------------------

class ProjectFileWriter {
public:
    explicit ProjectFileWriter(const CDVDProject& p) : m_p(p), m_progress(workUnits(p)) {}

    QByteArray write()
    {
        pugi::xml_document doc;
        pugi::xml_node decl = doc.append_child(pugi::node_declaration);
        decl.append_attribute("version") = "1.0";
        decl.append_attribute("encoding") = "UTF-8";
        pugi::xml_node root = doc.append_child(kRoot);
        put(root, "version", CDVDProject::kFileVersion);
        writeProject(root.append_child("project"));
        m_progress.step();
        pugi::xml_node albums = root.append_child("albums");
        for (const CDVDAlbumBase* a : m_p.GetAlbumArray()) {
            if (const auto* img = dynamic_cast<const CDVDAlbumImage*>(a))
                writePhotoAlbum(albums.append_child("photoAlbum"), *img);
            else if (const auto* mov = dynamic_cast<const CDVDAlbumMovie*>(a))
                writeVideoAlbum(albums.append_child("videoAlbum"), *mov);
            m_progress.step();
        }
        BufferWriter out;
        doc.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
        m_progress.finish();
        return out.data;
    }

private:
    void writeProject(pugi::xml_node n)
    {
        put(n, "outputType", m_p.m_outputType);
        put(n, "discFormat", m_p.m_discFormat);
        QString group = m_p.m_profileGroupName;
        QString profile = m_p.m_profileName;
        const CAVOutputProfileManager& manager = CDVDProject::GetAVOutputProfileManager();
        if (const CAVOutputProfileGroup* g = manager.Get_pActiveProfileGroup()) {
            group = g->Get_strGroupFolderName();
            profile = g->Get_pActiveAVOutputProfile() ? g->Get_pActiveAVOutputProfile()->Get_strProfileName()
                                                      : QString();
        }
        put(n, "profileGroup", group);
        put(n, "profile", profile);
        put(n, "menuTemplate", m_p.m_menuTemplate);
        put(n, "menuTitle", m_p.m_menuTitle);
        put(n, "activeAlbum", m_p.m_activeAlbum);
        put(n, "extraFilesFolder", m_p.m_extraFolder);

        pugi::xml_node opts = n.append_child("options");
        std::size_t count = 0;
        const qfu::options::FieldInfo* fields = qfu::options::fields(&count);
        const char* base = reinterpret_cast<const char*>(&m_p.m_options);
        for (std::size_t i = 0; i < count; ++i) {
            pugi::xml_node o = opts.append_child("option");
            put(o, "name", fields[i].name);
            if (fields[i].text) {
                put(o, "value", GetOptionsText(base + fields[i].offset, fields[i].size));
            } else {
                std::int32_t v;
                std::memcpy(&v, base + fields[i].offset, sizeof v);
                put(o, "value", v);
            }
        }
        writeMenuFont(n.append_child("titleFont"), m_p.m_titleFont);
        writeFileList(n, "menuMusic", m_p.m_menuMusic);
        writeFileList(n, "menuImages", m_p.m_menuImages);
        writeFileList(n, "extraFiles", m_p.m_extraFiles);
        WriteProfileValues(n, manager);
    }

    void writePhotoAlbum(pugi::xml_node n, const CDVDAlbumImage& a)
    {
        put(n, "name", a.Get_strAlbumName());
        put(n, "transition", a.Get_nOneDuration(-1));
        put(n, "photo", a.Get_nTwoDuration(-1));
        put(n, "durationType", (long long)a.Get_dwTransDurationType());
        putColour(n, "background", a.Get_clrBackground());
        put(n, "autoPanZoom", a.Get_bAutoPanZoom());
        put(n, "musicFade", a.Get_bMusicFadeInOut());
        put(n, "current", a.IndexOf(a.Get_pCurrentImage()));
        put(n, "thumbnail", a.IndexOf(a.Get_pAlbumImage()));
        writeAlbumCommon(n, a);
        const CAlbumEffect& e = a.GetAlbumEffect();
        pugi::xml_node theme = n.append_child("theme");
        put(theme, "file", e.GetTheme()->strFilePath);
        put(theme, "name", e.GetTheme()->strName);
        put(theme, "effect", e.GetTheme()->strMoviePath);
        put(theme, "preview", e.GetTheme()->strPreviewPath);
        writeEffectRecord(n.append_child("title"), *e.GetTitleRecord());
        writeEffectRecord(n.append_child("credits"), *e.GetCreditRecord());
        writeSprites(n, a.GetImageSpriteArray());
        pugi::xml_node music = n.append_child("music");
        for (int i = 0; i < a.GetBackgroundMusicCount(); ++i)
            writeClip(music.append_child("clip"), *a.GetBackgroundMusic(i));
        pugi::xml_node slides = n.append_child("slides");
        for (const CDVDImage* s : a.GetDVDImageArray()) {
            writeSlide(slides.append_child("slide"), *s);
            m_progress.step();
        }
    }

    void writeSlide(pugi::xml_node n, const CDVDImage& s)
    {
        put(n, "path", s.Get_strPathName());
        put(n, "type", s.Get_nImageType());
        putColour(n, "color", s.Get_clrBackground());
        put(n, "rotate", s.Get_nRotateAngle());
        put(n, "transition", s.Get_nOneDurationOwn());
        put(n, "photo", s.Get_nTwoDurationOwn());
        put(n, "transitionName", s.Get_strTransName());
        put(n, "panZoom", s.Get_nPanZoom());
        put(n, "autoExposure", s.Get_bAutoAdjustExposure());
        put(n, "fileSize", s.Get_llFileSize());
        put(n, "width", s.Get_nWidth());
        put(n, "height", s.Get_nHeight());
        put(n, "date", s.m_date.isValid() ? s.m_date.toString(Qt::ISODateWithMs) : QString());
        putText(n, "caption", s.Get_strOrgSubtilte());
        if (const _tagPhotoPanZoomSaveParam* p = s.GetpPhotoPanZoomSaveParam()) {
            pugi::xml_node pz = n.append_child("panZoomPositions");
            writePosition(pz, "start", p->start);
            writePosition(pz, "end", p->end);
        }
        if (const _tagPhotoIntensityParam* i = s.Get_pPhotoIntensityParam())
            writeRecord(n.append_child("adjust"), i, kIntensity);
        if (const _AUDIO_SOURCE* a = s.Get_pAnnotation())
            writeClip(n.append_child("annotation"), *a);
        writeSprites(n, s.GetImageSpriteArray());
    }

    void writeVideoAlbum(pugi::xml_node n, const CDVDAlbumMovie& a)
    {
        put(n, "name", a.Get_strAlbumName());
        put(n, "interlaced", a.Get_bInterlaced());
        writeAlbumCommon(n, a);
        pugi::xml_node clips = n.append_child("clips");
        for (int i = 0; i < a.Get_nVideoItemCount(); ++i) {
            const _DV_LIST_ITEM_DATA* c = a.Get_pVideoItemData(i);
            pugi::xml_node e = clips.append_child("clip");
            put(e, "path", c->strPathName);
            put(e, "orgPath", c->strOrgPathName);
            put(e, "fileSize", c->llFileSize);
            put(e, "width", c->nVideoWidth);
            put(e, "height", c->nVideoHeight);
            put(e, "fpsNum", c->nFpsNum);
            put(e, "fpsDen", c->nFpsDen);
            put(e, "duration", c->nDuration);
            putDouble(e, "aspect", c->dAspect);
            put(e, "codec", c->strCodec);
            put(e, "dv", c->bDV);
            put(e, "audio", c->bHasAudio);
            put(e, "in", c->timing.nInPoint);
            put(e, "out", c->timing.nOutPoint);
        }
    }

    const CDVDProject& m_p;
    Progress m_progress;
};

// --- reading ------------------------------------------------------------------

class ProjectFileReader {
public:
    explicit ProjectFileReader(CDVDProject& p) : m_p(p) {}

    // Fills the (new, empty) project from the root element. False with a
    // reason for content that does not make a project.
    bool read(pugi::xml_node root, QString* why)
    {
        pugi::xml_node project = root.child("project");
        if (!project) {
            *why = QStringLiteral("no project element");
            return false;
        }
        pugi::xml_node albums = root.child("albums");
        int units = 1;
        for (pugi::xml_node a : albums.children())
            units += 1 + int(std::distance(a.child("slides").children().begin(),
                                           a.child("slides").children().end()));
        Progress progress(units);
        readProject(project);
        progress.step();
        for (pugi::xml_node a : albums.children()) {
            if (std::strcmp(a.name(), "photoAlbum") == 0) {
                readPhotoAlbum(a, progress);
            } else if (std::strcmp(a.name(), "videoAlbum") == 0) {
                readVideoAlbum(a);
            } else {
                *why = QStringLiteral("unknown album kind \"%1\"").arg(qtext(a.name()));
                return false;
            }
            progress.step();
        }
        progress.finish();
        const int active = getInt(project, "activeAlbum", -1, -1, INT_MAX);
        m_p.m_activeAlbum = (active >= 0 && active < m_p.GetAlbumCount()) ? active : -1;
        return true;
    }

private:
    void readProject(pugi::xml_node n)
    {
        m_p.m_outputType = getInt(n, "outputType", 0, 0, 255);
        m_p.m_discFormat = getInt(n, "discFormat", 0, 0, 255);
        m_p.m_profileGroupName = getText(n, "profileGroup");
        m_p.m_profileName = getText(n, "profile");
        m_p.m_menuTemplate = getText(n, "menuTemplate");
        m_p.m_menuTitle = getText(n, "menuTitle");
        m_p.m_extraFolder = getText(n, "extraFilesFolder");

        std::size_t count = 0;
        const qfu::options::FieldInfo* fields = qfu::options::fields(&count);
        char* base = reinterpret_cast<char*>(&m_p.m_options);
        for (pugi::xml_node o : n.child("options").children("option")) {
            const char* name = o.attribute("name").value();
            for (std::size_t i = 0; i < count; ++i) {
                if (std::strcmp(fields[i].name, name) != 0)
                    continue;
                if (fields[i].text) {
                    // An over-long text is refused: the default stays.
                    SetOptionsText(base + fields[i].offset, fields[i].size, getText(o, "value"));
                } else {
                    std::int32_t v = 0;
                    std::memcpy(&v, base + fields[i].offset, sizeof v);
                    v = std::int32_t(bounded(o, "value", parseWhole(o, "value", v), fields[i].min, fields[i].max));
                    std::memcpy(base + fields[i].offset, &v, sizeof v);
                }
            }
        }
        // The disc texts are cut to what the image takes here, once, so the
        // option page shows them as they will be written and a visit to it
        // changes nothing.
        cutOptionText(m_p.m_options.szVolumeLabel, qfu::options::kVolumeLabelChars, "szVolumeLabel");
        cutOptionText(m_p.m_options.szPublisher, qfu::options::kPublisherChars, "szPublisher");
        cutOptionText(m_p.m_options.szCopyright, qfu::options::kCopyrightChars, "szCopyright");
        readMenuFont(n.child("titleFont"), m_p.m_titleFont);
        m_p.m_menuMusic = readFileList(n, "menuMusic");
        m_p.m_menuImages = readFileList(n, "menuImages");
        m_p.m_extraFiles = readFileList(n, "extraFiles");
    }

    void readPhotoAlbum(pugi::xml_node n, Progress& progress)
    {
        CDVDAlbumImage* a = m_p.AllocImageAlbum(nullptr);
        m_p.m_albums.append(a);
        a->Set_strAlbumName(getText(n, "name"));
        a->Set_nOneDuration(-1, getInt(n, "transition", 2, 0, lim::kMaxTransitionSeconds));
        a->Set_nTwoDuration(-1, getInt(n, "photo", 5, 0, lim::kMaxPhotoSeconds));
        a->Set_dwTransDurationType(DWORD(getInt64(n, "durationType", 1, 0, 0xffffffffLL)));
        a->Set_clrBackground(getColour(n, "background", 0));
        a->Set_bAutoPanZoom(getFlag(n, "autoPanZoom", TRUE));
        a->Set_bMusicFadeInOut(getFlag(n, "musicFade", TRUE));
        readAlbumCommon(n, *a);
        pugi::xml_node theme = n.child("theme");
        _ALBUM_THEME t;
        t.strFilePath = getText(theme, "file");
        t.strName = getText(theme, "name");
        t.strMoviePath = getText(theme, "effect");
        t.strPreviewPath = getText(theme, "preview");
        a->GetAlbumEffect().SetTheme(t);
        readEffectRecord(n.child("title"), *a->GetAlbumEffect().GetTitleRecord());
        readEffectRecord(n.child("credits"), *a->GetAlbumEffect().GetCreditRecord());
        readSprites(n, a->GetImageSpriteArray(), nullptr);
        int clips = 0;
        for (pugi::xml_node c : n.child("music").children("clip")) {
            if (++clips > lim::kMaxClipsPerList) {
                LogPrintf("Project file: album music beyond %d clips is left out", lim::kMaxClipsPerList);
                break;
            }
            a->AddBackgroundMusic(readClip(c));
        }
        int slides = 0;
        for (pugi::xml_node s : n.child("slides").children("slide")) {
            if (++slides > lim::kMaxSlidesPerAlbum) {
                LogPrintf("Project file: slides beyond %d in one album are left out", lim::kMaxSlidesPerAlbum);
                break;
            }
            auto* slide = new CDVDImage(a);
            readSlide(s, *slide);
            a->m_slides.append(slide);
            progress.step();
        }
        a->m_current = a->GetDVDImage(getInt(n, "current", -1, -1, INT_MAX));
        a->m_thumb = a->GetDVDImage(getInt(n, "thumbnail", -1, -1, INT_MAX));
    }

    void readSlide(pugi::xml_node n, CDVDImage& s)
    {
        s.m_path = getPath(n, "path");
        s.m_imageType = getInt(n, "type", 0, 0, 2);
        s.m_clrBackground = getColour(n, "color", 0);
        // Any whole turn is the same rotation.
        s.m_rotate = int(((n.attribute("rotate").as_llong(0) % 360) + 360) % 360);
        s.m_one = getInt(n, "transition", -1, -1, lim::kMaxTransitionSeconds);
        s.m_two = getInt(n, "photo", -1, -1, lim::kMaxPhotoSeconds);
        s.m_transName = getText(n, "transitionName");
        s.m_panZoom = getInt(n, "panZoom", -1, -2, 0xffff);
        s.m_autoExposure = getFlag(n, "autoExposure", FALSE);
        s.m_fileSize = getInt64(n, "fileSize", 0, 0, LLONG_MAX);
        s.m_width = getInt(n, "width", 0, 0, lim::kMaxPictureSide);
        s.m_height = getInt(n, "height", 0, 0, lim::kMaxPictureSide);
        const QString date = getText(n, "date");
        s.m_date = date.isEmpty() ? QDateTime() : QDateTime::fromString(date, Qt::ISODateWithMs);
        s.m_caption = childText(n, "caption");
        if (pugi::xml_node pz = n.child("panZoomPositions")) {
            _tagPhotoPanZoomSaveParam p;
            p.start = readPosition(pz, "start");
            p.end = readPosition(pz, "end");
            s.m_panZoomParam = p;
        }
        if (pugi::xml_node adj = n.child("adjust")) {
            _tagPhotoIntensityParam i;
            readRecord(adj, &i, kIntensity);
            if (!i.IsDefaultValue())
                s.m_intensity = i;
        }
        if (pugi::xml_node an = n.child("annotation"))
            s.m_annotation = readClip(an);
        readSprites(n, s.m_sprites, &s);
    }

    void readVideoAlbum(pugi::xml_node n)
    {
        CDVDAlbumMovie* a = m_p.AllocMovieAlbum(nullptr);
        m_p.m_albums.append(a);
        a->Set_strAlbumName(getText(n, "name"));
        a->Set_bInterlaced(getFlag(n, "interlaced", FALSE));
        readAlbumCommon(n, *a);
        for (pugi::xml_node e : n.child("clips").children("clip")) {
            auto* c = new _DV_LIST_ITEM_DATA;
            c->strPathName = getPath(e, "path");
            c->strOrgPathName = getPath(e, "orgPath");
            c->llFileSize = getInt64(e, "fileSize", 0, 0, LLONG_MAX);
            c->nVideoWidth = getInt(e, "width", 0, 0, lim::kMaxPictureSide);
            c->nVideoHeight = getInt(e, "height", 0, 0, lim::kMaxPictureSide);
            c->nFpsNum = getInt(e, "fpsNum", 25, 1, lim::kMaxRateTerm);
            c->nFpsDen = getInt(e, "fpsDen", 1, 1, lim::kMaxRateTerm);
            c->nDuration = getInt64(e, "duration", 0, 0, lim::kMaxMediaMs);
            // 0 (or a ratio no picture has) lets the clip's own be used.
            c->dAspect = parseDouble(e.attribute("aspect").value(), 0.0);
            if (c->dAspect != 0.0 && !(c->dAspect >= lim::kMinAspect && c->dAspect <= lim::kMaxAspect)) {
                LogPrintf("Project file: clip aspect \"%s\" is no picture's; the clip's own is used",
                          e.attribute("aspect").value());
                c->dAspect = 0.0;
            }
            c->strCodec = getText(e, "codec");
            c->bDV = getFlag(e, "dv", FALSE);
            c->bHasAudio = getFlag(e, "audio", FALSE);
            // In and out points lie inside the clip (inside a day while its
            // length is not known).
            const qint64 end = c->nDuration > 0 ? c->nDuration : lim::kMaxMediaMs;
            c->timing.nInPoint = getInt64(e, "in", 0, 0, end);
            c->timing.nOutPoint =
                getInt64(e, "out", std::max(c->timing.nInPoint, c->nDuration), c->timing.nInPoint, end);
            a->AddVideoItemData(c);
        }
    }

    CDVDProject& m_p;
};

// --- the project's entry points ---------------------------------------------------

BOOL CDVDProject::OpenFromFile(const QString& path, int& error, CStringArray& missingFiles, int, int)
{
    missingFiles.clear();
    error = OpenErrorNone;
    // Whatever happens below, a failure leaves an empty, untitled project.
    NewProject();
    auto fail = [&](int code, const QString& why) {
        NewProject();
        error = code;
        m_lastFileError = why;
        LogError("Open project file %s failed: %s", qUtf8Printable(path), qUtf8Printable(why));
        return FALSE;
    };
    const QFileInfo fi(path);
    if (path.isEmpty() || !fi.exists())
        return fail(OpenErrorNotFound, QStringLiteral("the file does not exist"));
    QFile file(path);
    if (!fi.isFile() || !file.open(QIODevice::ReadOnly))
        return fail(OpenErrorUnreadable, QStringLiteral("the file cannot be read"));
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(OpenErrorUnreadable, file.errorString());
    file.close();

    pugi::xml_document doc;
    // Keep line ends and whitespace-only texts exactly as saved (captions).
    const unsigned flags = (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(data.constData(), size_t(data.size()), flags, pugi::encoding_utf8);
    if (!parsed)
        return fail(OpenErrorNotProject, QStringLiteral("not a project file (%1 at byte %2)")
                                             .arg(qtext(parsed.description()))
                                             .arg(qint64(parsed.offset)));
    const pugi::xml_node root = doc.child(kRoot);
    if (!root)
        return fail(OpenErrorNotProject, QStringLiteral("not a project file"));
    const int version = root.attribute("version").as_int(0);
    if (version <= 0)
        return fail(OpenErrorBadContent, QStringLiteral("the file has no format version"));
    if (version > kFileVersion)
        return fail(OpenErrorNewerVersion,
                    QStringLiteral("the file was written by a newer program (format %1)").arg(version));

    ProjectFileReader reader(*this);
    QString why;
    t_projectFolder = fi.absolutePath();
    const bool read = reader.read(root, &why);
    t_projectFolder.clear();
    if (!read)
        return fail(OpenErrorBadContent, why);
    // The program-wide output profile follows the project only once the
    // whole file has been read: a broken file changes nothing.
    CAVOutputProfileManager& manager = GetAVOutputProfileManager();
    if (CAVOutputProfileGroup* g = manager.FindGroup(m_profileGroupName)) {
        manager.Set_pActiveProfileGroup(g);
        if (CAVOutputProfile* prof = g->FindProfile(m_profileName))
            g->Set_pActiveAVOutputProfile(prof);
    }
    ReadProfileValues(root.child("project"), manager);

    m_path = path;
    m_lastFileError.clear();
    // Encoded files of a former run are not in this run's work folder.
    SetAllEncodeDirty();
    ClearAllDirty();
    VerifyFileLinkValid(missingFiles, 1);
    return TRUE;
}

BOOL CDVDProject::SaveToFile(const QString& path)
{
    m_lastFileError.clear();
    if (path.isEmpty()) {
        m_lastFileError = QStringLiteral("no file name");
        return FALSE;
    }
    const QByteArray data = ProjectFileWriter(*this).write();
    QString why;
    if (!qfu::writeFileAtomically(path, data, &why)) {
        m_lastFileError = why;
        LogError("Save project file %s failed: %s", qUtf8Printable(path), qUtf8Printable(m_lastFileError));
        return FALSE;
    }
    m_path = path;
    return TRUE;
}
