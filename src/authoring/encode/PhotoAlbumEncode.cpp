#include "authoring/encode/AlbumEncode.h"

#include "authoring/encode/AlbumStreamPlan.h"
#include "authoring/encode/StageParts.h"
#include "authoring/encode/SubtitleFiles.h"
#include "authoring/renderer/SlideEncoder.h"
#include "audio/DSTLAudio.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDProject.h"
#include "datamodel/ZwQuery.h"
#include "encoding/CmdEncoder.h"
#include "encoding/DvdToolOptions.h"
#include "encoding/EventRelay.h"
#include "encoding/Multiplex.h"
#include "encoding/StreamCheck.h"
#include "encoding/SubpictureMux.h"
#include "log/Log.h"
#include "process/Fifo.h"

#include <QFileInfo>

namespace {

constexpr int kConnectTimeoutMs = 30000;

// The FIFO of a pipe name for one album: every album that encodes at the
// same time has its own.
QString albumFifo(const QString& pipeName, const QString& fallback, const CDVDAlbumBase& album)
{
    const QString name = pipeName.isEmpty() ? fallback : pipeName;
    return CDVDProject::GetPipePath(name, album.GetProject()->Get_strTempFilePath()) + QLatin1Char('.') +
           QString::number(album.Get_nAlbumID());
}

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

    const QString pcmFifo = albumFifo(CDVDProject::g_m_strPCMDumpPipeName, QStringLiteral("tarv_wmq_pcm_pp"), *album);
    const QString videoFifo =
        albumFifo(CDVDProject::g_m_strMPEG2DumpPipeName, QStringLiteral("tarv_wmq_mpeg2enc_pp"), *album);
    QString error;
    if (!qfu::CreateFifo(pcmFifo, &error) || !qfu::CreateFifo(videoFifo, &error)) {
        LogError("CreateNamedPipe for mpeg2enc failed: %s", qUtf8Printable(error));
        qfu::RemoveFifo(pcmFifo);
        return fail(QStringLiteral("cannot create the FIFOs of the album: %1").arg(error));
    }
    FifoRemover removePcm(pcmFifo);
    FifoRemover removeVideo(videoFifo);
    const QString ac3File = base + QStringLiteral(".ac3");
    const QString m2vFile = base + QStringLiteral(".m2v");

    // Sound: the mixer writes PCM into the FIFO that ffmpeg reads.
    qfu::ManualResetEvent audioEncoded, audioMixed, videoEncoded, videoRendered;
    CCmdEncoder audioEncoder;
    audioEncoder.SetDoneEvent(&audioEncoded);
    qfu::ToolCommand audioCmd =
        dvdenc::AudioEncodeOptions(sampleRate, 2, pcmFifo, ac3File, discFormat != 2, samples).ToCommand();
    audioCmd.cancelEvent = &stop;
    LogPrintf("Audio encode: %s", qUtf8Printable(audioCmd.toDisplayString()));
    audioEncoder.Open(audioCmd);
    CDSTLAudio mixer;
    {
        // The wait for the encoder to open its input ends as soon as the
        // encoder has ended without doing so.
        qfu::ManualResetEvent abort;
        CEventRelay onStop(&stop, abort), onEnd(&audioEncoded, abort);
        qfu::UniqueFd fd;
        const qfu::FifoConnect c = qfu::ConnectFifoWriter(pcmFifo, fd, &abort, kConnectTimeoutMs, &error);
        if (c != qfu::FifoConnect::Connected) {
            stop.set();
            audioEncoder.Close();
            ctx.cancelled = ctx.cancelEvent && ctx.cancelEvent->isSet();
            return fail(QStringLiteral("the sound encoder did not start (%1: %2)")
                            .arg(qfu::FifoConnectName(c), audioEncoder.Result().describe()));
        }
        _DSTLAUDIO_DECODE_IMAGEALBUM_PARAM p;
        p.pAlbum = album;
        p.hCancelEvent = &stop;
        p.hDoneEvent = &audioMixed;
        p.hPipe = fd.release();
        p.nSampleRate = sampleRate;
        p.nMusicLength = musicLength;
        p.nChannels = 2;
        mixer.StartDecode(p);
    }

