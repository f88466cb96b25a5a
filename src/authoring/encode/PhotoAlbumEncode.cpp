#include "authoring/encode/AlbumEncode.h"

#include "authoring/encode/AlbumSplit.h"
#include "authoring/encode/AlbumStreamPlan.h"
#include "authoring/encode/PhotoAlbumSplitEncode.h"
#include "authoring/encode/StageTasks.h"
#include "authoring/encode/SubtitleFiles.h"
#include "render/slideshow/SlideEncoder.h"
#include "mediaplatform/audio/DSTLAudio.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDProject.h"
#include "datamodel/ZwQuery.h"
#include "mediaplatform/encoding/CmdEncoder.h"
#include "mediaplatform/encoding/DvdFormat.h"
#include "mediaplatform/encoding/DvdToolOptions.h"
#include "mediaplatform/encoding/EventRelay.h"
#include "mediaplatform/encoding/Multiplex.h"
#include "mediaplatform/encoding/StreamCheck.h"
#include "mediaplatform/encoding/SubpictureMux.h"
#include "platform/log/Log.h"
#include "platform/process/Fifo.h"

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

bool fileHasData(const QString& path)
{
    return QFileInfo(path).size() > 0;
}

} // namespace

int EncodePhotoAlbumForDvd(CDVDAlbumImage* album, int* written, int engineFlag, AlbumEncodeContext& ctx)
{
    if (written)
        *written = 0;
    if (!album || !album->IsImageAlbum() || !album->GetProject())
        return 0;
    CDVDProject* project = album->GetProject();
    const _PROJECT_OPTIONS_DATA* opt = project->GetOptionsData();
    LogPrintf("Encoding album file begin...");
    LogPrintf("Album options data:");
    LogPrintf("\tnCorrection = %d", opt->nCorrection);
    LogPrintf("\tnCropRatio = %d", opt->nCropRatio);

    auto fail = [&ctx](const QString& why, UINT stringId = 0) {
        if (!ctx.cancelled) {
            ctx.failureStringId = stringId;
            ctx.failureText = why;
            LogError("Album encode failed: %s", qUtf8Printable(why));
        }
        return 0;
    };

    const QString base = album->Get_strEncodeFileAllName();
    const int discFormat = project->GetOutputDiscFormat();
    dvdenc::DvdVideoFormat format = DvdFormatForProject(*project);
    format.quality = engineFlag == 0;
    const AlbumStreamPlan plan = PlanPhotoAlbumStream(*album, format);
    const int sampleRate = discFormat == 2 ? 44100 : 48000;
    const int musicLength = album->GetEncodeMusicLength();
    const qint64 samples = qint64(plan.frames) * sampleRate * format.fpsDen() / format.fpsNum();
    QSize photoSize;
    dvdenc::PictureSizeForCorrection(opt->nCorrection, format.pal, &photoSize, nullptr);

    logAlbumSound(*album);
    LogPrintf("Encoding audio begin...");

    // Everything of this album stops on the run's cancel and on the failure
    // of any of its parts.
    qfu::ManualResetEvent stop;
    CEventRelay relay(ctx.cancelEvent, stop);

    const QString audioFile = base + (discFormat == 2 ? QStringLiteral(".mp2") : QStringLiteral(".ac3"));
    const QString m2vFile = base + QStringLiteral(".m2v");
    const bool subtitles = AlbumHasSubtitles(*album);
    const QString mpgFile = base + QStringLiteral(".mpg");
    const QString muxed = subtitles ? base + QStringLiteral("_temp.mpg") : mpgFile;
    QFile::remove(mpgFile);

    // A long album is encoded in pieces side by side; a short one in one
    // piece.
    const int cores = ctx.cores > 0 ? ctx.cores : std::max(1, QThread::idealThreadCount());
    // However few the processors, a piece's key frame list stays one
    // argument the kernel takes (a two-hour album lists some 15,000).
    const int pieceCount =
        ctx.pieces > 0 ? ctx.pieces
                       : std::max(AlbumPieceCount(plan.frames, format.framesPerSecond(), cores),
                                  PiecesForKeyFrameList(
                                      dvdenc::KeyFrameList(plan.keyFrames, format.fpsNum(), format.fpsDen()).size()));
    const QList<AlbumPiece> pieces = CutAlbumIntoPieces(plan.frames, plan.cuts, pieceCount);
    // The pieces' road reads its stream back itself.
    bool checkedComplete = false;
    if (pieces.size() > 1) {
        LogPrintf("Album encode in %d pieces", int(pieces.size()));
        PieceEncodeJob job;
        job.album = album;
        job.format = format;
        job.plan = plan;
        job.pieces = pieces;
        job.discFormat = discFormat;
        job.sampleRate = sampleRate;
        job.musicLength = musicLength;
        job.samples = samples;
        job.photoSize = photoSize;
        job.cropRatio = opt->nCropRatio;
        // The album's drawing threads are shared out among its pieces.
        const int albumThreads = ctx.renderThreads > 0 ? ctx.renderThreads : cores - 1;
        job.renderThreads = std::max(1, albumThreads / int(pieces.size()));
        job.m2vFile = m2vFile;
        job.audioFile = audioFile;
        job.programFile = muxed;
        job.progress = ctx.progress;
        job.seed = ctx.seed;
        QString why;
        const bool ok = EncodePhotoAlbumInPieces(job, stop, &why, &checkedComplete);
        if (ctx.cancelEvent && ctx.cancelEvent->isSet()) {
            QFile::remove(muxed);
            QFile::remove(m2vFile);
            QFile::remove(audioFile);
            ctx.cancelled = true;
            return 0;
        }
        if (!ok) {
            QFile::remove(muxed);
            QFile::remove(m2vFile);
            QFile::remove(audioFile);
            return fail(why);
        }
    } else {
        const QString pcmFifo = AlbumFifoPath(CDVDProject::g_m_strPCMDumpPipeName, QStringLiteral("tarv_wmq_pcm_pp"), *album);
        const QString videoFifo =
            AlbumFifoPath(CDVDProject::g_m_strMPEG2DumpPipeName, QStringLiteral("tarv_wmq_mpeg2enc_pp"), *album);
        QString error;
        if (!qfu::CreateFifo(pcmFifo, &error) || !qfu::CreateFifo(videoFifo, &error)) {
            LogError("CreateNamedPipe for mpeg2enc failed: %s", qUtf8Printable(error));
            qfu::RemoveFifo(pcmFifo);
            return fail(QStringLiteral("cannot create the FIFOs of the album: %1").arg(error));
        }
        FifoRemover removePcm(pcmFifo);
        FifoRemover removeVideo(videoFifo);
        // One ffmpeg encodes the pictures (one encoder thread) and the sound and
        // multiplexes them - the first multiplex - while it also keeps both
        // elementary streams for the retry. The renderer feeds it 4:2:0 frames
        // and the mixer the album's sound, each through a FIFO.
        qfu::ManualResetEvent encoded, mixed, rendered;
        CCmdEncoder encoder;
        encoder.SetDoneEvent(&encoded);
        encoder.SetFrameCallback(ctx.progress);
        encoder.SetProgressInfo(CPostTarget(), 0, CCmdEncoder::Progress::FfmpegFrames, plan.frames);
        dvdenc::AlbumStreamFiles files{videoFifo, pcmFifo, muxed, m2vFile, audioFile};
        qfu::ToolCommand cmd = dvdenc::AlbumStreamEncodeOptions(format, files, sampleRate, 2, samples, discFormat != 2,
                                                                discFormat, plan.keyFrames)
                                   .ToCommand();
        cmd.cancelEvent = &stop;
        dvdenc::AddFrameReaderTuning(cmd.environment);
        LogPrintf("Album encode: %s", qUtf8Printable(cmd.toDisplayString().left(1000)));
        encoder.Open(cmd);

        // ffmpeg opens its inputs in order and reads some frames before it opens
        // the sound: the renderer starts first, and loads its first photos
        // and draws while ffmpeg starts; it opens the pictures' FIFO on its
        // own thread. A wait for ffmpeg to open an input ends as soon as
        // ffmpeg has ended without doing so.
        qfu::ManualResetEvent abort;
        CEventRelay onStop(&stop, abort), onEnd(&encoded, abort);
        QString picturesError;
        CSlideEncoder renderer(1);
        bool rendering = false;
        {
            renderer.SetFrameFormat(format.width, format.height, format.pal ? 1 : 0, opt->nCropRatio);
            renderer.SetPhotoSize(photoSize.width(), photoSize.height());
            renderer.SetStartDelay(0);
            renderer.SetRandomSeed(ctx.seed);
            renderer.SetRenderThreads(ctx.renderThreads);
            SlideEncodeParams p;
            p.album = album;
            p.cancelEvent = &stop;
            p.doneEvent = &rendered;
            p.openOutput = [&videoFifo, &abort, &picturesError] {
                qfu::UniqueFd fd;
                return ConnectEncoderInput(videoFifo, abort, "pictures", fd, picturesError, kEncoderConnectTimeoutMs)
                           ? fd.release()
                           : -1;
            };
            p.mode = discFormat == 2 ? 2 : 0;
            p.outputIsPipe = TRUE;
            rendering = renderer.Start(p) != FALSE;
            if (!rendering) {
                stop.set();
                rendered.set();
            }
        }
        CDSTLAudio mixer;
        bool mixing = false;
        if (rendering) {
            qfu::UniqueFd fd;
            if (ConnectEncoderInput(pcmFifo, abort, "sound", fd, error, kEncoderConnectTimeoutMs)) {
                _DSTLAUDIO_DECODE_IMAGEALBUM_PARAM p;
                p.pAlbum = album;
                p.hCancelEvent = &stop;
                p.hDoneEvent = &mixed;
                p.hPipe = fd.release();
                p.nSampleRate = sampleRate;
                p.nMusicLength = musicLength;
                p.nChannels = 2;
                mixing = mixer.StartDecode(p) != FALSE;
            }
        }
        if (!mixing) {
            stop.set();
            mixed.set();
        }

        const bool tasksOk = WaitForStageTasks(
            {
                {&encoded, [&] { return encoder.Result().succeeded(); }},
                {&mixed, [&] { return mixing && mixer.LastResult() == audio::MixResult::Done; }},
                {&rendered, [&] { return rendering && renderer.WasCompleted() && renderer.FramesWritten() == plan.frames; }},
            },
            stop);
        encoder.Close();
        mixer.WaitDecode();
        renderer.Wait();
        if (ctx.cancelEvent && ctx.cancelEvent->isSet()) {
            ctx.cancelled = true;
            return 0;
        }
        if (!tasksOk) {
            if (error.isEmpty())
                error = picturesError;
            if (!error.isEmpty())
                return fail(QStringLiteral("%1: %2 %3")
                                .arg(error, encoder.Result().describe(), encoder.ErrorLines().join(QLatin1Char(' '))));
            if (!encoder.Result().succeeded())
                return fail(QStringLiteral("the encoder failed (%1): %2")
                                .arg(encoder.Result().describe(), encoder.ErrorLines().join(QLatin1Char(' '))));
            if (!mixing || mixer.LastResult() != audio::MixResult::Done)
                return fail(QStringLiteral("the album's sound could not be made"));
            return fail(QStringLiteral("the slideshow was not rendered completely (%1 of %2 frames)")
                            .arg(renderer.FramesWritten())
                            .arg(plan.frames));
        }
    }
    LogPrintf("Encoding audio finished.");

    // The first multiplex happened in the encoder. A stream that is not
    // complete is multiplexed again from the elementary streams; a result
    // of -1 is a failure even when a file was left.
    LogPrintf("multiplex audio and video started...");
    QString why;
    auto muxedComplete = [&] {
        return dvdenc::CheckAlbumStream(dvdenc::ProbeProgramStream(muxed), plan.frames, false, &why);
    };
    if (!checkedComplete && !muxedComplete()) {
        LogPrintf("Try multiplex video and audio again...");
        LogError("The multiplexed stream is not complete: %s", qUtf8Printable(why));
        CMultiplex mux;
        const int r = mux.Multiplex(muxed, m2vFile, audioFile, discFormat, &stop, 1);
        if (stop.isSet()) {
            ctx.cancelled = true;
            return 0;
        }
        if (r == -1 || !muxedComplete()) {
            QFile::remove(muxed);
            return fail(QStringLiteral("Error while multiplex audio and video."), 57500);
        }
    }
    LogPrintf(subtitles ? "multiplex audio and video finished" : "multiplex audio and video finished successfully");

    if (subtitles) {
        WriteSubpictureControlFile(album);
        WriteSubtitleScript(album);
        LogPrintf("multiplex subtitle started...");
        CSubpictureMux spu;
        spu.SetPAL(format.pal);
        const int r = spu.SubPictureMux(1, muxed, mpgFile, base + QStringLiteral("_.xml"), &stop);
        if (stop.isSet()) {
            ctx.cancelled = true;
            return 0;
        }
        if (r == -1) {
            LogPrintf("multiplex subtitle failed");
            return fail(QStringLiteral("the subtitles could not be added: %1").arg(spu.LastError()));
        }
        if (opt->bDeleteTempFiles) {
            CZwQuery::DeleteFileFromFileName(base + QStringLiteral("_.xml"), 1);
            CZwQuery::DeleteFileFromFileName(base + QStringLiteral("_.srt"), 1);
        }
        if (!fileHasData(mpgFile)) {
            LogPrintf("multiplex subtitle failed(2)");
            return fail(QStringLiteral("the subtitles could not be added: no output"));
        }
        LogPrintf("multiplex subtitle finished successfully");
    }

    // The finished stream must hold every picture and as much sound.
    if (subtitles && !dvdenc::CheckAlbumStream(dvdenc::ProbeProgramStream(mpgFile), plan.frames, true, &why)) {
        CZwQuery::DeleteFileFromFileName(mpgFile, 1);
        return fail(QStringLiteral("the album stream is incomplete: %1").arg(why));
    }

    if (opt->bDeleteTempFiles) {
        CZwQuery::DeleteFileFromFileName(audioFile, 1);
        CZwQuery::DeleteFileFromFileName(m2vFile, 1);
        CZwQuery::DeleteFileFromFileName(base + QStringLiteral("_temp.mpg"), 1);
    }
    if (written)
        *written = 1;
    CZwQuery::CloseFileHandleFromFileName(mpgFile, 1);
    return 1;
}
