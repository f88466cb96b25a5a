#include "authoring/encode/AlbumStreamJob.h"

#include "authoring/encode/AlbumEncode.h"
#include "authoring/encode/SubtitleFiles.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDProject.h"
#include "datamodel/ZwQuery.h"
#include "platform/sync/EventRelay.h"
#include "mediaplatform/encoding/Multiplex.h"
#include "mediaplatform/encoding/StreamCheck.h"
#include "mediaplatform/encoding/SubpictureMux.h"
#include "platform/log/Log.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>

namespace {

void logAlbumSound(const CDVDAlbumImage& album)
{
    LogPrintf("Slideshow duration:%d seconds", album.Get_nSlideshowLen(-1));
    LogPrintf("Audio duration:%d seconds, Loop %d", album.GetMusicTimeLen(),
              album.Get_dwTransDurationType() == 0 ? 1 : 0);
    for (int i = 0; i < album.GetBackgroundMusicCount(); ++i) {
        const _AUDIO_SOURCE* m = album.GetBackgroundMusic(i);
        LogPrintf("\tAudio Item %d: dur=%u off=%u filedur=%u file=%s ", i + 1, unsigned(m->TrimmedLength()),
                  unsigned(m->nStart), unsigned(m->nLength), qUtf8Printable(m->strPathName));
    }
}

} // namespace

AlbumStreamJob::AlbumStreamJob(CDVDAlbumImage& album, int engineFlag, AlbumEncodeContext& context)
    : m_album(album)
    , m_engineFlag(engineFlag)
    , m_ctx(context)
    , m_options(album.GetProject()->GetOptionsData())
{
}

int AlbumStreamJob::Run()
{
    CEventRelay relay(m_ctx.cancelEvent, m_stop);
    LogPrintf("Encoding album file begin...");
    LogPrintf("Album options data:");
    LogPrintf("\tnCorrection = %d", m_options->nCorrection);
    LogPrintf("\tnCropRatio = %d", m_options->nCropRatio);
    plan();
    logAlbumSound(m_album);
    LogPrintf("Encoding audio begin...");
    bool checkedComplete = false;
    if (!runStages(&checkedComplete))
        return 0;
    LogPrintf("Encoding audio finished.");
    LogPrintf("multiplex audio and video started...");
    if (!checkedComplete && !remux())
        return 0;
    LogPrintf(m_subtitles ? "multiplex audio and video finished" : "multiplex audio and video finished successfully");
    if (m_subtitles && !addSubtitles())
        return 0;
    if (!check())
        return 0;
    if (m_options->bDeleteTempFiles) {
        CZwQuery::DeleteFileFromFileName(m_work.audioFile, 1);
        CZwQuery::DeleteFileFromFileName(m_work.m2vFile, 1);
        CZwQuery::DeleteFileFromFileName(m_base + QStringLiteral("_temp.mpg"), 1);
    }
    CZwQuery::CloseFileHandleFromFileName(m_mpgFile, 1);
    return 1;
}

void AlbumStreamJob::plan()
{
    const CDVDProject& project = *m_album.GetProject();
    m_base = m_album.Get_strEncodeFileAllName();
    m_work.album = &m_album;
    m_work.discFormat = project.GetOutputDiscFormat();
    m_work.format = DvdFormatForProject(project);
    m_work.format.quality = m_engineFlag == 0;
    m_work.plan = PlanPhotoAlbumStream(m_album, m_work.format);
    m_work.sampleRate = m_work.discFormat == 2 ? 44100 : 48000;
    m_work.musicLength = m_album.GetEncodeMusicLength();
    m_work.samples =
        qint64(m_work.plan.frames) * m_work.sampleRate * m_work.format.fpsDen() / m_work.format.fpsNum();
    dvdenc::PictureSizeForCorrection(m_options->nCorrection, m_work.format.pal, &m_work.photoSize, nullptr);
    m_work.cropRatio = m_options->nCropRatio;
    m_work.seed = m_ctx.seed;
    m_work.progress = m_ctx.progress;
    m_work.firstFrameDrawn = m_ctx.firstFrameDrawn;

    m_subtitles = AlbumHasSubtitles(m_album);
    m_mpgFile = m_base + QStringLiteral(".mpg");
    m_work.audioFile = m_base + (m_work.discFormat == 2 ? QStringLiteral(".mp2") : QStringLiteral(".ac3"));
    m_work.m2vFile = m_base + QStringLiteral(".m2v");
    m_work.programFile = m_subtitles ? m_base + QStringLiteral("_temp.mpg") : m_mpgFile;
    QFile::remove(m_mpgFile);

    // A long album is encoded in pieces side by side; a short one in one
    // piece. However few the processors, a piece's key frame list stays one
    // argument the kernel takes (a two-hour album lists some 15,000).
    const int cores = m_ctx.cores > 0 ? m_ctx.cores : std::max(1, QThread::idealThreadCount());
    const dvdenc::DvdVideoFormat& f = m_work.format;
    const int pieceCount =
        m_ctx.pieces > 0
            ? m_ctx.pieces
            : std::max(AlbumPieceCount(m_work.plan.frames, f.framesPerSecond(), cores),
                       PiecesForKeyFrameList(dvdenc::KeyFrameList(m_work.plan.keyFrames, f.fpsNum(), f.fpsDen()).size()));
    m_work.pieces = CutAlbumIntoPieces(m_work.plan.frames, m_work.plan.cuts, pieceCount, m_work.plan.slowCuts);
    // The album's drawing threads are shared out among its pieces.
    m_work.renderThreads = m_ctx.renderThreads;
    if (m_work.pieces.size() > 1) {
        const int albumThreads = m_ctx.renderThreads > 0 ? m_ctx.renderThreads : cores - 1;
        m_work.renderThreads = std::max(1, albumThreads / int(m_work.pieces.size()));
    }
}

