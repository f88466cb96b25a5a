// The video album timeline as one ffmpeg run: every clip is an input cut to
// its in and out point, scaled into the disc's picture with its own display
// aspect kept (bars where it differs), brought to the disc's frame rate and
// an exact number of frames, its sound resampled to 48 kHz stereo and cut to
// the same length (silence for a clip without sound); the clips are joined
// in order and encoded into an MPEG-2 elementary stream and an AC-3 (or
// MPEG-1 Layer II) file in the timeline's folder.

#include "mediaplatform/encoding/TimelineProject.h"

#include "datamodel/DVDAlbumMovie.h"
#include "mediaplatform/encoding/CmdEncoder.h"
#include "mediaplatform/encoding/DvdFormat.h"
#include "mediaplatform/encoding/DvdToolOptions.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

struct CTimelineProject::Impl {
    QString tempFolder;
    QString outputFile;
    bool fieldOrderSet = false;
    bool topFieldFirst = true;
    bool ac3 = true;
    bool pal = true;
    int crop = 0;
    int correction = 1;
    CPostTarget window;
    qfu::ManualResetEvent* cancel = nullptr;
    qfu::ManualResetEvent* done = nullptr;
    std::function<void(int)> progress;
    QList<Clip> clips;
    bool built = false;
    QList<int> clipFrames;
    std::unique_ptr<CCmdEncoder> encoder;
    int expectedFrames = 0;
    QString lastError;
    // Encoding a video file: the timeline at the file's size and rate.
    bool videoOutput = false;
    int outWidth = 0;
    int outHeight = 0;
    double outFps = 25;

    // The frame rate of the timeline as a fraction.
    void rate(int* num, int* den) const
    {
        if (!videoOutput) {
            const dvdenc::DvdVideoFormat f = format();
            *num = f.fpsNum();
            *den = f.fpsDen();
            return;
        }
        for (int base : {24, 30, 60})
            if (std::fabs(outFps - base * 1000.0 / 1001.0) < 0.005) {
                *num = base * 1000;
                *den = 1001;
                return;
            }
        *num = int(std::lround(outFps * 1000));
        *den = 1000;
    }

    dvdenc::DvdVideoFormat format() const
    {
        dvdenc::DvdVideoFormat f;
        f.pal = pal;
        // MPEG audio goes with a Super Video CD, whose pictures are 480 wide.
        f.width = ac3 ? 720 : 480;
        f.height = pal ? 576 : 480;
        dvdenc::PictureSizeForCorrection(correction, pal, nullptr, &f.aspectCode);
        f.interlaced = fieldOrderSet;
        f.topFieldFirst = topFieldFirst;
        return f;
    }
};

CTimelineProject::CTimelineProject()
    : d(std::make_unique<Impl>())
{
}

CTimelineProject::~CTimelineProject()
{
    if (d->encoder) {
        d->encoder->StopCmd();
        d->encoder->Close();
    }
}

void CTimelineProject::SetEncodeTempFolder(const QString& folder)
{
    d->tempFolder = folder;
    if (!d->tempFolder.isEmpty() && !d->tempFolder.endsWith(QLatin1Char('/')))
        d->tempFolder += QLatin1Char('/');
}

QString CTimelineProject::GetTempFolder() const
{
    return d->tempFolder;
}

void CTimelineProject::SetFieldOrder(int topFirst, int)
{
    d->fieldOrderSet = true;
    d->topFieldFirst = topFirst != 0;
}

void CTimelineProject::SetEncodeParam(int ac3, int pal, int crop, int, int correction, int, int)
{
    d->ac3 = ac3 != 0;
    d->pal = pal != 0;
    d->crop = std::clamp(crop, 0, 25);
    d->correction = correction;
}

void CTimelineProject::SetOutputFileName(const QString& path)
{
    d->outputFile = path;
}

QString CTimelineProject::GetOutputFileName() const
{
    return d->outputFile;
}

void CTimelineProject::SetEncodeNotifyWindow(const CPostTarget& window, qfu::ManualResetEvent* cancel,
                                             qfu::ManualResetEvent* done)
{
    d->window = window;
    d->cancel = cancel;
    d->done = done;
}

void CTimelineProject::SetProgressCallback(std::function<void(int frames)> callback)
{
    d->progress = std::move(callback);
}

qfu::ManualResetEvent* CTimelineProject::GetCancelHandle() const
{
    return d->cancel;
}

