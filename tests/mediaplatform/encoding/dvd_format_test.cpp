#include "mediaplatform/encoding/DvdFormat.h"

#include <gtest/gtest.h>

using namespace dvdenc;

namespace {

// Every GOP of the plan is of legal length (the last may be short) and every
// kept chapter starts one.
void expectLegalPlan(const QList<int>& keys, const QList<int>& kept, int total, int gopMin, int gopMax)
{
    ASSERT_FALSE(keys.isEmpty());
    EXPECT_EQ(keys.first(), 0);
    for (int i = 0; i + 1 < keys.size(); ++i) {
        const int gop = keys[i + 1] - keys[i];
        EXPECT_GE(gop, gopMin) << "GOP at " << keys[i];
        EXPECT_LE(gop, gopMax) << "GOP at " << keys[i];
    }
    EXPECT_LE(total - keys.last(), gopMax);
    for (int c : kept)
        EXPECT_TRUE(keys.contains(c)) << "chapter " << c;
}

} // namespace

TEST(KeyFramePlan, ChaptersOnWholeSecondsAllLandOnGopStarts)
{
    struct Case {
        int fps, gopMin, gopMax, total;
        QList<int> chapters;
    } cases[] = {
        {25, 10, 15, 1500, {0, 75, 150, 225, 300, 1450}},
        {25, 10, 15, 150, {0, 50, 100}},
        {30, 12, 18, 1800, {0, 30, 60, 300, 1770}},
        {25, 10, 15, 40, {0, 20}},
    };
    for (const Case& c : cases) {
        QList<int> kept;
        const QList<int> keys = PlanKeyFrames(c.chapters, c.total, c.gopMin, c.gopMax, &kept);
        EXPECT_EQ(kept, c.chapters);
        expectLegalPlan(keys, kept, c.total, c.gopMin, c.gopMax);
    }
}

TEST(KeyFramePlan, ChaptersThatCannotStartALegalGopAreDropped)
{
    // Gaps of 5 (too short) and 17 (between 15 and 20: one GOP too long,
    // two too short) after the previous kept chapter cannot be met.
    QList<int> kept;
    const QList<int> keys = PlanKeyFrames({0, 5, 30, 47, 60, 60, 999}, 100, 10, 15, &kept);
    EXPECT_EQ(kept, (QList<int>{0, 30, 60}));
    expectLegalPlan(keys, kept, 100, 10, 15);
    EXPECT_TRUE(PlanKeyFrames({}, 0, 10, 15).isEmpty());
}

TEST(KeyFramePlan, KeyFrameTimesSelectTheFrameItself)
{
    EXPECT_EQ(KeyFrameTime(0, 25, 1), "0.000000");
    EXPECT_EQ(KeyFrameTime(40, 25, 1), "1.600000");
    // NTSC frame 1 starts at 0.0333666...: rounded down, never up to the next frame.
    EXPECT_EQ(KeyFrameTime(1, 30000, 1001), "0.033366");
    EXPECT_EQ(KeyFrameTime(30, 30000, 1001), "1.001000");
    EXPECT_EQ(KeyFrameList({0, 15, 30}, 25, 1), "0.000000,0.600000,1.200000");
}

TEST(KeyFramePlan, ChapterTimesRoundUpToTheMillisecond)
{
    EXPECT_EQ(ChapterTime(0, 25, 1), "0:00:00.000");
    EXPECT_EQ(ChapterTime(40, 25, 1), "0:00:01.600");
    EXPECT_EQ(ChapterTime(25 * 3725, 25, 1), "1:02:05.000");
    EXPECT_EQ(ChapterTime(1, 30000, 1001), "0:00:00.034");
}

TEST(DvdVideoFormat, PictureSizeAndAspectByCorrection)
{
    struct Case {
        int correction;
        bool pal;
        QSize size;
        int code;
    } cases[] = {
        {0, true, {720, 576}, 1}, {1, true, {768, 576}, 2}, {2, true, {1024, 576}, 3}, {5, true, {768, 576}, 2},
        {0, false, {720, 480}, 1}, {1, false, {640, 480}, 2}, {2, false, {853, 480}, 3},
    };
    for (const Case& c : cases) {
        QSize size;
        int code = 0;
        PictureSizeForCorrection(c.correction, c.pal, &size, &code);
        EXPECT_EQ(size, c.size) << c.correction << " " << c.pal;
        EXPECT_EQ(code, c.code) << c.correction << " " << c.pal;
    }
    DvdVideoFormat f;
    EXPECT_EQ(f.aspectText(), "4:3");
    EXPECT_EQ(f.sampleAspectText(), "16/15");
    f.aspectCode = 3;
    EXPECT_EQ(f.aspectText(), "16:9");
    EXPECT_EQ(f.sampleAspectText(), "64/45");
    f.aspectCode = 1;
    EXPECT_EQ(f.aspectText(), "5:4");
    EXPECT_EQ(f.dvdauthorAspect(), "4:3");
    f.pal = false;
    f.height = 480;
    f.aspectCode = 2;
    EXPECT_EQ(f.rateText(), "30000/1001");
    EXPECT_EQ(f.sampleAspectText(), "8/9");
    EXPECT_EQ(f.gopMin(), 12);
    EXPECT_EQ(f.gopMax(), 18);
}
