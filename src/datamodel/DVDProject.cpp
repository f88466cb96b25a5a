#include "datamodel/DVDProject.h"
#include "datamodel/AlbumFileChecks.h"

#include "platform/core/Paths.h"
#include "platform/core/RegularFile.h"
#include "platform/core/WorkFolderLock.h"
#include "platform/log/Log.h"
#include "platform/media/MediaProbe.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QSet>

#include <atomic>
#include <cstring>

// --- statics ------------------------------------------------------------------

int (*CDVDProject::g_m_readwrite_callback)(void*, float) = nullptr;
void* CDVDProject::g_m_readwrite_callback_userdata = nullptr;
QString CDVDProject::g_m_strAppTempPathBase;
QString CDVDProject::g_m_strYUVDumpPipeName;
QString CDVDProject::g_m_strPCMDumpPipeName;
QString CDVDProject::g_m_strMPEG2DumpPipeName;
QString CDVDProject::g_m_strMKISODumpPipeName;

namespace {

QMutex g_staticsLock;
QString g_extName = QStringLiteral("wmq");
QString g_defaultMenuTemplate = QStringLiteral("19basic.xml");
CDVDProject* g_globalProject = nullptr;
void* g_mainWindow = nullptr;
std::atomic<int> g_encodeEngine{0};

QString withoutTrailingSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// A 12-digit work folder name for this run, unique in the process and not
// taken on disk: the time stamp "yyMMddHHmmss", counted up when taken.
QString newSessionId(const QString& base)
{
    static QMutex lock;
    static QSet<QString> used;
    QMutexLocker guard(&lock);
    qint64 n = QDateTime::currentDateTime().toString(QStringLiteral("yyMMddHHmmss")).toLongLong();
    for (;; ++n) {
        const QString id = QStringLiteral("%1").arg(n % 1000000000000LL, 12, 10, QLatin1Char('0'));
        if (!used.contains(id) && !QFileInfo::exists(qfu::joinPath(base, id))) {
            used.insert(id);
            return id;
        }
    }
}

bool isDangerousFolder(const QString& path)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return path.trimmed().isEmpty() || clean == QLatin1String("/") || clean == QDir::homePath();
}

} // namespace

// --- life -----------------------------------------------------------------

CDVDProject::CDVDProject()
{
    m_tempBase = withoutTrailingSlash(qfu::defaultTempBaseDir());
    m_sessionId = newSessionId(m_tempBase);
    m_randomSeed = QRandomGenerator::global()->generate();
    resetState();
}

CDVDProject::~CDVDProject()
{
    clearAlbums();
    if (GetGlobalDVDProject() == this)
        SetGlobalDVDProject(nullptr);
}

void CDVDProject::clearAlbums()
{
    const QList<CDVDAlbumBase*> albums = std::exchange(m_albums, {});
    qDeleteAll(albums);
}

void CDVDProject::resetState()
{
    clearAlbums();
    m_nextAlbumId = 1;
    m_activeAlbum = -1;
    m_path.clear();
    m_dirty = FALSE;
    m_menuEncodeDirty = TRUE;
    m_options = qfu::options::defaults();
    m_outputType = OutputTypeDVD;
    m_discFormat = 0;
    m_menuTemplate = GetDefaultDVDMenuTemplate();
    m_menuTitle.clear();
    ZeroRecord(m_titleFont);
    m_menuMusic.clear();
    m_menuImages.clear();
    m_extraFiles.clear();
    m_extraFolder = QStringLiteral("ExtraFiles");
    m_extraSize = 0;
    m_profileGroupName.clear();
    m_profileName.clear();
}

void CDVDProject::NewProject()
{
    resetState();
    m_lastFileError.clear();
}

void CDVDProject::SetProjectExtName(const QString& ext)
{
    QMutexLocker lock(&g_staticsLock);
    g_extName = ext.startsWith(QLatin1Char('.')) ? ext.mid(1) : ext;
}

QString CDVDProject::GetProjectExtName()
{
    QMutexLocker lock(&g_staticsLock);
    return g_extName;
}

// --- change marks -----------------------------------------------------------

