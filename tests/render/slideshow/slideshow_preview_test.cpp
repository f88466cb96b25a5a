// The slideshow preview: it plays in real time, shows changing frames with
// rising progress, starts at a picture without the title, and shows exactly
// the encoder's frames.

#include "RendererFixtures.h"

#include "render/slideshow/SlideshowPreview.h"
#include "support/PhotoGate.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

using namespace rtest;

namespace {

struct Shown {
    std::mutex m;
    std::vector<long long> indices;
    std::vector<QImage> frames;
    bool keep = false;
    void add(const QImage& image, long long index)
    {
        std::lock_guard lock(m);
        indices.push_back(index);
        if (keep)
            frames.push_back(image.copy());
    }
};

bool waitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QThread::msleep(5);
    return done();
}

// Y of BT.601 studio range, as the frame writer converts.
double lumaOf(QRgb c)
{
    return 16.0 + (65.481 * qRed(c) + 128.553 * qGreen(c) + 24.966 * qBlue(c)) / 255.0;
}

// A preview of the album at a small size on the test's own clock (ms), its
// frames kept in shown; start() waits for the first frame.
struct ClockedRun {
    explicit ClockedRun(const Album& a)
    {
        params.album = a.album;
        params.renderSize = QSize(160, 120);
        params.photoSize = QSize(320, 240);
        params.clock = [this] { return now.load(); };
        params.present = [this](const QImage& image, long long i) { shown.add(image, i); };
    }
    bool start()
    {
        return preview.Start(params) && waitFor([&] { return preview.FramesDrawn() >= 1; }, 5000);
    }
    std::atomic<qint64> now{0};
    Shown shown;
    slideshow::PreviewParams params;
    slideshow::CSlideshowPreview preview;
};

class SlideshowPreviewTest : public ::testing::Test {
protected:
    void SetUp() override { ensureCatalogue(); }
};

TEST_F(SlideshowPreviewTest, PlaysThreeOneSecondSlidesInRealTimeWithRisingProgress)
{
    Album a;
    a.album->Set_nOneDuration(-1, 0);
    a.album->Set_nTwoDuration(-1, 1);
    a.addPhotos(qfutest::freshDir("photos"), 3);
    Shown shown;
    slideshow::CSlideshowPreview preview;
    slideshow::PreviewParams p;
    p.album = a.album;
    p.renderSize = QSize(320, 240);
    p.photoSize = QSize(320, 240);
    // Time is taken from the first frame on screen (planning comes before it).
    QElapsedTimer clock;
    std::atomic<qint64> firstMs{-1};
    p.present = [&](const QImage& image, long long i) {
        if (firstMs.load() < 0)
            firstMs = clock.elapsed();
        shown.add(image, i);
    };
    clock.start();
    ASSERT_TRUE(preview.Start(p));
    ASSERT_TRUE(waitFor([&] { return !preview.IsRunning(); }, 10000));
    const qint64 total = clock.elapsed();
    const qint64 took = total - firstMs.load();
    EXPECT_TRUE(preview.WasCompleted());
    EXPECT_EQ(preview.TotalFrames(), 3 * a.fps());
    ASSERT_GT(shown.indices.size(), 10u);
    // Frames keep to the clock that the music follows: when the first photo
    // is slow to decode (a loaded machine) the first frame shown is a later
    // one, and the rest of the album takes the rest of the time.
    // A first frame shown late (its photo slow to decode on a loaded machine)
    // shortens the time after it, so the lower bound counts from the start:
    // the album never plays faster than its three seconds.
    const double rest = (3 * a.fps() - shown.indices.front()) * 1000.0 / a.fps();
    EXPECT_GE(total, 3000 * 0.85);
    EXPECT_LE(took, rest * 1.15 + 40);
    for (size_t i = 1; i < shown.indices.size(); ++i)
        EXPECT_GT(shown.indices[i], shown.indices[i - 1]);
    // The last slide's frames were reached.
    EXPECT_GE(shown.indices.back(), 2 * a.fps());
}

TEST_F(SlideshowPreviewTest, FramesChangeAndStartAtAPictureSkipsTheTitle)
{
    Album a;
    a.enableTitle(2);
    a.addPhotos(qfutest::freshDir("photos"), 5);
    std::atomic<qint64> now{0};
    Shown shown;
    shown.keep = true;
    // The count of frames drawn takes a frame only once it is presented, so
    // a caller that sees it may read what was presented (it counted first,
    // and this test, reading the frames at load, once found none and crashed).
    std::vector<long long> countedBefore;
    slideshow::CSlideshowPreview preview;
    slideshow::PreviewParams p;
    p.album = a.album;
    p.renderSize = QSize(320, 240);
    p.photoSize = QSize(320, 240);
    p.startSlide = 3;
    p.clock = [&] { return now.load(); };
    p.present = [&](const QImage& image, long long i) {
        countedBefore.push_back(preview.FramesDrawn());
        shown.add(image, i);
    };
    ASSERT_TRUE(preview.Start(p));
    ASSERT_TRUE(waitFor([&] { return preview.FramesDrawn() >= 1; }, 5000));
    // Title 2 s, then photos of 2 s each: picture 3 starts at 2 + 3 x 2 s.
    const long long first = (2 + 3 * 2) * a.fps();
    EXPECT_EQ(shown.indices.front(), first);
    EXPECT_EQ(preview.CurrentSlide(), 3);
    now = 1500; // well into the picture: a different frame
    ASSERT_TRUE(waitFor([&] { return preview.FramesDrawn() >= 2; }, 5000));
    preview.Stop();
    EXPECT_FALSE(preview.WasCompleted());
    ASSERT_GE(shown.frames.size(), 2u);
    EXPECT_NE(shown.frames.front(), shown.frames.back());
    for (long long i : shown.indices)
        EXPECT_GE(i, first) << "no title frame";
    for (size_t k = 0; k < countedBefore.size(); ++k)
        EXPECT_EQ(countedBefore[k], (long long)k) << "frame " << k << " counted before it was presented";
}

