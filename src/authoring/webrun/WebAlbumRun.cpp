#include "authoring/webrun/WebAlbumRun.h"

#include "authoring/jobs/RunMessages.h"
#include "authoring/webalbum/WebAlbumGenerator.h"
#include "authoring/webalbum/WebAlbumNames.h"
#include "authoring/webalbum/WebAlbumTemplates.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDProject.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

// A hidden folder an album is made in, removed with everything in it unless
// kept. Made with mkdir's own permissions (the user's umask), so that the
// published folder can be read by a web server once uploaded.
class StagingFolder {
public:
    StagingFolder(const QString& base, const QString& name)
    {
        for (int tries = 0; tries < 100 && m_path.isEmpty(); ++tries) {
            const QString candidate = base + QStringLiteral("/.") + name + QStringLiteral(".partial-")
                                      + QString::number(QRandomGenerator::global()->generate(), 36);
            if (!QFileInfo::exists(candidate) && QDir().mkdir(candidate))
                m_path = candidate;
        }
    }
    ~StagingFolder()
    {
        if (!m_keep && !m_path.isEmpty())
            QDir(m_path).removeRecursively();
    }
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    bool isValid() const { return !m_path.isEmpty(); }
    QString path() const { return m_path; }
    void keep() { m_keep = true; }

private:
    QString m_path;
    bool m_keep = false;
};

} // namespace

CZKWSingleFlag& WebAlbumEncodeGuard()
{
    static CZKWSingleFlag flag(QStringLiteral("WebAlbumEncode"));
    return flag;
}

CWebAlbumRun::CWebAlbumRun(CDVDProject& project, IRunHandler& handler, CWebAlbumTemplates& templates)
    : CRun(project, handler, WebAlbumEncodeGuard(), "web album")
    , m_templates(templates)
{
}

CWebAlbumRun::~CWebAlbumRun()
{
    stopAndJoin();
}

void CWebAlbumRun::onStart()
{
    m_firstIndex.clear();
    m_folders.clear();
    m_skipped.clear();
}

void CWebAlbumRun::run()
{
    LogPrintf("Output Web Album files...");
    bool ok = true;
    for (int i = 0; i < m_project.GetAlbumCount(); ++i) {
        if (m_state.isCancelled()) {
            ok = false;
            break;
        }
        auto* album = dynamic_cast<CDVDAlbumImage*>(m_project.GetAlbum(i));
        if (!album || !album->IsImageAlbum() || album->GetDVDImageCount() == 0)
            continue;
        m_notify.Post(WM_ENCODE_ALBUM_STARTED, WPARAM(i));
        LogPrintf("Create web album no. %d start...", i + 1);
        if (!makeAlbum(*album)) {
            ok = false;
            break;
        }
        LogPrintf("Create web album no. %d finished successfully.", i + 1);
    }
    end(ok ? Outcome::Finished : Outcome::Cancelled); // a failure has settled it already
    m_notify.Post(WM_WEBALBUM_RUN_DONE, ok ? 1 : 0);
}

bool CWebAlbumRun::makeAlbum(CDVDAlbumImage& album)
{
    LogPrintf("Encoding web album file begin...");
    const QString base = QDir::cleanPath(m_templates.GetOutputFolder() + QStringLiteral("/WebAlbum"));
    const QString name = webalbum::AlbumFolderName(album.Get_strAlbumName());
    auto fail = [this](const RunText& message, const QString& detail) {
        postFailure(message, detail, true);
        return false;
    };
    if (!CDVDProject::CreateAllDirectories(base))
        return fail(RunText::text(QStringLiteral("The web album folder could not be made.")), base);

    // Made out of sight, then renamed into place whole.
    StagingFolder staging(base, name);
    if (!staging.isValid())
        return fail(RunText::text(QStringLiteral("The web album folder could not be made.")), base);

    WEBALBUMSETTINGS settings;
    m_templates.GetSettings(settings);
    settings.album = &album;
    settings.notifyWindow = m_notify;
    settings.outputFolder = staging.path();
    settings.title = album.Get_strAlbumName();
    settings.cancelEvent = &m_state.cancelEvent;
    WebAlbumReport report;
    m_templates.Generate(settings, &report);
    m_skipped << report.skipped;
    if (report.outcome == WebAlbumReport::Cancelled)
        return false;
    if (report.outcome == WebAlbumReport::Failed)
        return fail(RunText::text(report.problem), report.detail);

    QString folder = base + QLatin1Char('/') + name;
    for (int d = 1; QFileInfo::exists(folder); ++d)
        folder = base + QLatin1Char('/') + name + QString::asprintf("-%04d", d);
    if (!QDir().rename(staging.path(), folder))
        return fail(RunText::text(QStringLiteral("The web album folder could not be made.")), folder);
    staging.keep();
    m_folders << folder;
    if (m_firstIndex.isEmpty())
        m_firstIndex = folder + QStringLiteral("/index.html");
    if (report.outcome == WebAlbumReport::MadeWithProblem)
        m_handler.Ask(RunText::text(report.problem), MB_OK | MB_ICONWARNING);
    LogPrintf("Encoding web album file end.");
    return true;
}