bool AlbumStreamJob::runStages(bool* checkedComplete)
{
    const bool inPieces = m_work.pieces.size() > 1;
    if (inPieces)
        LogPrintf("Album encode in %d pieces", int(m_work.pieces.size()));
    std::unique_ptr<AlbumStreamStages> stages =
        inPieces ? MakePieceStages(m_work, m_stop) : MakeOneEncoderStages(m_work, m_stop);
    const bool started = stages->Start();
    // The piece stages tell when their first frame is drawn; the one
    // encoder's renderer waits for its tool, so nothing is held back for it.
    if (m_work.firstFrameDrawn && (!inPieces || !started))
        m_work.firstFrameDrawn->set();
    if (!started) {
        const QString why = stages->Failure();
        stages.reset();
        removeWorkFiles();
        return fail(why);
    }
    const bool tasksOk = WaitForStageTasks(stages->Tasks(), m_stop);
    stages->Finish();
    QString why;
    if (tasksOk)
        *checkedComplete = stages->Complete(&why);
    else if (!cancelled())
        why = stages->Failure();
    if (tasksOk && why.isEmpty() && m_stop.isSet() && !cancelled())
        why = QStringLiteral("the album encode stopped");
    if (!why.isEmpty() || cancelled()) {
        stages.reset();
        removeWorkFiles();
        return why.isEmpty() ? false : fail(why);
    }
    return true;
}

// The first multiplex happened in the stages. A stream that is not complete
// is multiplexed again from the elementary streams; a result of -1 is a
// failure even when a file was left.
bool AlbumStreamJob::remux()
{
    QString why;
    const QString& muxed = m_work.programFile;
    auto muxedComplete = [&] {
        return dvdenc::CheckAlbumStream(dvdenc::ProbeProgramStream(muxed), m_work.plan.frames, false, &why);
    };
    if (muxedComplete())
        return true;
    LogPrintf("Try multiplex video and audio again...");
    LogError("The multiplexed stream is not complete: %s", qUtf8Printable(why));
    CMultiplex mux;
    const int r = mux.Multiplex(muxed, m_work.m2vFile, m_work.audioFile, m_work.discFormat, &m_stop, 1);
    if (m_stop.isSet()) {
        m_ctx.cancelled = true;
        return false;
    }
    if (r == -1 || !muxedComplete()) {
        QFile::remove(muxed);
        return fail(QStringLiteral("Error while multiplex audio and video."), 57500);
    }
    return true;
}

bool AlbumStreamJob::addSubtitles()
{
    WriteSubpictureControlFile(&m_album);
    WriteSubtitleScript(&m_album);
    LogPrintf("multiplex subtitle started...");
    CSubpictureMux spu;
    spu.SetPAL(m_work.format.pal);
    const int r = spu.SubPictureMux(1, m_work.programFile, m_mpgFile, m_base + QStringLiteral("_.xml"), &m_stop);
    if (m_stop.isSet()) {
        m_ctx.cancelled = true;
        return false;
    }
    if (r == -1) {
        LogPrintf("multiplex subtitle failed");
        return fail(QStringLiteral("the subtitles could not be added: %1").arg(spu.LastError()));
    }
    if (m_options->bDeleteTempFiles) {
        CZwQuery::DeleteFileFromFileName(m_base + QStringLiteral("_.xml"), 1);
        CZwQuery::DeleteFileFromFileName(m_base + QStringLiteral("_.srt"), 1);
    }
    if (QFileInfo(m_mpgFile).size() <= 0) {
        LogPrintf("multiplex subtitle failed(2)");
        return fail(QStringLiteral("the subtitles could not be added: no output"));
    }
    LogPrintf("multiplex subtitle finished successfully");
    return true;
}

// The finished stream must hold every picture and as much sound (without
// subtitles, the remux step has read it back already).
bool AlbumStreamJob::check()
{
    QString why;
    if (m_subtitles
        && !dvdenc::CheckAlbumStream(dvdenc::ProbeProgramStream(m_mpgFile), m_work.plan.frames, true, &why)) {
        CZwQuery::DeleteFileFromFileName(m_mpgFile, 1);
        return fail(QStringLiteral("the album stream is incomplete: %1").arg(why));
    }
    return true;
}

bool AlbumStreamJob::cancelled()
{
    if (m_ctx.cancelEvent && m_ctx.cancelEvent->isSet())
        m_ctx.cancelled = true;
    return m_ctx.cancelled;
}

bool AlbumStreamJob::fail(const QString& why, UINT stringId)
{
    if (!m_ctx.cancelled) {
        m_ctx.failureStringId = stringId;
        m_ctx.failureText = why;
        LogError("Album encode failed: %s", qUtf8Printable(why));
    }
    return false;
}

// Nothing half-written is left under a name a later run trusts.
void AlbumStreamJob::removeWorkFiles()
{
    QFile::remove(m_work.programFile);
    QFile::remove(m_work.m2vFile);
    QFile::remove(m_work.audioFile);
}

int EncodePhotoAlbumForDvd(CDVDAlbumImage* album, int* written, int engineFlag, AlbumEncodeContext& ctx)
{
    if (written)
        *written = 0;
    if (!album || !album->IsImageAlbum() || !album->GetProject())
        return 0;
    const int result = AlbumStreamJob(*album, engineFlag, ctx).Run();
    if (written)
        *written = result;
    return result;
}