BOOL CDVDProject::Get_bDirty() const
{
    if (m_dirty)
        return TRUE;
    for (const CDVDAlbumBase* a : m_albums)
        if (a->Get_bDirty())
            return TRUE;
    return FALSE;
}

void CDVDProject::ClearAllDirty()
{
    m_dirty = FALSE;
    for (CDVDAlbumBase* a : m_albums)
        a->m_dirty = FALSE;
}

void CDVDProject::SetAllEncodeDirty()
{
    for (CDVDAlbumBase* a : m_albums)
        a->Put_bEncodeDirty(TRUE);
    m_menuEncodeDirty = TRUE;
}

// --- albums -------------------------------------------------------------

CDVDAlbumBase* CDVDProject::GetAlbum(int index) const
{
    return (index >= 0 && index < m_albums.size()) ? m_albums.at(index) : nullptr;
}

int CDVDProject::IndexOfAlbum(const CDVDAlbumBase* album) const
{
    return int(m_albums.indexOf(const_cast<CDVDAlbumBase*>(album)));
}

void CDVDProject::setupAlbum(CDVDAlbumBase* album)
{
    album->m_project = this;
    album->m_id = m_nextAlbumId++;
    album->m_encodeDirty = TRUE;
}

CDVDAlbumImage* CDVDProject::AllocImageAlbum(const CDVDAlbumImage* tmpl)
{
    CDVDAlbumImage* album = tmpl ? new CDVDAlbumImage(*tmpl, this) : new CDVDAlbumImage(this);
    setupAlbum(album);
    return album;
}

CDVDAlbumMovie* CDVDProject::AllocMovieAlbum(const CDVDAlbumMovie* tmpl)
{
    CDVDAlbumMovie* album = tmpl ? new CDVDAlbumMovie(*tmpl, this) : new CDVDAlbumMovie(this);
    setupAlbum(album);
    return album;
}

BOOL CDVDProject::AddAlbum(CDVDAlbumBase* album)
{
    if (!album || album->GetProject() != this || IndexOfAlbum(album) >= 0)
        return FALSE;
    if (m_activeAlbum >= 0 && m_activeAlbum <= m_albums.size())
        m_albums.insert(m_activeAlbum, album);
    else
        m_albums.append(album);
    m_dirty = TRUE;
    m_menuEncodeDirty = TRUE;
    return TRUE;
}

BOOL CDVDProject::DeleteAlbum(CDVDAlbumBase* album)
{
    const int i = IndexOfAlbum(album);
    if (i < 0)
        return FALSE;
    m_albums.removeAt(i);
    if (m_activeAlbum == i)
        m_activeAlbum = -1;
    else if (m_activeAlbum > i)
        --m_activeAlbum;
    delete album;
    m_dirty = TRUE;
    m_menuEncodeDirty = TRUE;
    return TRUE;
}

BOOL CDVDProject::MoveAlbumPos(CDVDAlbumBase* target, CDVDAlbumBase* moved)
{
    if (target == moved)
        return FALSE;
    const int from = IndexOfAlbum(moved);
    if (from < 0 || (target && IndexOfAlbum(target) < 0))
        return FALSE;
    m_albums.removeAt(from);
    const int to = target ? IndexOfAlbum(target) : int(m_albums.size());
    m_albums.insert(to, moved);
    m_dirty = TRUE;
    m_menuEncodeDirty = TRUE;
    return TRUE;
}

int CDVDProject::GetTotalImages() const
{
    int n = 0;
    for (const CDVDAlbumBase* a : m_albums)
        if (const auto* p = dynamic_cast<const CDVDAlbumImage*>(a))
            n += p->GetDVDImageCount();
    return n;
}

int CDVDProject::GetTotalVidepClips() const
{
    int n = 0;
    for (const CDVDAlbumBase* a : m_albums)
        if (const auto* m = dynamic_cast<const CDVDAlbumMovie*>(a))
            n += m->Get_nVideoItemCount();
    return n;
}

