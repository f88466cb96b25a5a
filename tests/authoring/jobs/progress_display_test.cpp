#include "authoring/jobs/ProgressDisplay.h"

#include <gtest/gtest.h>

using namespace encodeprogress;

TEST(ProgressDisplay, ClockAndEstimateTexts)
{
    const struct {
        unsigned seconds;
        const char* clock;
        const char* estimate;
    } cases[] = {
        {0, " 0m:00s", " 0m:00s"},
        {59, " 0m:59s", " 0m:59s"},
        {743, "12m:23s", "12m:23s"},
        {3599, "59m:59s", "59m:59s"},
        {3600, " 1h:00m:00s", "1h:00m:00s"},
        {36000 + 61, "10h:01m:01s", "10h:01m:01s"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatClock(c.seconds), c.clock) << c.seconds;
        EXPECT_EQ(FormatEstimate(c.seconds), c.estimate) << c.seconds;
    }
}

TEST(ProgressDisplay, EncodeFillsAtMost95PercentOfTheOverallBar)
{
    const struct {
        unsigned n, stage, last, done, total;
        bool accepted;
        const char* album;
        const char* overall;
    } cases[] = {
        {750, 1500, 0, 0, 1500, true, "50.00%", "47.50%"},
        {1500, 1500, 750, 0, 1500, true, "100.00%", "95.00%"},
        {1, 3, 0, 0, 3, true, "33.33%", "31.66%"},
        {500, 1000, 0, 1000, 2000, true, "50.00%", "71.25%"},
        // Both sides of a whole percent: the text goes on (it showed 19.94
        // and then 19.00).
        {2099, 10000, 0, 0, 10000, true, "20.99%", "19.94%"},
        {2100, 10000, 2099, 0, 10000, true, "21.00%", "19.95%"},
        {1200, 1000, 0, 0, 1000, true, "100.00%", "95.00%"}, // beyond the run
        {700, 1500, 750, 0, 1500, false, "", ""}, // lower than the last count
        {10, 0, 0, 0, 100, false, "", ""},        // a stage without frames
    };
    for (const auto& c : cases) {
        const FramesProgress p = ComputeFramesProgress(c.n, c.stage, c.last, c.done, c.total);
        EXPECT_EQ(p.accepted, c.accepted) << c.n;
        if (!c.accepted)
            continue;
        EXPECT_EQ(p.album.text(), c.album) << c.n;
        EXPECT_EQ(p.overall.text(), c.overall) << c.n;
        EXPECT_LE(p.overall.whole, 95);
    }
}

TEST(ProgressDisplay, CompileProgressIsCappedAt10000)
{
    EXPECT_EQ(ComputeCompileProgress(12345).text, "100.00%");
    EXPECT_EQ(ComputeCompileProgress(12345).position, 100);
    EXPECT_EQ(ComputeCompileProgress(4567).text, "45.67%");
    EXPECT_EQ(ComputeCompileProgress(4567).position, 45);
    EXPECT_EQ(ComputeCompileProgress(5).text, "0.05%");
}

TEST(ProgressDisplay, BurnProgressIsTheLastFivePercent)
{
    const BurnProgress full = ComputeBurnProgress(2567, 2567);
    EXPECT_EQ(full.detail.text(), "100.00%");
    EXPECT_EQ(full.overall.text(), "100.00%");
    const BurnProgress half = ComputeBurnProgress(50, 100);
    EXPECT_EQ(half.detail.text(), "50.00%");
    EXPECT_EQ(half.overall.text(), "97.50%");
    EXPECT_EQ(ComputeBurnProgress(0, 100).overall.text(), "95.00%");
    EXPECT_FALSE(ComputeBurnProgress(10, 0).accepted);
}