BOOL CTimelineProject::GetFormatFlag() const
{
    return d->ac3 ? TRUE : FALSE;
}

void CTimelineProject::AddClip(const Clip& clip)
{
    d->clips << clip;
    d->built = false;
}

const QList<CTimelineProject::Clip>& CTimelineProject::GetClips() const
{
    return d->clips;
}

QList<int> CTimelineProject::PlanClipFrames(const QList<qint64>& lengthsMs, int fpsNum, int fpsDen)
{
    // Frames are counted on the running total, so rounding never drifts:
    // the clips add up to the frames of the whole length.
    QList<int> frames;
    qint64 totalMs = 0;
    qint64 before = 0;
    for (qint64 ms : lengthsMs) {
        totalMs += std::max<qint64>(0, ms);
        const qint64 upTo = (totalMs * fpsNum + qint64(fpsDen) * 500) / (qint64(fpsDen) * 1000);
        frames << int(upTo - before);
        before = upTo;
    }
    return frames;
}

BOOL CTimelineProject::BuildTimeline()
{
    d->built = false;
    if (d->clips.isEmpty()) {
        d->lastError = QStringLiteral("the timeline has no clips");
        return FALSE;
    }
    QList<qint64> lengths;
    for (const Clip& c : d->clips) {
        if (c.outMs <= c.inMs) {
            d->lastError = QStringLiteral("clip %1 has no length").arg(c.path);
            return FALSE;
        }
        lengths << c.outMs - c.inMs;
    }
    int num = 25, den = 1;
    d->rate(&num, &den);
    d->clipFrames = PlanClipFrames(lengths, num, den);
    d->built = true;
    return TRUE;
}

BOOL CTimelineProject::GetTotalDuration(qint64& ms) const
{
    if (!d->built)
        return FALSE;
    ms = 0;
    for (const Clip& c : d->clips)
        ms += c.outMs - c.inMs;
    return TRUE;
}

BOOL CTimelineProject::GetFPS(double& fps) const
{
    int num = 25, den = 1;
    d->rate(&num, &den);
    fps = double(num) / den;
    return TRUE;
}

QList<int> CTimelineProject::GetClipFrames() const
{
    return d->clipFrames;
}