int CDVDProject::GetTotalFrames() const
{
    const qint64 fps = Get_nFramesPerSecond();
    qint64 frames = 0;
    for (const CDVDAlbumBase* a : m_albums) {
        if (const auto* p = dynamic_cast<const CDVDAlbumImage*>(a))
            frames += fps * (p->Get_nTitleDuration() + p->Get_nSlideshowLen(-1) + p->Get_nCreditDuration());
        else if (const auto* m = dynamic_cast<const CDVDAlbumMovie*>(a))
            frames += m->GetAlbumDuration() * fps / 1000;
    }
    return int(std::min<qint64>(frames, std::numeric_limits<int>::max()));
}

namespace {

// A file an album refers to that is not there goes to the missing files; one
// that is there but is no regular file (a named pipe, a device, a folder) to
// the unreadable ones, whose report names its kind.
void sortOutOddFile(const QString& path, CAlbumBreakLinkInfo& info)
{
    if (!QFileInfo::exists(path)) {
        if (!info.missingFiles.contains(path))
            info.missingFiles.append(path);
    } else if (!qfu::IsRegularFile(path) && !info.unreadableFiles.contains(path)) {
        info.unreadableFiles.append(path);
    }
}

} // namespace

BOOL CDVDProject::FindInvalidObject(CDVDAlbumArray& invalidAlbums,
                                    CAlbumBreakLinkInfoArray& brokenLinks) const
{
    const AlbumFileChecks checks(m_albums);
    for (CDVDAlbumBase* a : m_albums) {
        CAlbumBreakLinkInfo info;
        info.pAlbum = a;
        if (auto* p = dynamic_cast<CDVDAlbumImage*>(a)) {
            if (p->GetDVDImageCount() == 0)
                invalidAlbums.append(a);
            QSet<QString> slidePaths;
            for (CDVDImage* s : p->GetDVDImageArray()) {
                if (s->Get_nImageType() == CDVDImage::TypeColor || s->Get_strPathName().isEmpty())
                    continue;
                const QString path = s->Get_strPathName();
                slidePaths.insert(path);
                const FileVerdict verdict = checks.Photo(path);
                if (verdict == FileVerdict::Missing)
                    info.missingSlides.append(s);
                else if (verdict == FileVerdict::Unreadable)
                    info.unreadableSlides.append(s);
            }
            for (const QString& f : p->GetReferencedFiles())
                if (!slidePaths.contains(f))
                    sortOutOddFile(f, info);
            for (int i = 0; i < p->GetBackgroundMusicCount(); ++i) {
                const QString music = p->GetBackgroundMusic(i)->strPathName;
                if (checks.Music(music) == FileVerdict::Unreadable && !info.unreadableFiles.contains(music))
                    info.unreadableFiles.append(music);
            }
        } else if (auto* m = dynamic_cast<CDVDAlbumMovie*>(a)) {
            if (m->Get_nVideoItemCount() == 0)
                invalidAlbums.append(a);
            for (const QString& f : m->GetReferencedFiles())
                sortOutOddFile(f, info);
        }
        if (!info.missingSlides.isEmpty() || !info.missingFiles.isEmpty() || !info.unreadableSlides.isEmpty()
            || !info.unreadableFiles.isEmpty())
            brokenLinks.append(info);
    }
    return (!invalidAlbums.isEmpty() || !brokenLinks.isEmpty()) ? TRUE : FALSE;
}

BOOL CDVDProject::VerifyFileLinkValid(CStringArray& missingFiles, int) const
{
    QSet<QString> seen;
    auto check = [&](const QString& f) {
        if (f.isEmpty() || seen.contains(f))
            return;
        seen.insert(f);
        if (!QFileInfo(f).isFile())
            missingFiles.append(f);
    };
    for (const CDVDAlbumBase* a : m_albums)
        for (const QString& f : a->GetReferencedFiles())
            check(f);
    for (const QString& f : m_menuMusic)
        check(f);
    for (const QString& f : m_menuImages)
        check(f);
    for (const QString& f : m_extraFiles)
        check(f);
    return missingFiles.isEmpty() ? TRUE : FALSE;
}

// --- options and output -----------------------------------------------------

