#include "authoring/encode/VideoFileRun.h"

#include "authoring/encode/RunTools.h"
#include "authoring/encode/VideoFileNames.h"
#include "authoring/jobs/RunHandler.h"
#include "authoring/jobs/RunMessages.h"
#include "datamodel/AVOutputProfile.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDAlbumMovie.h"
#include "datamodel/DVDProject.h"
#include "datamodel/ZwQuery.h"
#include "platform/bluray/BdmvWriter.h"
#include "platform/bluray/MuxMeta.h"
#include "platform/core/AtomicFile.h"
#include "mediaplatform/encoding/StreamCheck.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"

#include <cmath>

CZKWSingleFlag& VideoEncodeGuard()
{
    static CZKWSingleFlag flag(QStringLiteral("VideoEncodeEx"));
    return flag;
}

CVideoFileRun::CVideoFileRun(CDVDProject& project, IRunHandler& handler)
    : CRun(project, handler, VideoEncodeGuard(), "video file")
{
}

CVideoFileRun::~CVideoFileRun()
{
    stopAndJoin();
}

CAVOutputProfile* CVideoFileRun::CurrentProfile(const CDVDProject& project)
{
    if (project.GetEmOutputType() == CDVDProject::OutputTypeBluRay)
        return project.Get_pBlueRayProfile();
    return CDVDProject::GetAVOutputProfileManager().Get_pActiveAVOutputProfile();
}

QString CVideoFileRun::BlurayFolder(const CDVDProject& project)
{
    // In the user's output folder: the work folder is hidden and is removed
    // when the program next starts.
    Q_UNUSED(project);
    QString base = CDVDProject::GetAVOutputProfileManager().Get_strOutputPath();
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + QStringLiteral("Bluray_Folder");
}

QString CVideoFileRun::MakeOutputFileName(const CDVDAlbumBase& album) const
{
    const CAVOutputProfile* profile = m_profile ? m_profile : CurrentProfile(m_project);
    return MakeVideoOutputFileName(m_project, album, profile,
                                   m_project.GetEmOutputType() == CDVDProject::OutputTypeBluRay);
}

QStringList CVideoFileRun::requiredTools() const
{
    return VideoFileRunTools();
}

void CVideoFileRun::onStart()
{
    m_outputType = m_project.GetEmOutputType();
    m_profile = CurrentProfile(m_project);
    m_albumFrames = 0;
    m_doneFrames = 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_outputFiles.clear();
    m_outputFolder.clear();
}

QStringList CVideoFileRun::GetOutputFiles() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_outputFiles;
}

QString CVideoFileRun::GetOutputFolder() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_outputFolder;
}

void CVideoFileRun::fail(const RunText& message, const QString& detail)
{
    // The run cannot go on: its window closes after the message.
    recordFailure(message, detail, true);
}

void CVideoFileRun::albumStarts(int frames)
{
    m_albumFrames = frames;
    m_notify.Post(WM_ENCODE_STAGE_FRAMES, WPARAM(std::max(0, frames)), LPARAM(m_doneFrames));
    // Nothing of the new album is done yet: its bar and its file start at 0.
    m_notify.Post(WM_VIDEO_ENCODE_PROGRESS, 0, 0);
}

QString CVideoFileRun::checkOutput(const QString& file, double seconds) const
{
    const dvdenc::ProgramStreamInfo info = dvdenc::ProbeProgramStream(file);
    if (!info.opened)
        return QStringLiteral("the file cannot be read back: %1").arg(info.error);
    const double fps = m_profile->Get_dblVideoFrameRate() > 0 ? m_profile->Get_dblVideoFrameRate() : 25;
    // Whole output frames may round either way; sound is cut to the pictures.
    const double slack = 1.5 / fps + 0.01;
    if (info.videoFrames <= 0 || std::fabs(info.videoSeconds - seconds) > slack)
        return QStringLiteral("it holds %1 s of pictures instead of %2 s").arg(info.videoSeconds).arg(seconds);
    if (info.audioStreams < 1 || std::fabs(info.audioSeconds - seconds) > slack)
        return QStringLiteral("it holds %1 s of sound instead of %2 s").arg(info.audioSeconds).arg(seconds);
    if (info.audioRate != m_profile->Get_nAudioSampleRate() || info.audioChannels != m_profile->Get_nAudioChannel())
        return QStringLiteral("its sound is %1 Hz with %2 channels instead of %3 Hz with %4")
            .arg(info.audioRate)
            .arg(info.audioChannels)
            .arg(m_profile->Get_nAudioSampleRate())
            .arg(m_profile->Get_nAudioChannel());
    return QString();
}