namespace {

QString seconds(qint64 ms)
{
    return QStringLiteral("%1.%2").arg(ms / 1000).arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

int even(double v)
{
    return std::max(2, int(std::lround(v / 2.0)) * 2);
}

} // namespace

namespace {

// The picture the clips are fitted into, and their sound.
struct GraphTarget {
    int width = 720;          // the frame
    int height = 576;
    QSize picture;            // the frame as the viewer sees it (square pixels)
    double usableWidth = 0;   // the part of the picture a TV shows
    double usableHeight = 0;
    QString sampleAspect;     // of the frame's pixels
    QString rate;             // frame rate for ffmpeg
    int fpsNum = 25;
    int fpsDen = 1;
    int sampleRate = 48000;
    QString sampleFormat;     // of the joined sound
};

// Adds every clip as an input (cut to its in and out point) and builds the
// filter graph that fits each into the target, brings it to the frame rate
// and its planned frames, gives it as much sound (silence for a clip without
// any) and joins them into "[v]" and "[a]". Returns the graph; chapterFrames
// gets the first frame of each clip.
QString clipGraph(CFFMpegOpts& o, const QList<CTimelineProject::Clip>& clips, const QList<int>& clipFrames,
                  const GraphTarget& t, QList<int>* chapterFrames)
{
    QStringList graph;
    QStringList joined;
    int input = 0;
    qint64 framesBefore = 0;
    qint64 samplesBefore = 0;
    for (int i = 0; i < clips.size(); ++i) {
        const CTimelineProject::Clip& c = clips[i];
        const int frames = clipFrames[i];
        if (chapterFrames)
            *chapterFrames << int(framesBefore);
        const qint64 framesAfter = framesBefore + frames;
        // Samples on the running total too, so sound and pictures end together.
        const qint64 samplesAfter = (framesAfter * t.sampleRate * t.fpsDen + t.fpsNum / 2) / t.fpsNum;
        const qint64 samples = samplesAfter - samplesBefore;
        framesBefore = framesAfter;
        samplesBefore = samplesAfter;

        o.Add(0, "-ss", seconds(c.inMs));
        o.Add(0, "-t", seconds(c.outMs - c.inMs));
        o.Add(0, "-i", c.path);
        const int videoInput = input++;

        double dar = c.displayAspect;
        if (dar <= 0)
            dar = c.width > 0 && c.height > 0 ? double(c.width) / c.height : 4.0 / 3.0;
        double boxW = t.usableWidth, boxH = t.usableWidth / dar;
        if (boxH > t.usableHeight) {
            boxH = t.usableHeight;
            boxW = t.usableHeight * dar;
        }
        // From the square-pixel picture to the frame.
        const int w = std::min(t.width, even(boxW * t.width / t.picture.width()));
        const int h = std::min(t.height, even(boxH * t.height / t.picture.height()));
        graph << QStringLiteral("[%1:v:0]scale=%2:%3,setsar=1,pad=%4:%5:(ow-iw)/2:(oh-ih)/2:black,setsar=%6,"
                                "fps=%7,format=yuv420p,tpad=stop_mode=clone:stop_duration=2,"
                                "trim=end_frame=%8,setpts=PTS-STARTPTS[v%9]")
                     .arg(videoInput)
                     .arg(w)
                     .arg(h)
                     .arg(t.width)
                     .arg(t.height)
                     .arg(t.sampleAspect)
                     .arg(t.rate)
                     .arg(frames)
                     .arg(i);
        QString audioIn;
        if (c.hasAudio) {
            audioIn = QStringLiteral("[%1:a:0]").arg(videoInput);
        } else {
            o.Add(0, "-f", "lavfi");
            o.Add(0, "-t", seconds(c.outMs - c.inMs + 1000));
            o.Add(0, "-i", QStringLiteral("anullsrc=r=%1:cl=stereo").arg(t.sampleRate));
            audioIn = QStringLiteral("[%1:a:0]").arg(input++);
        }
        graph << QStringLiteral("%1aresample=%2,aformat=sample_fmts=%3:channel_layouts=stereo,apad,"
                                "atrim=end_sample=%4,asetpts=PTS-STARTPTS[a%5]")
                     .arg(audioIn)
                     .arg(t.sampleRate)
                     .arg(t.sampleFormat)
                     .arg(samples)
                     .arg(i);
        joined << QStringLiteral("[v%1][a%1]").arg(i);
    }
    graph << joined.join(QString()) + QStringLiteral("concat=n=%1:v=1:a=1[v][a]").arg(clips.size());
    return graph.join(QLatin1Char(';'));
}

} // namespace

int CTimelineProject::EncodeIt()
{
    auto refuse = [this](const QString& why) {
        d->lastError = why;
        LogError("Timeline encode: %s", qUtf8Printable(why));
        if (d->done)
            d->done->set();
        return -1;
    };
    if (!d->built && !BuildTimeline())
        return refuse(d->lastError);
    if (d->tempFolder.isEmpty())
        return refuse(QStringLiteral("no work folder"));

    const dvdenc::DvdVideoFormat f = d->format();
    GraphTarget t;
    t.width = f.width;
    t.height = f.height;
    dvdenc::PictureSizeForCorrection(d->correction, d->pal, &t.picture, nullptr);
    // The part of the picture a TV shows with cropping on.
    t.usableWidth = t.picture.width() * (100 - d->crop) / 100.0;
    t.usableHeight = t.picture.height() * (100 - d->crop) / 100.0;
    t.sampleAspect = f.sampleAspectText();
    t.rate = f.rateText();
    t.fpsNum = f.fpsNum();
    t.fpsDen = f.fpsDen();
    t.sampleRate = d->ac3 ? 48000 : 44100;
    t.sampleFormat = QStringLiteral("fltp");

    CFFMpegOpts o;
    o.AddAll(dvdenc::FfmpegCommonOptions());
    QList<int> chapterFrames;
    o.Add(0, "-filter_complex", clipGraph(o, d->clips, d->clipFrames, t, &chapterFrames));
    d->expectedFrames = 0;
    for (int n : d->clipFrames)
        d->expectedFrames += n;
    o.Add(0, "-map", "[v]");
    o.AddAll(dvdenc::Mpeg2EncoderSettings(
        f, dvdenc::PlanKeyFrames(chapterFrames, d->expectedFrames, f.gopMin(), f.gopMax())));
    o.Add(0, "-f", "mpeg2video");
    o.Add(0, d->tempFolder + QStringLiteral("temp.m2v"));
    o.Add(0, "-map", "[a]");
    o.AddAll(dvdenc::AudioEncoderSettings(d->ac3));
    o.Add(0, "-ar", QString::number(t.sampleRate));
    o.Add(0, "-f", d->ac3 ? "ac3" : "mp2");
    o.Add(0, d->tempFolder + (d->ac3 ? QStringLiteral("temp.ac3") : QStringLiteral("temp.mp2")));
    o.AddAll(dvdenc::FfmpegProgressOptions());

    qfu::ToolCommand cmd = o.ToCommand();
    cmd.cancelEvent = d->cancel;
    LogPrintf("Timeline encode: %s", qUtf8Printable(cmd.toDisplayString()));
    d->encoder = std::make_unique<CCmdEncoder>();
    d->encoder->SetProgressInfo(d->window, WM_ENCODE_FRAMES_DONE, CCmdEncoder::Progress::FfmpegFrames,
                                d->expectedFrames);
    d->encoder->SetFrameCallback(d->progress);
    d->encoder->SetDoneEvent(d->done);
    if (!d->encoder->Open(cmd)) {
        d->lastError = d->encoder->Result().describe();
        return -1;
    }
    return 0;
}

void CTimelineProject::SetEncodeParamForVideoOutput(BOOL on, int width, int height, double fps)
{
    d->videoOutput = on != FALSE;
    d->outWidth = width;
    d->outHeight = height;
    d->outFps = fps > 0 ? fps : 25;
    d->built = false;
}

QStringList CTimelineProject::VideoOutputSourceArguments()
{
    if (!d->videoOutput || d->outWidth <= 0 || d->outHeight <= 0) {
        d->lastError = QStringLiteral("no video output was set up");
        return {};
    }
    if (!d->built && !BuildTimeline())
        return {};
    GraphTarget t;
    t.width = (d->outWidth + 1) / 2 * 2;
    t.height = (d->outHeight + 1) / 2 * 2;
    t.picture = QSize(t.width, t.height);
    t.usableWidth = t.width;
    t.usableHeight = t.height;
    t.sampleAspect = QStringLiteral("1");
    d->rate(&t.fpsNum, &t.fpsDen);
    t.rate = QStringLiteral("%1/%2").arg(t.fpsNum).arg(t.fpsDen);
    t.sampleRate = 44100;
    t.sampleFormat = QStringLiteral("s16");
    CFFMpegOpts o;
    const QString graph = clipGraph(o, d->clips, d->clipFrames, t, nullptr);
    o.Add(0, "-filter_complex", graph);
    return o.Arguments();
}

BOOL CTimelineProject::EncodeSucceeded() const
{
    if (!d->encoder)
        return FALSE;
    d->encoder->Close();
    const qfu::ToolResult r = d->encoder->Result();
    if (!r.succeeded()) {
        d->lastError = r.describe() + QStringLiteral(": ") + d->encoder->ErrorLines().join(QLatin1Char(' '));
        return FALSE;
    }
    for (const QString& name : {QStringLiteral("temp.m2v"), d->ac3 ? QStringLiteral("temp.ac3")
                                                                     : QStringLiteral("temp.mp2")}) {
        if (QFileInfo(d->tempFolder + name).size() <= 0) {
            d->lastError = QStringLiteral("%1 was not written").arg(name);
            return FALSE;
        }
    }
    return TRUE;
}

QString CTimelineProject::GetLastError() const
{
    return d->lastError;
}

BOOL CDVDAlbumMovie::AddStaffToTimeline(CTimelineProject* timeline, int video, int audio, int flag)
{
    Q_UNUSED(video);
    Q_UNUSED(audio);
    Q_UNUSED(flag);
    if (!timeline)
        return FALSE;
    for (int i = 0; i < Get_nVideoItemCount(); ++i) {
        const _DV_LIST_ITEM_DATA* item = Get_pVideoItemData(i);
        CTimelineProject::Clip clip;
        clip.path = item->strPathName;
        clip.inMs = item->timing.nInPoint;
        clip.outMs = item->timing.nOutPoint;
        clip.width = item->nVideoWidth;
        clip.height = item->nVideoHeight;
        clip.displayAspect = item->dAspect;
        clip.hasAudio = item->bHasAudio;
        timeline->AddClip(clip);
    }
    return Get_nVideoItemCount() > 0 ? TRUE : FALSE;
}