void CDVDProject::SetProjectOptionsData(const _PROJECT_OPTIONS_DATA* data)
{
    if (!data || std::memcmp(data, &m_options, sizeof m_options) == 0)
        return;
    std::memcpy(&m_options, data, sizeof m_options);
    m_dirty = TRUE;
}

void CDVDProject::SetEmOutputType(int type)
{
    if (type == m_outputType)
        return;
    m_outputType = type;
    m_dirty = TRUE;
}

void CDVDProject::SetOutputDiscFormat(int format)
{
    if (format == m_discFormat)
        return;
    m_discFormat = format;
    m_dirty = TRUE;
}

int CDVDProject::GetEmVideoEncodeEngine()
{
    return g_encodeEngine.load();
}

void CDVDProject::SetEmVideoEncodeEngine(int engine)
{
    g_encodeEngine.store(engine);
}

CAVOutputProfileManager& CDVDProject::GetAVOutputProfileManager()
{
    static CAVOutputProfileManager manager;
    return manager;
}

CAVOutputProfile* CDVDProject::GetCurrentAVOutputProfile() const
{
    if (m_outputType == OutputTypeBluRay)
        return m_bluRay;
    return GetAVOutputProfileManager().Get_pActiveAVOutputProfile();
}

// --- disc menu, extra files, themes ---------------------------------------

void CDVDProject::SetMenuTemplateName(const QString& name)
{
    if (name == m_menuTemplate)
        return;
    m_menuTemplate = name;
    m_dirty = TRUE;
    m_menuEncodeDirty = TRUE;
}

void CDVDProject::SetDefaultDVDMenuTemplate(const QString& name)
{
    QMutexLocker lock(&g_staticsLock);
    g_defaultMenuTemplate = name;
}

QString CDVDProject::GetDefaultDVDMenuTemplate()
{
    QMutexLocker lock(&g_staticsLock);
    return g_defaultMenuTemplate;
}

void CDVDProject::SetMenuTitleText(const QString& text)
{
    if (text == m_menuTitle)
        return;
    m_menuTitle = text;
    m_dirty = TRUE;
    m_menuEncodeDirty = TRUE;
}

void CDVDProject::SetTitleFont(const _DiscMenuFont& font)
{
    if (std::memcmp(&font, &m_titleFont, sizeof font) == 0)
        return;
    m_titleFont = font;
    m_dirty = TRUE;
    m_menuEncodeDirty = TRUE;
}

qint64 CDVDProject::UpdateExtraFilesSize()
{
    qint64 total = 0;
    for (const QString& f : m_extraFiles)
        total += TryGetFileSize(f);
    m_extraSize = total;
    return total;
}

void CDVDProject::AddThemeToList(const _ALBUM_THEME* theme)
{
    if (theme)
        m_themes.append(theme);
}

const _ALBUM_THEME* CDVDProject::GetThemeAt(int index) const
{
    return (index >= 0 && index < m_themes.size()) ? m_themes.at(index) : nullptr;
}

// --- paths and pipes --------------------------------------------------------

void CDVDProject::Put_strTempFilePathBase(const QString& folder)
{
    m_tempBase = withoutTrailingSlash(folder);
}

QString CDVDProject::Get_strTempFilePath() const
{
    QString folder = qfu::joinPath(m_tempBase, m_sessionId);
    if (!m_workLock)
        m_workLock = std::make_unique<qfu::WorkFolderLock>();
    if (!m_workLock->held() || m_workLock->folder() != folder || !QFileInfo::exists(folder)) {
        // The folder is made here, not when the name was chosen: another
        // copy started in the same second may have chosen the same name and
        // made it since. Only the copy that makes a folder works in it; the
        // other moves on to the next free name.
        for (int attempt = 0; attempt < 100 && !m_workLock->claim(folder); ++attempt) {
            m_workLock = std::make_unique<qfu::WorkFolderLock>();
            m_sessionId = newSessionId(m_tempBase);
            folder = qfu::joinPath(m_tempBase, m_sessionId);
        }
        // A cleaning in another copy may take a folder between its making and
        // its lock: make and lock again until the lock stands in the folder.
        for (int attempt = 0; attempt < 3 && !(m_workLock->take(folder) && QFileInfo::exists(folder)); ++attempt) {
            CreateAllDirectories(folder);
            m_workLock = std::make_unique<qfu::WorkFolderLock>();
            if (attempt == 2)
                LogPrintf("Work folder %s: its in-use lock cannot be taken", qUtf8Printable(folder));
        }
    }
    return qfu::withTrailingSlash(folder);
}

