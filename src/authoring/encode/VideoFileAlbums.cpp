// The two album encodes of the video-file run. A photo album: one ffmpeg
// reads the sound (16-bit PCM, from the album's music mixer) and the frames
// (yuv4mpeg, from the slideshow renderer) from two FIFOs of the work folder
// and writes the album's file; the producers write from threads of their
// own and block while ffmpeg is busy. When any part ends in failure the
// others are stopped; the album waits until every part has ended. A video
// album: one ffmpeg reads the clips through the timeline's filter graph and
// writes the file.

#include "authoring/encode/VideoFileRun.h"

#include "authoring/encode/StageTasks.h"
#include "datamodel/AVOutputProfile.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDAlbumMovie.h"
#include "datamodel/DVDProject.h"
#include "mediaplatform/encoding/TimelineProject.h"
#include "mediaplatform/audio/DSTLAudio.h"
#include "mediaplatform/encoding/CmdEncoder.h"
#include "mediaplatform/encoding/DvdToolOptions.h"
#include "platform/sync/EventRelay.h"
#include "mediaplatform/encoding/VideoFileOptions.h"
#include "platform/core/PartFiles.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/process/Fifo.h"
#include "render/slideshow/SlideEncoder.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <cmath>

namespace {

// How long ffmpeg may take to open an input. The wait also ends at once
// when ffmpeg has ended or the run is cancelled.
constexpr int kConnectTimeoutMs = 120000;

// The pieces of one album encode that both kinds share: its two FIFOs, the
// file ffmpeg writes (a temporary name for a video file) and the ffmpeg
// run itself.
struct AlbumEncode {
    QString pcmFifo;
    QString yuvFifo;
    QString output;  // the finished file
    QString writing; // what ffmpeg writes
    qfu::ManualResetEvent stop;    // set: every part of the album stops
    qfu::ManualResetEvent encoded; // ffmpeg has ended
    CCmdEncoder encoder;
    QString error;
};

// The album's file, and the name ffmpeg writes it under: a video file is
// written under a temporary name and renamed once it is complete; a
// Blu-ray stream is only the folder's material. A file left by an earlier
// run that broke off goes.
void nameFiles(AlbumEncode& a, const QString& output, bool bluray, const QString& workFolder)
{
    a.output = output;
    a.writing = bluray ? output : output + QStringLiteral(".part");
    QFile::remove(a.writing);
    // Noted in the work folder: a run killed before the rename leaves the
    // name where the next start's cleaning finds it.
    if (!bluray && !qfu::NotePartFile(workFolder, a.writing))
        LogError("The temporary file %s cannot be noted in %s", qUtf8Printable(a.writing), qUtf8Printable(workFolder));
}

// Makes both FIFOs (the frames' first). FALSE with error on failure.
bool makeFifos(AlbumEncode& a, const CDVDAlbumBase& album)
{
    a.yuvFifo = AlbumFifoPath(CDVDProject::g_m_strYUVDumpPipeName, QStringLiteral("tarv_wmq_yuv420_pp"), album);
    a.pcmFifo = AlbumFifoPath(CDVDProject::g_m_strPCMDumpPipeName, QStringLiteral("tarv_wmq_pcm_pp"), album);
    QString why;
    if (!qfu::CreateFifo(a.yuvFifo, &why)) {
        LogError("CreateNamedPipe for yuv failed: %s\n", qUtf8Printable(why));
        a.error = QStringLiteral("cannot create the FIFO %1: %2").arg(a.yuvFifo, why);
        return false;
    }
    if (!qfu::CreateFifo(a.pcmFifo, &why)) {
        LogError("CreateNamedPipe for pcm failed: %s\n", qUtf8Printable(why));
        qfu::RemoveFifo(a.yuvFifo);
        a.error = QStringLiteral("cannot create the FIFO %1: %2").arg(a.pcmFifo, why);
        return false;
    }
    return true;
}

// Starts the album's ffmpeg; its progress goes to notify as frames at the
// project's frame rate and bytes written.
void startEncoder(AlbumEncode& a, const CFFMpegOpts& options, int fps, const CPostTarget& notify)
{
    a.encoder.SetDoneEvent(&a.encoded);
    a.encoder.SetProgressFrameRate(fps);
    a.encoder.SetProgressInfo(notify, WM_VIDEO_ENCODE_PROGRESS, CCmdEncoder::Progress::FfmpegTimeAndSize);
    qfu::ToolCommand cmd = options.ToCommand();
    cmd.cancelEvent = &a.stop;
    dvdenc::AddFrameReaderTuning(cmd.environment);
    LogPrintf("Album encode: %s", qUtf8Printable(cmd.toDisplayString().left(4000)));
    a.encoder.Open(cmd);
}

// Less room than this left on the output folder's disk after a failed album:
// the disk filled up.
constexpr qint64 kFullDiskBytes = 1024 * 1024;

QString encoderFailure(const AlbumEncode& a)
{
    QStringList lines = a.encoder.ErrorLines();
    while (lines.size() > 6)
        lines.removeFirst();
    return QStringLiteral("ffmpeg: %1\n%2").arg(a.encoder.Result().describe(), lines.join(QLatin1Char('\n')));
}

} // namespace

