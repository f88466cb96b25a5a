// The slideshow frame renderer: how many frames an album makes and in which
// stream form, the cropped render sizes, frames that do not depend on the
// thread count, slices of one setup that join into the whole album, photos
// that fail to load, cancelling, and the photo cache paused while any
// renderer runs.

#include "RendererFixtures.h"

#include "mediaplatform/effects/AlbumEffectPlayers.h"
#include "render/slideshow/SlideFrames.h"
#include "render/slideshow/SlideshowPlan.h"
#include "render/slideshow/SlideshowSetup.h"
#include "platform/media/LargeBuffers.h"
#include "platform/media/PhotoDecode.h"

#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <mutex>
#include <thread>

using namespace rtest;

namespace {

class SlideEncoderTest : public ::testing::Test {
protected:
    void SetUp() override { ensureCatalogue(); }
};

// A photo cache that records what the renderer asks of it.
class RecordingCache : public IPhotoCacheControl {
public:
    void SetPaused(BOOL paused) override
    {
        std::lock_guard lock(m);
        calls << (paused ? "pause" : "resume");
    }
    void SetRequiredPictureSize(QSize s) override
    {
        std::lock_guard lock(m);
        size = s;
    }
    QString LookupCachedPath(const QString&) override { return QString(); }
    std::mutex m;
    QStringList calls;
    QSize size;
};

TEST_F(SlideEncoderTest, FrameCountIsTheSumOfTheSlidesPlusTitleAndCredits)
{
    Album a;
    const QString dir = qfutest::freshDir("photos");
    a.addPhotos(dir, 3);
    a.album->GetDVDImage(1)->Put_nTwoDuration(2);
    a.enableTitle(2);
    a.enableCredits(1);
    const RunResult r = render(a);
    EXPECT_TRUE(r.completed);
    // (1 + 1) + (1 + 2) + (1 + 1) seconds of photos, 2 of title, 1 of credits.
    EXPECT_EQ(r.stream.frames, (7 + 2 + 1) * 25);
    EXPECT_EQ(r.written, r.stream.frames);
    EXPECT_TRUE(r.stream.header.startsWith("YUV4MPEG2 W720 H576 F25:1")) << r.stream.header.toStdString();
}

TEST_F(SlideEncoderTest, NtscStreamsRunAt30000Over1001)
{
    Album a(false);
    a.addPhotos(qfutest::freshDir("photos"), 1);
    const RunResult r = render(a, 0, 2, QSize(720, 480));
    EXPECT_TRUE(r.stream.header.startsWith("YUV4MPEG2 W720 H480 F30000:1001")) << r.stream.header.toStdString();
    EXPECT_EQ(r.stream.frames, 2 * 30);
}

TEST_F(SlideEncoderTest, AnEmptyAlbumShowsTheBuiltInPictureForFifteenSeconds)
{
    Album a;
    a.enableCredits(1);
    const RunResult r = render(a);
    EXPECT_EQ(r.stream.frames, 15 * 25 + 25);
    EXPECT_TRUE(r.completed);
}

TEST(RenderSize, CroppingTable)
{
    struct Case {
        int mode;
        QSize frame;
        BOOL crop;
        int percent;
        QSize expected;
    } cases[] = {
        {0, {720, 576}, TRUE, 10, {648, 518}},
        {0, {720, 576}, TRUE, 13, {628, 501}},
        {2, {480, 480}, TRUE, 10, {432, 432}},
        {0, {720, 576}, FALSE, 10, {720, 576}},
        {3, {1920, 1080}, TRUE, 10, {1920, 1080}},
        {5, {1280, 720}, TRUE, 25, {1280, 720}},
        {5, {854, 480}, FALSE, 0, {856, 480}},
        {1, {352, 288}, TRUE, 10, {352, 288}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(slideshow::renderSizeFor(c.mode, c.frame, c.crop, c.percent), c.expected)
            << c.mode << " " << c.percent;
}

// A file's frame (square pixels) takes the show in the project's shape,
// whole: a 4:3 show between bars in a 16:9 frame, a 16:9 show between bars
// in a 4:3 frame, a frame of the show's own shape whole.
TEST(RenderSize, TheShowKeepsItsShapeInAFilesFrame)
{
    struct Case {
        QSize frame;
        bool wide;
        QSize expected;
    } cases[] = {
        {{1920, 1080}, false, {1440, 1080}}, {{1280, 720}, false, {960, 720}}, {{640, 360}, false, {480, 360}},
        {{320, 240}, false, {320, 240}},     {{640, 480}, true, {640, 360}},   {{320, 240}, true, {320, 180}},
        {{1920, 1080}, true, {1920, 1080}},  {{720, 576}, false, {720, 540}},  {{854, 480}, true, {854, 480}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(slideshow::showSizeIn(c.frame, c.wide), c.expected) << c.frame.width() << " " << c.wide;
}

TEST_F(SlideEncoderTest, AFilesWiderFrameShowsTheShowBetweenBars)
{
    Album a;
    a.addPhotos(qfutest::freshDir("photos"), 1);
    const RunResult r = render(a, 5, 2, QSize(640, 360));
    EXPECT_EQ(r.renderSize, QSize(480, 360));
    ASSERT_EQ(r.stream.width, 640);
    // Beside the show: the album's dark blue background (Y about 24).
    const uchar* y = frameY(r.stream, 40);
    EXPECT_NEAR(y[180 * 640 + 20], 24, 6);
    EXPECT_NEAR(y[180 * 640 + 620], 24, 6);
    EXPECT_GT(std::abs(int(y[180 * 640 + 320]) - 24), 30);
}

TEST_F(SlideEncoderTest, CroppedFramesAreCentredOnTheBackground)
{
    Album a;
    a.project->GetOptionsData()->bCropEnable = 1;
    a.project->GetOptionsData()->nCropRatio = 10;
    a.addPhotos(qfutest::freshDir("photos"), 1);
    const RunResult r = render(a);
    EXPECT_EQ(r.renderSize, QSize(648, 518));
    ASSERT_EQ(r.stream.frames, 50);
    // Top-left corner: the album's dark blue background (Y about 24); the
    // centre: the photo (far brighter).
    const uchar* y = frameY(r.stream, 40);
    EXPECT_NEAR(y[5 * 720 + 5], 24, 6);
    EXPECT_GT(std::abs(int(y[288 * 720 + 360]) - 24), 30);
}

TEST_F(SlideEncoderTest, FramesDoNotDependOnTheThreadCount)
{
    Album a;
    const QString dir = qfutest::freshDir("photos");
    a.addPhotos(dir, 3, QString()); // random transitions, drawn from the seed
    a.album->Set_bAutoPanZoom(TRUE);
    const RunResult one = render(a, 0, 1);
    const RunResult four = render(a, 0, 4);
    ASSERT_EQ(one.stream.frames, 150);
    EXPECT_TRUE(one.stream.data == four.stream.data);
}

TEST_F(SlideEncoderTest, APhotoThatFailsToLoadStillHasAllItsFrames)
{
    Album a;
    const QString dir = qfutest::freshDir("photos");
    a.addPhoto(makePhoto(dir, 0));
    a.addPhoto(dir + "/does-not-exist.jpg");
    a.addPhoto(makePhoto(dir, 2));
    const RunResult r = render(a);
    EXPECT_EQ(r.stream.frames, 150);
    // The renderer names it, so that a run does not take the gap for a
    // finished album.
    EXPECT_EQ(r.unloaded, QStringList{dir + "/does-not-exist.jpg"});
    Album whole;
    whole.addPhotos(qfutest::freshDir("whole"), 1);
    EXPECT_TRUE(render(whole).unloaded.isEmpty());
    // The missing photo's hold shows the background colour.
    const uchar* y = frameY(r.stream, 50 + 40);
    EXPECT_NEAR(y[288 * 720 + 360], 24, 6);
}

TEST_F(SlideEncoderTest, CancelDuringTheTitleWritesNoPhotoFramesAndEndsCleanly)
{
    Album a;
    a.addPhotos(qfutest::freshDir("photos"), 2);
    a.enableTitle(4);
    a.enableCredits(2);
    RecordingCache cache;
    SetImageCacheWorker(&cache);
    qfu::ManualResetEvent cancel(true);
    const RunResult r = render(a, 0, 2, QSize(720, 576), &cancel);
    SetImageCacheWorker(nullptr);
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(r.stream.frames, 0);
    EXPECT_EQ(cache.calls, QStringList({"pause", "resume"}));
    EXPECT_EQ(cache.size, QSize(768, 576));
}

TEST_F(SlideEncoderTest, NoOutputSetsTheDoneEventAtOnce)
{
    Album a;
    qfu::ManualResetEvent done;
    CSlideEncoder enc(1);
    SlideEncodeParams p;
    p.album = a.album;
    p.doneEvent = &done;
    p.output = -1;
    enc.Start(p);
    EXPECT_TRUE(done.wait(5000));
}

// A renderer with a start gate loads no photo and draws no frame until the
// gate is set; then it draws the whole album. Set with the cancel, it ends
// without loading anything.
TEST_F(SlideEncoderTest, AStartGateHoldsThePhotosUntilItIsSet)
{
    Album a;
    a.addPhotos(qfutest::freshDir("photos"), 2);
    std::atomic<int> reads{0};
    SetPhotoReadObserver([&reads](const QString&) { ++reads; });
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "opened");
        reads = 0;
        qfu::ManualResetEvent gate, cancel, done;
        std::atomic<int> frames{0};
        CSlideEncoder enc(1);
        enc.SetFrameFormat(720, 576, 1);
        enc.SetPhotoSize(768, 576);
        enc.SetStartDelay(0);
        enc.SetLoaderThreads(1);
        SlideEncodeParams p;
        p.album = a.album;
        p.cancelEvent = &cancel;
        p.doneEvent = &done;
        p.startGate = &gate;
        p.frameSink = [&frames](const drevik::YuvFrame&) {
            ++frames;
            return true;
        };
        ASSERT_TRUE(enc.Start(p));
        // However long it is given, nothing is read or drawn before the gate.
        EXPECT_FALSE(done.wait(300));
        EXPECT_EQ(reads.load(), 0);
        EXPECT_EQ(frames.load(), 0);
        if (cancelled)
            cancel.set();
        gate.set();
        ASSERT_TRUE(done.wait(60000));
        enc.Wait();
        EXPECT_EQ(enc.WasCompleted() != FALSE, !cancelled);
        if (cancelled) {
            EXPECT_EQ(reads.load(), 0);
            EXPECT_EQ(frames.load(), 0);
        } else {
            EXPECT_EQ(reads.load(), 2);
            EXPECT_EQ(frames.load(), enc.FramesWritten());
            EXPECT_GT(frames.load(), 0);
        }
    }
    SetPhotoReadObserver({});
}

// The plan of photos (the last without transition time) between a title of
// 10 frames and credits of 5, at 25 frames a second.
slideshow::Plan smallPlan(Album& a, int photos)
{
    rtest::ensureCatalogue();
    a.addPhotos(qfutest::freshDir("photos"), photos);
    a.album->GetDVDImage(photos - 1)->Put_nOneDuration(0);
    return slideshow::makePlan(*a.album, QSize(720, 576), QSize(768, 576), 25, 0, false, 10, 5, 1);
}

TEST(SlideshowPlan, JobsFollowTheTimeline)
{
    Album a;
    const slideshow::Plan plan = smallPlan(a, 2);
    ASSERT_EQ(plan.totalFrames(), 10 + 50 + 25 + 5);
    EXPECT_EQ(plan.jobAt(9).kind, slideshow::JobKind::Title);
    EXPECT_EQ(plan.jobAt(10).kind, slideshow::JobKind::Transition);
    EXPECT_EQ(plan.jobAt(10).slide, 0);
    EXPECT_EQ(plan.jobAt(35).kind, slideshow::JobKind::Hold);
    EXPECT_EQ(plan.jobAt(35).k, 25);
    // A photo without transition time starts with its hold.
    EXPECT_EQ(plan.jobAt(60).kind, slideshow::JobKind::Hold);
    EXPECT_EQ(plan.jobAt(60).slide, 1);
    EXPECT_EQ(plan.jobAt(60).k, 0);
    EXPECT_EQ(plan.jobAt(85).kind, slideshow::JobKind::Credit);
    // Photo 0's movement spans its transition, hold and the next transition (0 s).
    EXPECT_EQ(plan.slides[0].motion.nSteps, 50);
    EXPECT_EQ(plan.slides[1].outgoingOffset, 50);
}

// Where a renderer that starts at a frame begins loading: a transition needs
// the photo it comes from, a hold only its own photo.
TEST(SlideshowPlan, TheFirstPhotoDrawnFromAFrame)
{
    Album a;
    const slideshow::Plan plan = smallPlan(a, 3);
    // Frames: title 0-9, photo 0 (transition 10-34, hold 35-59), photo 1
    // (transition 60-84, hold 85-109), photo 2 (hold only, 110-134), credits.
    ASSERT_EQ(plan.jobAt(60).kind, slideshow::JobKind::Transition);
    ASSERT_EQ(plan.jobAt(85).kind, slideshow::JobKind::Hold);
    ASSERT_EQ(plan.jobAt(110).kind, slideshow::JobKind::Hold);
    ASSERT_EQ(plan.jobAt(110).slide, 2);
    const struct {
        long long frame;
        int photo;
    } table[] = {{0, 0}, {9, 0}, {10, 0}, {35, 0}, {60, 0}, {84, 0}, {85, 1}, {109, 1}, {110, 2}, {135, 2}};
    for (const auto& row : table)
        EXPECT_EQ(plan.firstPhotoFrom(row.frame), row.photo) << "frame " << row.frame;
}

TEST_F(SlideEncoderTest, CancelWhileWritingClosesThePipeAndLeavesNoThread)
{
    Album a;
    a.addPhotos(qfutest::freshDir("photos"), 3);
    a.enableTitle(3);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    qfu::ManualResetEvent cancel, done;
    {
        CSlideEncoder enc(1);
        enc.SetFrameFormat(720, 576, 1);
        enc.SetPhotoSize(768, 576);
        enc.SetStartDelay(0);
        SlideEncodeParams p;
        p.album = a.album;
        p.cancelEvent = &cancel;
        p.doneEvent = &done;
        p.output = fds[1];
        enc.Start(p);
        // Read the header and a few title frames, then stop reading and cancel:
        // the writer is blocked on the full pipe and must give up.
        std::vector<char> buf(1 << 20);
        qint64 got = 0;
        while (got < 5 * 622086) {
            const ssize_t n = ::read(fds[0], buf.data(), buf.size());
            ASSERT_GT(n, 0);
            got += n;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        cancel.set();
        ASSERT_TRUE(done.wait(10000));
        enc.Wait();
        EXPECT_FALSE(enc.WasCompleted());
        EXPECT_LT(enc.FramesWritten(), 75);
    }
    // The write end is closed: the reader drains what is left and sees the end.
    std::vector<char> buf(1 << 20);
    ssize_t n;
    while ((n = ::read(fds[0], buf.data(), buf.size())) > 0) {
    }
    EXPECT_EQ(n, 0);
    ::close(fds[0]);
}

// Renders frames [begin, end) of setup into a file and reads it back.
RunResult renderSlice(Album& a, std::shared_ptr<const slideshow::SlideshowSetup> setup, long long begin,
                      long long end)
{
    const QString path = qfutest::freshDir("slice") + "/out.y4m";
    const int fd = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    qfu::ManualResetEvent done;
    CSlideEncoder enc(1);
    enc.SetFrameFormat(720, 576, 1);
    enc.SetPhotoSize(768, 576);
    enc.SetStartDelay(0);
    enc.SetRenderThreads(2);
    enc.SetLoaderThreads(1);
    enc.SetSlice(std::move(setup), begin, end);
    SlideEncodeParams p;
    p.album = a.album;
    p.doneEvent = &done;
    p.output = fd;
    enc.Start(p);
    done.wait(120000);
    enc.Wait();
    RunResult r;
    r.stream = readY4m(path);
    r.completed = enc.WasCompleted();
    r.written = enc.FramesWritten();
    return r;
}

QByteArray frameBytes(const Stream& s)
{
    return s.data.mid(s.header.size() + 1);
}

TEST_F(SlideEncoderTest, SlicesOfOneSetupJoinIntoTheWholeAlbum)
{
    Album a;
    const QString dir = qfutest::freshDir("photos");
    a.addPhotos(dir, 4, QString()); // random transitions: the shared setup must carry them
    a.album->Set_bAutoPanZoom(TRUE);
    a.enableTitle(1);
    a.enableCredits(1);
    const RunResult whole = render(a, 0, 2, QSize(720, 576), nullptr, 7);
    ASSERT_TRUE(whole.completed);
    const auto setup = MakeEncoderSetup(*a.album, 0, QSize(720, 576), QSize(768, 576), 7);
    const long long total = setup->plan.totalFrames();
    ASSERT_EQ(total, whole.stream.frames);
    // Joints inside the title, inside a transition, at a photo start, inside
    // a hold and in the credits.
    const long long inHold = 25 + 100 + setup->plan.slides[2].transitionFrames + 5;
    ASSERT_EQ(setup->plan.jobAt(inHold).kind, slideshow::JobKind::Hold);
    const int holdPhoto = setup->plan.jobAt(inHold).slide;
    const QList<long long> joints{0, 10, 25 + 60, 25 + 100, inHold, total - 5, total};
    QByteArray joined;
    for (qsizetype i = 0; i + 1 < joints.size(); ++i) {
        // A slice that starts in a hold reads no photo before the one shown.
        std::mutex readLock;
        QStringList read;
        SetPhotoReadObserver([&](const QString& path) {
            std::lock_guard guard(readLock);
            read << path;
        });
        const RunResult slice = renderSlice(a, setup, joints[i], joints[i + 1]);
        SetPhotoReadObserver({});
        if (joints[i] == inHold) {
            for (int before = 0; before < holdPhoto; ++before) {
                EXPECT_FALSE(read.contains(a.album->GetDVDImage(before)->Get_strPathName())) << "photo " << before;
            }
        }
        EXPECT_TRUE(slice.completed);
        EXPECT_EQ(slice.written, joints[i + 1] - joints[i]);
        EXPECT_TRUE(slice.stream.header == whole.stream.header);
        // The blocks made ahead for its first photos were taken or freed.
        EXPECT_EQ(WarmLargeBufferBytes(), 0u);
        joined += frameBytes(slice.stream);
    }
    EXPECT_TRUE(joined == frameBytes(whole.stream));
}

TEST_F(SlideEncoderTest, AnOutputOpenedOnceDrawingHasStartedGetsTheSameStream)
{
    Album a;
    const QString dir = qfutest::freshDir("photos");
    a.addPhotos(dir, 2);
    const RunResult direct = render(a);
    ASSERT_TRUE(direct.completed);

    for (bool opens : {true, false}) {
        SCOPED_TRACE(opens ? "the output opens" : "no output");
        const QString path = qfutest::freshDir("later") + "/out.y4m";
        std::atomic<bool> asked{false};
        qfu::ManualResetEvent done;
        CSlideEncoder enc(1);
        enc.SetFrameFormat(720, 576, 1);
        enc.SetPhotoSize(768, 576);
        enc.SetStartDelay(0);
        enc.SetRenderThreads(2);
        enc.SetRandomSeed(7);
        SlideEncodeParams p;
        p.album = a.album;
        p.doneEvent = &done;
        p.openOutput = [&] {
            asked = true;
            return opens ? ::open(path.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
        };
        ASSERT_TRUE(enc.Start(p));
        ASSERT_TRUE(done.wait(120000));
        enc.Wait();
        EXPECT_TRUE(asked.load());
        EXPECT_EQ(enc.WasCompleted() != FALSE, opens);
        if (opens)
            EXPECT_TRUE(readY4m(path).data == direct.stream.data);
        else
            EXPECT_EQ(enc.FramesWritten(), 0);
    }
}

TEST_F(SlideEncoderTest, ThePhotoCacheStaysPausedUntilTheLastOfSeveralRenderersEnds)
{
    Album a;
    a.addPhotos(qfutest::freshDir("photos"), 2);
    RecordingCache cache;
    SetImageCacheWorker(&cache);
    // The first renderer holds its pause while it waits for its output,
    // until the second has rendered the whole album and ended.
    qfu::ManualResetEvent secondEnded, firstDone;
    const QString path = qfutest::freshDir("first") + "/out.y4m";
    CSlideEncoder first(1);
    first.SetFrameFormat(720, 576, 1);
    first.SetPhotoSize(768, 576);
    first.SetStartDelay(0);
    SlideEncodeParams p;
    p.album = a.album;
    p.doneEvent = &firstDone;
    p.openOutput = [&] {
        secondEnded.wait(120000);
        return ::open(path.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    };
    ASSERT_TRUE(first.Start(p));
    for (int i = 0; i < 2000; ++i) {
        {
            std::lock_guard lock(cache.m);
            if (!cache.calls.isEmpty())
                break;
        }
        QThread::msleep(5);
    }
    const RunResult second = render(a);
    EXPECT_TRUE(second.completed);
    {
        std::lock_guard lock(cache.m);
        EXPECT_EQ(cache.calls, QStringList({"pause"}));
    }
    secondEnded.set();
    ASSERT_TRUE(firstDone.wait(120000));
    first.Wait();
    SetImageCacheWorker(nullptr);
    EXPECT_TRUE(first.WasCompleted());
    EXPECT_EQ(cache.calls, QStringList({"pause", "resume"}));
}

// The bright columns of a frame: the left and right edge of its text.
std::pair<int, int> brightColumns(const QImage& frame)
{
    int left = frame.width(), right = -1;
    for (int y = 0; y < frame.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        for (int x = 0; x < frame.width(); ++x)
            if (qGray(row[x]) > 160) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    }
    return {left, right};
}

TEST_F(SlideEncoderTest, ADiscsTitleKeepsItsShapeOnScreen)
{
    // A disc frame of 720 x 576 shows a 4:3 or a 16:9 picture: the title
    // drawn into it is as wide on screen as the title of a square-pixel frame
    // of that shape.
    struct Row {
        QSize photoSize;
    } rows[] = {{QSize(1024, 576)}, {QSize(768, 576)}};
    for (const Row& row : rows) {
        Album a;
        a.addPhotos(qfutest::freshDir("photos"), 1, QString());
        a.enableTitle(4, "WWWWWWWW");
        const auto setup = MakeEncoderSetup(*a.album, 0, QSize(720, 576), row.photoSize, 7);
        QImage frame(setup->plan.renderSize, QImage::Format_RGB32);
        const int mid = setup->title->frameCount() / 2;
        slideshow::FramePipeline::drawFrame(setup->sources(nullptr), mid, frame);
        ASSERT_EQ(frame.size(), QSize(720, 576));
        auto square = effects::makeSequencePlayer(a.album->GetAlbumEffect(), effects::Sequence::Title, row.photoSize,
                                                  25);
        QImage onScreen;
        square->renderFrame(mid, onScreen);
        const auto [l0, r0] = brightColumns(onScreen);
        const auto [l1, r1] = brightColumns(frame);
        ASSERT_GT(r0, l0);
        ASSERT_GT(r1, l1);
        const double expected = (r0 - l0) * 720.0 / row.photoSize.width();
        EXPECT_NEAR(r1 - l1, expected, 6.0) << row.photoSize.width();
    }
}

} // namespace