void CVideoFileRun::run()
{
    const bool bluray = m_outputType == CDVDProject::OutputTypeBluRay;
    const int fps = m_project.Get_nFramesPerSecond();
    LogPrintf("Video file run: %d albums, output type %d, profile %s", m_project.GetAlbumCount(), m_outputType,
              m_profile ? qUtf8Printable(m_profile->Get_strProfileName()) : "(none)");

    bool failed = false;
    QStringList streams;
    if (!m_profile) {
        fail(RunText::id(IDS_NO_OUTPUT_PROFILE), QStringLiteral("no output profile"));
        failed = true;
    }
    m_random.Seed(m_project);
    for (int i = 0; !failed && i < m_project.GetAlbumCount(); ++i) {
        if (m_state.isCancelled()) {
            failed = true;
            break;
        }
        CDVDAlbumBase* album = m_project.GetAlbum(i);
        m_albumSeed = m_random.NextAlbumSeed();
        m_notify.Post(WM_ENCODE_ALBUM_STARTED, WPARAM(i));
        int albumFailed = 1;
        if (album->IsImageAlbum()) {
            auto* photos = static_cast<CDVDAlbumImage*>(album);
            EncodePhotoAlbum(photos, &albumFailed);
            if (!albumFailed)
                m_doneFrames += (photos->Get_nSlideshowLen(-1) + photos->Get_nTitleDuration() +
                                 photos->Get_nCreditDuration()) * fps;
        } else if (album->IsMovieAlbum()) {
            auto* movie = static_cast<CDVDAlbumMovie*>(album);
            EncodeVideoAlbum(movie, &albumFailed);
            if (!albumFailed)
                m_doneFrames += int((movie->GetAlbumDuration() + 500) / 1000) * fps;
        }
        if (albumFailed || m_state.isCancelled()) {
            failed = true;
            break;
        }
        if (bluray)
            streams << MakeOutputFileName(*album);
    }

    if (!failed && bluray && !makeBlurayFolder(streams))
        failed = true;
    if (bluray && m_profile) {
        // The album streams are only the folder's material: whatever
        // happened, they go.
        for (int i = 0; i < m_project.GetAlbumCount(); ++i)
            CZwQuery::DeleteFileFromFileName(
                QStringLiteral("%1.%2").arg(m_project.GetAlbum(i)->Get_strEncodeFileAllName(),
                                            m_profile->Get_strOutputFileExtName()),
                1);
    }

    const bool cancelled = m_state.isCancelled();
    if (cancelled)
        LogPrintf("Video file run cancelled.");
    if (cancelled)
        clearFailure();
    end(!failed ? Outcome::Finished : cancelled ? Outcome::Cancelled : Outcome::Failed);
    if (failed && !cancelled)
        postRecordedFailure();
    m_notify.Post(WM_VIDEO_ENCODE_DONE, failed ? 0 : 1);
}

bool CVideoFileRun::makeBlurayFolder(const QStringList& streams)
{
    const QString temp = m_project.Get_strTempFilePath();
    const QString folder = BlurayFolder(m_project);
    const QString metaPath = temp + QStringLiteral("temp.meta");
    CDVDProject::RemoveAllDirectoriesZW(folder);
    const QString meta = bdmv::BuildMuxMeta(streams, m_profile->Get_dblVideoFrameRate());
    QString why;
    if (!qfu::writeFileAtomically(metaPath, meta.toUtf8(), &why)) {
        LogError("Create temporary meta file for Blue-Ray %s error: %s", qUtf8Printable(metaPath),
                 qUtf8Printable(why));
        fail(RunText::id(IDS_BLURAY_FOLDER_FAILED), QStringLiteral("%1: %2").arg(metaPath, why));
        return false;
    }
    LogPrintf("Blu-ray meta file:\n%s", qUtf8Printable(meta));
    m_notify.Post(WM_BLURAY_FOLDER_PROGRESS, 0);

    bdmv::CBdmvWriter writer;
    writer.SetCancelEvent(&m_state.cancelEvent);
    int lastPercent = 0;
    writer.SetProgress([this, &lastPercent](qint64 done, qint64 total) {
        const int percent = total > 0 ? int(done * 100 / total) : 0;
        if (percent != lastPercent) {
            lastPercent = percent;
            m_notify.Post(WM_BLURAY_FOLDER_PROGRESS, WPARAM(percent));
        }
    });
    bdmv::BdmvFormat format;
    format.width = m_profile->Get_nVideoWidth();
    format.height = m_profile->Get_nVideoHeight();
    format.audioChannels = m_profile->Get_nAudioChannel();
    format.audioSampleRate = m_profile->Get_nAudioSampleRate();
    const bool written = writer.WriteFromMeta(metaPath, folder, format, true);
    CZwQuery::DeleteFileFromFileName(metaPath, 1);
    CDVDProject::CloseFilesAllDirectoriesZW(folder);
    if (!written) {
        if (!writer.WasCancelled())
            fail(RunText::id(IDS_BLURAY_FOLDER_FAILED), writer.LastError());
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_outputFolder = folder;
    return true;
}