    // Pictures: the renderer writes frames into the FIFO the MPEG-2 encoder reads.
    CCmdEncoder videoEncoder;
    videoEncoder.SetDoneEvent(&videoEncoded);
    videoEncoder.SetFrameCallback(ctx.progress);
    videoEncoder.SetProgressInfo(CPostTarget(), 0, CCmdEncoder::Progress::FfmpegFrames, plan.frames);
    qfu::ToolCommand videoCmd = dvdenc::Mpeg2EncodeOptions(format, videoFifo, m2vFile, plan.keyFrames).ToCommand();
    videoCmd.cancelEvent = &stop;
    LogPrintf("Video encode: %s", qUtf8Printable(videoCmd.toDisplayString().left(600)));
    videoEncoder.Open(videoCmd);
    CSlideEncoder renderer(1);
    bool rendering = false;
    {
        qfu::ManualResetEvent abort;
        CEventRelay onStop(&stop, abort), onEnd(&videoEncoded, abort);
        qfu::UniqueFd fd;
        const qfu::FifoConnect c = qfu::ConnectFifoWriter(videoFifo, fd, &abort, kConnectTimeoutMs, &error);
        if (c == qfu::FifoConnect::Connected) {
            renderer.SetFrameFormat(format.width, format.height, format.pal ? 1 : 0, opt->nCropRatio);
            renderer.SetPhotoSize(photoSize.width(), photoSize.height());
            renderer.SetStartDelay(0);
            renderer.SetRenderThreads(ctx.renderThreads);
            SlideEncodeParams p;
            p.album = album;
            p.cancelEvent = &stop;
            p.doneEvent = &videoRendered;
            p.output = fd.release();
            p.mode = discFormat == 2 ? 2 : 0;
            p.outputIsPipe = TRUE;
            rendering = renderer.Start(p) != FALSE;
        }
        if (!rendering) {
            stop.set();
            videoRendered.set();
            error = QStringLiteral("the MPEG-2 encoder did not start (%1: %2)")
                        .arg(qfu::FifoConnectName(c), videoEncoder.Result().describe());
        }
    }

    const bool partsOk = WaitForStageParts(
        {
            {&audioEncoded, [&] { return audioEncoder.Result().succeeded() && fileHasData(ac3File); }},
            {&audioMixed, [&] { return mixer.LastResult() == audio::MixResult::Done; }},
            {&videoEncoded, [&] { return videoEncoder.Result().succeeded() && fileHasData(m2vFile); }},
            {&videoRendered,
             [&] { return rendering && renderer.WasCompleted() && renderer.FramesWritten() == plan.frames; }},
        },
        stop);
    audioEncoder.Close();
    videoEncoder.Close();
    mixer.WaitDecode();
    renderer.Wait();
    if (ctx.cancelEvent && ctx.cancelEvent->isSet()) {
        ctx.cancelled = true;
        return 0;
    }
    if (!partsOk) {
        if (!error.isEmpty())
            return fail(error);
        if (!audioEncoder.Result().succeeded())
            return fail(QStringLiteral("the sound encoder failed (%1): %2")
                            .arg(audioEncoder.Result().describe(), audioEncoder.ErrorLines().join(QLatin1Char(' '))));
        if (!videoEncoder.Result().succeeded())
            return fail(QStringLiteral("the MPEG-2 encoder failed (%1): %2")
                            .arg(videoEncoder.Result().describe(), videoEncoder.ErrorLines().join(QLatin1Char(' '))));
        return fail(QStringLiteral("the slideshow was not rendered completely (%1 of %2 frames)")
                        .arg(renderer.FramesWritten())
                        .arg(plan.frames));
    }
    LogPrintf("Encoding audio finished.");

    // Multiplex: a result of -1 is a failure even when the muxer left a file.
    const bool subtitles = AlbumHasSubtitles(*album);
    const QString mpgFile = base + QStringLiteral(".mpg");
    const QString muxed = subtitles ? base + QStringLiteral("_temp.mpg") : mpgFile;
    LogPrintf("multiplex audio and video started...");
    CMultiplex mux;
    int r = mux.Multiplex(muxed, m2vFile, ac3File, discFormat, &stop, 0);
    if (r == -1 && !stop.isSet()) {
        LogPrintf("Try multiplex video and audio again...");
        r = mux.Multiplex(muxed, m2vFile, ac3File, discFormat, &stop, 1);
    }
    if (stop.isSet()) {
        ctx.cancelled = true;
        return 0;
    }
    if (r == -1 || !fileHasData(muxed))
        return fail(QStringLiteral("Error while multiplex audio and video."), 57500);
    LogPrintf(subtitles ? "multiplex audio and video finished" : "multiplex audio and video finished successfully");

    if (subtitles) {
        WriteSubpictureControlFile(album);
        WriteSubtitleScript(album);
        LogPrintf("multiplex subtitle started...");
        CSubpictureMux spu;
        spu.SetPAL(format.pal);
        r = spu.SubPictureMux(1, muxed, mpgFile, base + QStringLiteral("_.xml"), &stop);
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
    const dvdenc::ProgramStreamInfo info = dvdenc::ProbeProgramStream(mpgFile);
    QString why;
    if (!dvdenc::CheckAlbumStream(info, plan.frames, subtitles, &why)) {
        CZwQuery::DeleteFileFromFileName(mpgFile, 1);
        return fail(QStringLiteral("the album stream is incomplete: %1").arg(why));
    }

    if (opt->bDeleteTempFiles) {
        CZwQuery::DeleteFileFromFileName(ac3File, 1);
        CZwQuery::DeleteFileFromFileName(m2vFile, 1);
        CZwQuery::DeleteFileFromFileName(base + QStringLiteral("_temp.mpg"), 1);
    }
    if (written)
        *written = 1;
    CZwQuery::CloseFileHandleFromFileName(mpgFile, 1);
    return 1;
}
