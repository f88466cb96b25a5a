// Pan and zoom: what a position shows, filtering that keeps fine detail from
// aliasing, presets, and frames that are the same from any thread.

#include "mediaplatform/pellary/PanZoom.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <thread>

namespace {

_tagPanZoomWorkParamEx motion(int w, int h, int steps, PanZoomPosition a, PanZoomPosition b)
{
    _tagPanZoomWorkParamEx p;
    p.nWidth = w;
    p.nHeight = h;
    p.nSteps = steps;
    p.clrBackground = RGB(0, 0, 255);
    p.start = a;
    p.end = b;
    return p;
}

// Four coloured quadrants.
QImage quadrants(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(0, 0, w / 2, h / 2, QColor(255, 0, 0));
    p.fillRect(w / 2, 0, w - w / 2, h / 2, QColor(0, 255, 0));
    p.fillRect(0, h / 2, w / 2, h - h / 2, QColor(255, 255, 0));
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, QColor(255, 255, 255));
    return img;
}

bool near(QRgb a, QRgb b, int tol = 3)
{
    return std::abs(qRed(a) - qRed(b)) <= tol && std::abs(qGreen(a) - qGreen(b)) <= tol
           && std::abs(qBlue(a) - qBlue(b)) <= tol;
}

double lumaStdDev(const QImage& img)
{
    double sum = 0, sum2 = 0;
    const int n = img.width() * img.height();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const double l = qGray(img.pixel(x, y));
            sum += l;
            sum2 += l * l;
        }
    const double mean = sum / n;
    return std::sqrt(std::max(0.0, sum2 / n - mean * mean));
}

} // namespace

TEST(PanZoom, WholePictureAtZoom100AndCentreQuarterAtZoom200)
{
    const QImage canvas = quadrants(1600, 1200);
    CPanZoomExIPP engine;
    ASSERT_TRUE(engine.SetPanZoomExWorkParam(motion(320, 240, 2, {0, 0, 100, 0}, {0, 0, 200, 0}), canvas));
    const QImage f0 = *engine.StepIt(0);
    EXPECT_TRUE(near(f0.pixel(5, 5), qRgb(255, 0, 0)));
    EXPECT_TRUE(near(f0.pixel(314, 5), qRgb(0, 255, 0)));
    EXPECT_TRUE(near(f0.pixel(5, 234), qRgb(255, 255, 0)));
    EXPECT_TRUE(near(f0.pixel(314, 234), qRgb(255, 255, 255)));
    // At 200 % the quadrant borders sit at the frame's centre lines still, and
    // a pixel a quarter in from the left edge belongs to the red quadrant.
    const QImage f1 = *engine.StepIt(1);
    EXPECT_TRUE(near(f1.pixel(80, 60), qRgb(255, 0, 0)));
    EXPECT_TRUE(near(f1.pixel(240, 180), qRgb(255, 255, 255)));
    EXPECT_TRUE(near(f1.pixel(1, 1), qRgb(255, 0, 0)));
}

TEST(PanZoom, ZoomBelow100ShowsTheBackgroundAroundThePicture)
{
    const QImage canvas = quadrants(640, 480);
    CPanZoomExIPP engine;
    ASSERT_TRUE(engine.SetPanZoomExWorkParam(motion(320, 240, 1, {0, 0, 50, 0}, {0, 0, 50, 0}), canvas));
    const QImage f = *engine.StepIt(0);
    EXPECT_TRUE(near(f.pixel(10, 10), qRgb(0, 0, 255)));
    EXPECT_TRUE(near(f.pixel(100, 80), qRgb(255, 0, 0)));
    EXPECT_TRUE(near(f.pixel(310, 230), qRgb(0, 0, 255)));
}

TEST(PanZoom, PanMovesTheViewTowardsTheEdge)
{
    const QImage canvas = quadrants(800, 600);
    CPanZoomExIPP engine;
    // Pan fully left at 200 %: the view's centre sits on the left edge, so its
    // left half is background and its right half the left quadrants.
    ASSERT_TRUE(engine.SetPanZoomExWorkParam(motion(200, 150, 1, {-100, 0, 200, 0}, {-100, 0, 200, 0}), canvas));
    const QImage f = *engine.StepIt(0);
    EXPECT_TRUE(near(f.pixel(50, 40), qRgb(0, 0, 255)));
    EXPECT_TRUE(near(f.pixel(150, 40), qRgb(255, 0, 0)));
}

TEST(PanZoom, FineDetailDoesNotAlias)
{
    // One-pixel stripes, far finer than the output: a filtered view is an even
    // grey; naive sampling shows heavy moire.
    QImage canvas(3000, 2250, QImage::Format_RGB32);
    for (int y = 0; y < canvas.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(canvas.scanLine(y));
        for (int x = 0; x < canvas.width(); ++x)
            row[x] = ((x + y / 3) & 1) ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    }
    for (double zoom : {100.0, 112.5, 133.0, 160.7}) {
        CPanZoomExIPP engine;
        ASSERT_TRUE(engine.SetPanZoomExWorkParam(
            motion(720, 576, 1, {0, 0, zoom, 0}, {0, 0, zoom, 0}), canvas));
        EXPECT_LT(lumaStdDev(*engine.StepIt(0)), 12.0) << zoom;
    }
}