QString CDVDProject::GetExeFilePath()
{
    return withoutTrailingSlash(qfu::contentDir());
}

void CDVDProject::SetDefaultPipeNames()
{
    g_m_strYUVDumpPipeName = QStringLiteral("tarv_wmq_yuv420_pp");
    g_m_strPCMDumpPipeName = QStringLiteral("tarv_wmq_pcm_pp");
    g_m_strMPEG2DumpPipeName = QStringLiteral("tarv_wmq_mpeg2enc_pp");
    g_m_strMKISODumpPipeName = QStringLiteral("tarv_wmq_mkiso_pp");
}

QString CDVDProject::GetPipePath(const QString& pipeName, const QString& folder)
{
    QString name = pipeName;
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    if (cut >= 0)
        name = name.mid(cut + 1);
    return qfu::joinPath(folder, name);
}

void CDVDProject::SetGlobalDVDProject(CDVDProject* project)
{
    QMutexLocker lock(&g_staticsLock);
    g_globalProject = project;
}

CDVDProject* CDVDProject::GetGlobalDVDProject()
{
    QMutexLocker lock(&g_staticsLock);
    return g_globalProject;
}

void CDVDProject::SetGlobalMainHWnd(void* window)
{
    QMutexLocker lock(&g_staticsLock);
    g_mainWindow = window;
}

void* CDVDProject::GetGlobalMainHWnd()
{
    QMutexLocker lock(&g_staticsLock);
    return g_mainWindow;
}

// --- file helpers -----------------------------------------------------------

BOOL CDVDProject::CreateAllDirectories(const QString& path)
{
    if (path.isEmpty())
        return FALSE;
    return qfu::makePath(path) ? TRUE : FALSE;
}

BOOL CDVDProject::RemoveAllDirectories(const QString& path)
{
    // An empty path would name the current folder: never remove that.
    if (isDangerousFolder(path))
        return FALSE;
    const QFileInfo fi(path);
    if (!fi.exists())
        return TRUE;
    if (!fi.isDir())
        return FALSE;
    QDir(path).removeRecursively();
    return QFileInfo::exists(path) ? FALSE : TRUE;
}

BOOL CDVDProject::RemoveAllDirectoriesZW(const QString& path)
{
    return RemoveAllDirectories(path);
}

BOOL CDVDProject::CloseFilesAllDirectoriesZW(const QString&)
{
    return TRUE;
}

qint64 CDVDProject::TryGetFileSize(const QString& path, int)
{
    const QFileInfo fi(path);
    return (!path.isEmpty() && fi.isFile()) ? fi.size() : 0;
}

int CDVDProject::GetMusicDuration(const QString& path)
{
    return int(GetMusicDurationMs(path) / 1000);
}

BOOL CDVDProject::IsMusicFileSizeAccepted(const QString& path)
{
    const QFileInfo fi(path);
    if (path.isEmpty() || !fi.isFile())
        return FALSE;
    const bool wav = fi.suffix().compare(QLatin1String("wav"), Qt::CaseInsensitive) == 0;
    return fi.size() > (wav ? 307200 : 30720) ? TRUE : FALSE;
}

QString CDVDProject::Dos2Unix(const QString& text)
{
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return out;
}

QString CDVDProject::Unix2Dos(const QString& text)
{
    QString out = Dos2Unix(text);
    out.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return out;
}

QString CDVDProject::FilterPathIllegalChar(const QString& path, QChar replacement)
{
    QString out = path;
    for (QChar& c : out)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = replacement;
    return out;
}

QString CDVDProject::FilterFileNameIllegalChar(const QString& name, QChar replacement)
{
    QString out = FilterPathIllegalChar(name, replacement);
    for (QChar& c : out)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\'))
            c = replacement;
    return out;
}
