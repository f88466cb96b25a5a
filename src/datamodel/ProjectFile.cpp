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
#include "datamodel/ProjectFileXml.h"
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

using namespace projectfile;

namespace {

constexpr const char* kRoot = "glennary-project";
namespace lim = qfu::limits;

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
            writeIntensity(n.append_child("adjust"), *i);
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
        cutOptionText(m_p.m_options.szVolumeLabel, qfu::options::kVolumeLabelBytes, "szVolumeLabel");
        cutOptionText(m_p.m_options.szPublisher, qfu::options::kPublisherBytes, "szPublisher");
        cutOptionText(m_p.m_options.szCopyright, qfu::options::kCopyrightBytes, "szCopyright");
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
            readIntensity(adj, i);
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
    SetProjectFolder(fi.absolutePath());
    const bool read = reader.read(root, &why);
    SetProjectFolder(QString());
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
    if (!SaveCopyToFile(path))
        return FALSE;
    m_path = path;
    return TRUE;
}

BOOL CDVDProject::SaveCopyToFile(const QString& path)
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
    return TRUE;
}