TEST(PanZoom, SourceIsPrescaledForTheMovementNotKeptAtFullSize)
{
    const QImage canvas = quadrants(3000, 2250);
    auto m = pellary::PanZoomMotion::create(motion(720, 576, 75, {0, 0, 112.5, 0}, {0, 0, 160.7, 0}), canvas);
    ASSERT_TRUE(m);
    // About one source pixel per output pixel at 160.7 % on the denser axis:
    // 576 rows show 1400 of the 2250 canvas rows.
    EXPECT_EQ(m->source().levelCount(), 1);
    EXPECT_NEAR(m->source().levelSize(0).height(), 926, 2);
    // A wide zoom range adds halved levels.
    auto wide = pellary::PanZoomMotion::create(motion(720, 576, 75, {0, 0, 400, 0}, {0, 0, 100, 0}), canvas);
    EXPECT_GE(wide->source().levelCount(), 2);
}

TEST(PanZoom, ZoomingOutThroughLevelsStaysFiltered)
{
    // A one-pixel checkerboard: every filtered view of it is an even grey.
    QImage canvas(2400, 1800, QImage::Format_RGB32);
    for (int y = 0; y < canvas.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(canvas.scanLine(y));
        for (int x = 0; x < canvas.width(); ++x)
            row[x] = ((x + y) & 1) ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    }
    auto m = pellary::PanZoomMotion::create(motion(320, 240, 40, {0, 0, 400, 0}, {0, 0, 100, 0}), canvas);
    ASSERT_TRUE(m);
    ASSERT_GE(m->source().levelCount(), 2);
    for (int n = 0; n < 40; n += 3) {
        QImage f;
        m->render(n, f);
        EXPECT_LT(lumaStdDev(f), 12.0) << n;
    }
}

TEST(PanZoom, FramesAreTheSameFromAnyThread)
{
    const QImage canvas = quadrants(1200, 900);
    auto m = pellary::PanZoomMotion::create(motion(360, 288, 50, {-20, 10, 120, -3}, {20, -10, 170, 4}), canvas);
    std::vector<QImage> serial(50), parallel(50);
    for (int n = 0; n < 50; ++n)
        m->render(n, serial[size_t(n)]);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int n = t; n < 50; n += 4)
                m->render(n, parallel[size_t(n)]);
        });
    for (auto& th : threads)
        th.join();
    for (int n = 0; n < 50; ++n)
        EXPECT_EQ(serial[size_t(n)], parallel[size_t(n)]) << n;
}

TEST(PanZoom, AntiFlickerSoftensHorizontalLines)
{
    QImage canvas(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            canvas.setPixel(x, y, (y & 1) ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    auto p = motion(320, 240, 1, {0, 0, 100, 0}, {0, 0, 100, 0});
    CPanZoomExIPP plain, soft;
    plain.SetPanZoomExWorkParam(p, canvas);
    p.nFlag3 = 1;
    soft.SetPanZoomExWorkParam(p, canvas);
    EXPECT_GT(lumaStdDev(*plain.StepIt(0)), 100.0);
    EXPECT_LT(lumaStdDev(*soft.StepIt(0)), 80.0);
}

TEST(PanZoom, PresetsWrapAndRandomOnesMove)
{
    ASSERT_GE(CPanZoomEx::GetPanZoomType_PresetCount(), 10);
    EXPECT_EQ(CPanZoomEx::GetPanZoomType_Preset(-1), nullptr);
    EXPECT_EQ(CPanZoomEx::GetPanZoomType_Preset(CPanZoomEx::GetPanZoomType_PresetCount()), nullptr);
    EXPECT_STREQ(CPanZoomEx::GetPanZoomType_Preset(0)->name, "None");
    _tagPanZoomWorkParamEx w;
    int type = -5;
    CPanZoomEx::GetPanZoomType_PresetValue(CPanZoomEx::GetPanZoomType_PresetCount() + 1, type, w);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(w.start.dZoom, CPanZoomEx::GetPanZoomType_Preset(1)->start.dZoom);
    std::mt19937 random(3);
    for (int i = 0; i < 50; ++i) {
        int idx = 0;
        CPanZoomEx::GetRandomPanZoom_PresetValue(random, idx, w);
        EXPECT_GT(idx, 0);
        EXPECT_LT(idx, CPanZoomEx::GetPanZoomType_PresetCount());
    }
}

TEST(PanZoom, WithoutBounceThePictureRestsAtBothEnds)
{
    const QImage canvas = quadrants(800, 600);
    const auto p = motion(160, 120, 60, {0, 0, 100, 0}, {0, 0, 200, 0});
    CZoomPan::EnableBounce(FALSE);
    auto still = pellary::PanZoomMotion::create(p, canvas);
    CZoomPan::EnableBounce(TRUE);
    auto moving = pellary::PanZoomMotion::create(p, canvas);
    EXPECT_DOUBLE_EQ(still->viewAt(5).w, still->viewAt(0).w);
    EXPECT_DOUBLE_EQ(still->viewAt(55).w, still->viewAt(59).w);
    EXPECT_LT(moving->viewAt(5).w, moving->viewAt(0).w);
}

TEST(PanZoom, NoPictureMeansNoFrame)
{
    CPanZoomExIPP engine;
    EXPECT_EQ(engine.StepIt(0), nullptr);
    EXPECT_FALSE(engine.SetPanZoomExWorkParam(motion(320, 240, 1, {}, {}), QImage()));
    EXPECT_EQ(engine.StepIt(0), nullptr);
}