int CVideoFileRun::EncodePhotoAlbum(CDVDAlbumImage* album, int* failed)
{
    *failed = 1;
    if (!album || !album->IsImageAlbum() || !m_profile)
        return 0;
    const int fps = m_project.Get_nFramesPerSecond();
    const bool noPhotos = album->GetDVDImageCount() == 0;
    // An album without photos shows the built-in picture for 15 seconds,
    // over its music like any other.
    const int seconds = album->Get_nSlideshowLen(-1) + album->Get_nTitleDuration() + album->Get_nCreditDuration() +
                        (noPhotos ? 15 : 0);
    const int frames = seconds * fps;
    albumStarts(frames);
    AlbumEncode a;
    CEventRelay relay(&m_state.cancelEvent, a.stop);
    nameFiles(a, MakeOutputFileName(*album), m_outputType == CDVDProject::OutputTypeBluRay,
              m_project.Get_strTempFilePath());
    if (!makeFifos(a, *album))
        return albumEnds(*album, a.writing, a.output, a.error, failed);
    FifoRemover removeYuv(a.yuvFifo), removePcm(a.pcmFifo);

    const int width = m_profile->Get_nVideoWidth(), height = m_profile->Get_nVideoHeight();
    const int rate = m_profile->Get_nAudioSampleRate();
    videoenc::AlbumInputs inputs;
    inputs.pcm = a.pcmFifo;
    inputs.pcmChannels = m_profile->Get_nAudioChannel();
    inputs.pcmRate = m_profile->Get_strAudioSampleRate();
    inputs.frames = a.yuvFifo;
    inputs.title = album->Get_strAlbumName();
    inputs.exactSamples = qint64(frames) * rate / fps;
    startEncoder(a, videoenc::AlbumVideoFileOptions(*m_profile, inputs, a.writing), fps, m_notify);

    // ffmpeg opens the sound first, then the frames; each wait for it ends
    // as soon as ffmpeg has ended without opening the input.
    qfu::ManualResetEvent abort;
    CEventRelay onStop(&a.stop, abort), onEnd(&a.encoded, abort);
    qfu::ManualResetEvent mixed, rendered;
    CDSTLAudio mixer;
    bool mixing = false;
    {
        qfu::UniqueFd fd;
        if (ConnectEncoderInput(a.pcmFifo, abort, "sound", fd, a.error, kConnectTimeoutMs)) {
            _DSTLAUDIO_DECODE_IMAGEALBUM_PARAM p;
            p.pAlbum = album;
            p.hCancelEvent = &a.stop;
            p.hDoneEvent = &mixed;
            p.hPipe = fd.release();
            p.nSampleRate = rate;
            p.nMusicLength = seconds;
            p.nChannels = m_profile->Get_nAudioChannel();
            mixing = mixer.StartDecode(p) != FALSE;
        }
    }
    CSlideEncoder renderer(1);
    bool rendering = false;
    if (mixing) {
        qfu::UniqueFd fd;
        if (ConnectEncoderInput(a.yuvFifo, abort, "pictures", fd, a.error, kConnectTimeoutMs)) {
            renderer.SetFrameFormat(width, height, m_project.GetOptionsData()->bPAL ? 1 : 0, 0);
            const QSize show = ShowFrameSize(*album, QSize(width, height));
            renderer.SetPhotoSize(show.width(), show.height());
            renderer.SetStartDelay(0);
            renderer.SetRenderThreads(m_renderThreads);
            renderer.SetRandomSeed(m_albumSeed);
            SlideEncodeParams p;
            p.album = album;
            p.cancelEvent = &a.stop;
            p.doneEvent = &rendered;
            p.output = fd.release();
            p.mode = m_outputType;
            p.outputIsPipe = TRUE;
            rendering = renderer.Start(p) != FALSE;
        }
    }
    if (!mixing) {
        a.stop.set();
        mixed.set();
    }
    if (!rendering) {
        a.stop.set();
        rendered.set();
    }

    const bool tasksOk = WaitForStageTasks(
        {
            {&a.encoded, [&] { return a.encoder.Result().succeeded(); }},
            {&mixed, [&] { return mixing && mixer.LastResult() == audio::MixResult::Done; }},
            {&rendered, [&] { return rendering && renderer.RenderedWhole(frames); }},
        },
        a.stop);
    a.encoder.Close();
    mixer.WaitDecode();
    renderer.Wait();
    if (m_state.isCancelled()) {
        QFile::remove(a.writing);
        return 0;
    }
    // A photo that went missing stopped the encoder: the user is told which
    // and what to do, in the user's language.
    if (const QString why = renderer.UnloadedFailure(); !tasksOk && !why.isEmpty())
        return albumEnds(*album, a.writing, a.output, why, failed,
                         RunText::id(IDS_VIDEO_FILE_PHOTO_GONE,
                                     {album->Get_strAlbumName(), renderer.UnloadedPhotos().first()}));
    QString why;
    if (!tasksOk) {
        if (!a.encoder.Result().succeeded())
            why = encoderFailure(a);
        else if (!a.error.isEmpty())
            why = a.error;
        else if (!mixing || mixer.LastResult() != audio::MixResult::Done)
            why = QStringLiteral("the album's sound could not be made");
        else
            why = QStringLiteral("the slideshow was not rendered completely (%1 of %2 frames)")
                      .arg(renderer.FramesWritten())
                      .arg(frames);
    } else {
        why = checkOutput(a.writing, double(frames) / fps);
    }
    return albumEnds(*album, a.writing, a.output, why, failed);
}