TEST_F(SlideshowPreviewTest, PauseHoldsTheFrameAndSeekShowsTheFrameSought)
{
    Album a;
    a.addPhotos(qfutest::freshDir("photos"), 4);
    ClockedRun run(a);
    std::atomic<qint64>& now = run.now;
    slideshow::CSlideshowPreview& preview = run.preview;
    ASSERT_TRUE(run.start());
    preview.SetPaused(true);
    now = 3000;
    QThread::msleep(100);
    EXPECT_EQ(preview.CurrentFrame(), 0);
    preview.Seek(150);
    ASSERT_TRUE(waitFor([&] { return preview.CurrentFrame() == 150; }, 5000));
    preview.SetPaused(false);
    now = 3400; // 0.4 s after the resume: ten frames on
    ASSERT_TRUE(waitFor([&] { return preview.CurrentFrame() == 160; }, 5000));
    preview.Stop();
}

// A pause that comes while a frame is being drawn holds the frame on screen:
// the frame in the drawing is not shown, and play resumes from the frame
// held. The drawing is kept waiting for its photo, whose reading is held.
TEST_F(SlideshowPreviewTest, APauseDuringADrawingHoldsTheFrameOnScreen)
{
    Album a;
    a.addPhotos(qfutest::freshDir("photos"), 8);
    qfutest::PhotoGate gate(a.album->GetDVDImage(7)->Get_strPathName());
    ClockedRun run(a);
    std::atomic<qint64>& now = run.now;
    Shown& shown = run.shown;
    slideshow::CSlideshowPreview& preview = run.preview;
    ASSERT_TRUE(run.start());
    const long long held = preview.CurrentFrame();
    const long long drawn = preview.FramesDrawn();
    // A frame near the end, which needs the last photo: only that frame's
    // drawing asks for it (the loader reads two photos ahead).
    const long long late = preview.TotalFrames() - 10;
    now = late * 1000 / preview.FramesPerSecond();
    ASSERT_TRUE(waitFor([&] { return gate.reached(); }, 5000));
    preview.SetPaused(true);
    gate.release();
    QThread::msleep(300);
    EXPECT_EQ(preview.CurrentFrame(), held);
    EXPECT_EQ(preview.FramesDrawn(), drawn);
    {
        std::lock_guard lock(shown.m);
        EXPECT_EQ(std::count(shown.indices.begin(), shown.indices.end(), late), 0);
    }
    // Resumed, the clock runs on from the frame held: 0.4 s later, ten frames on.
    preview.SetPaused(false);
    now = now.load() + 400;
    ASSERT_TRUE(waitFor([&] { return preview.CurrentFrame() == held + 10; }, 5000));
    preview.Stop();
}

TEST_F(SlideshowPreviewTest, ThePreviewedFrameIsTheEncodersFrame)
{
    Album a;
    a.enableTitle(1);
    a.addPhotos(qfutest::freshDir("photos"), 3);
    // A DVD's frame: the frame drawn whole (a video file's frame of another
    // shape than the show's takes the show between bars).
    const RunResult encoded = render(a, 0, 2, QSize(720, 576), nullptr, 11);
    ASSERT_TRUE(encoded.completed);
    const QSize size = encoded.renderSize;
    ASSERT_EQ(size, QSize(720, 576));
    // A title frame, a transition frame and a pan-and-zoom frame.
    for (long long index : {12LL, 25LL + 50 + 12, 25LL + 50 + 30}) {
        std::atomic<qint64> now{0};
        Shown shown;
        shown.keep = true;
        slideshow::CSlideshowPreview preview;
        slideshow::PreviewParams p;
        p.album = a.album;
        p.renderSize = size;
        p.photoSize = QSize(768, 576);
        p.startFrame = index;
        p.seed = 11;
        p.clock = [&] { return now.load(); };
        p.present = [&](const QImage& image, long long i) { shown.add(image, i); };
        ASSERT_TRUE(preview.Start(p));
        ASSERT_TRUE(waitFor([&] { return preview.FramesDrawn() >= 1; }, 10000));
        preview.Stop();
        ASSERT_EQ(shown.indices.front(), index);
        const QImage& frame = shown.frames.front();
        const uchar* y = frameY(encoded.stream, int(index));
        double sum = 0;
        int worst = 0;
        for (int row = 0; row < size.height(); ++row)
            for (int x = 0; x < size.width(); ++x) {
                const double d = std::abs(lumaOf(frame.pixel(x, row)) - y[row * encoded.stream.width + x]);
                sum += d;
                worst = std::max(worst, int(d + 0.5));
            }
        EXPECT_LT(sum / (size.width() * size.height()), 0.75) << "frame " << index;
        EXPECT_LE(worst, 2) << "frame " << index;
    }
}

} // namespace