int CVideoFileRun::EncodeVideoAlbum(CDVDAlbumMovie* album, int* failed)
{
    *failed = 1;
    if (!album || !album->IsMovieAlbum() || !m_profile)
        return 0;
    AlbumEncode a;
    CEventRelay relay(&m_state.cancelEvent, a.stop);
    nameFiles(a, MakeOutputFileName(*album), m_outputType == CDVDProject::OutputTypeBluRay,
              m_project.Get_strTempFilePath());

    // The timeline at the output's size and rate; ffmpeg reads the clips
    // through its filter graph and encodes them in the same run.
    CTimelineProject timeline;
    BOOL isDV = FALSE, isPal = FALSE;
    album->GetIsDVVideoAndPALFlag(isDV, isPal);
    if (album->Get_bInterlaced() || isDV)
        timeline.SetFieldOrder(1, 1);
    timeline.SetEncodeParamForVideoOutput(TRUE, m_profile->Get_nVideoWidth(), m_profile->Get_nVideoHeight(),
                                          m_profile->Get_dblVideoFrameRate());
    album->AddStaffToTimeline(&timeline, 1, 1, 0);
    if (!timeline.BuildTimeline())
        return albumEnds(*album, a.writing, a.output, timeline.GetLastError(), failed);
    qint64 ms = 0;
    double timelineFps = 0;
    timeline.GetTotalDuration(ms);
    timeline.GetFPS(timelineFps);
    LogPrintf("Video album duration(for video_output): %lu, FPS : %.4lf", (unsigned long)ms, timelineFps);
    int timelineFrames = 0;
    for (int n : timeline.GetClipFrames())
        timelineFrames += n;
    const double seconds = timelineFrames / timelineFps;
    const QStringList source = timeline.VideoOutputSourceArguments();
    if (source.isEmpty())
        return albumEnds(*album, a.writing, a.output, timeline.GetLastError(), failed);
    // The progress display counts at the project's frame rate.
    const int fps = m_project.Get_nFramesPerSecond();
    albumStarts(int(ms * fps / 1000));

    startEncoder(a, videoenc::TimelineVideoFileOptions(*m_profile, source, album->Get_strAlbumName(), a.writing), fps,
                 m_notify);
    WaitForStageTasks({{&a.encoded, [&] { return a.encoder.Result().succeeded(); }}}, a.stop);
    a.encoder.Close();
    if (m_state.isCancelled()) {
        QFile::remove(a.writing);
        return 0;
    }
    QString why = a.encoder.Result().succeeded() ? checkOutput(a.writing, seconds) : encoderFailure(a);
    return albumEnds(*album, a.writing, a.output, why, failed);
}

int CVideoFileRun::albumEnds(const CDVDAlbumBase& album, const QString& writing, const QString& output, QString why,
                             int* failed, RunText message)
{
    if (why.isEmpty() && writing != output && !QFile::rename(writing, output))
        why = QStringLiteral("cannot rename %1 to %2").arg(writing, output);
    if (!why.isEmpty()) {
        // A disk that filled up is named, with what to do, rather than left
        // to ffmpeg's lines ("No space left on device" under "cancelled").
        const QString folder = QFileInfo(writing).absolutePath();
        const QStorageInfo disk(folder);
        if (message.isEmpty() && disk.isValid() && disk.isReady() && disk.bytesAvailable() < kFullDiskBytes)
            message = RunText::id(IDS_VIDEO_FILE_DISK_FULL, {album.Get_strAlbumName(), folder});
        QFile::remove(writing);
        // A message of its own says it all in the user's words: why goes to
        // the log only, not under it in English.
        if (message.isEmpty()) {
            fail(RunText::id(IDS_VIDEO_FILE_ALBUM_FAILED, {album.Get_strAlbumName()}), why);
        } else {
            LogError("Album %s: %s", qUtf8Printable(album.Get_strAlbumName()), qUtf8Printable(why));
            fail(message, QString());
        }
        return 0;
    }
    LogPrintf("Album %s: %s, %lld bytes", qUtf8Printable(album.Get_strAlbumName()), qUtf8Printable(output),
              CDVDProject::TryGetFileSize(output));
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_outputFiles << output;
    }
    *failed = 0;
    return 1;
}
