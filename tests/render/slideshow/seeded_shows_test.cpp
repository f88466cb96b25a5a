// Seeded slideshows are reproducible side by side: two albums whose
// transitions and pan-and-zoom movements are left to chance, each with its
// own seed, make the same plans and the same frames when they are made at
// the same time on two threads as when each is made alone (each plan draws
// from a generator of its own, none from one the process shares).

#include "RendererFixtures.h"

#include "render/slideshow/SlideshowPlan.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <utility>
#include <vector>

using namespace rtest;

namespace {

constexpr QSize kFrame(352, 288);

// Photos with no transition named and automatic pan and zoom: every slide
// asks the plan for two random choices.
void makeChancyAlbum(Album& a, const QString& photos, int count)
{
    a.album->Set_bAutoPanZoom(TRUE);
    for (int i = 0; i < count; ++i)
        a.addPhoto(QStringLiteral("%1/photo%2.jpg").arg(photos).arg(i), QString());
}

// The random choices of a plan: each slide's transition and preset.
std::vector<std::pair<TransitionFactory, int>> choicesOf(const CDVDAlbumImage& album, unsigned seed)
{
    const slideshow::Plan plan = slideshow::makePlan(album, kFrame, kFrame, 25, 0, false, 0, 0, seed);
    std::vector<std::pair<TransitionFactory, int>> choices;
    for (const slideshow::SlidePlan& s : plan.slides)
        choices.emplace_back(s.factory, s.motion.nPresetIndex);
    return choices;
}

} // namespace

// Many plans made at once on two threads, so that their draws interleave:
// each is the plan its seed makes alone.
TEST(SeededShows, PlansMadeSideBySideDrawWhatEachDrawsAlone)
{
    ensureCatalogue();
    const QString photos = qfutest::freshDir("chancy-plans");
    for (int i = 0; i < 5; ++i)
        makePhoto(photos, i, 64, 48);
    Album first, second;
    for (int i = 0; i < 8; ++i) {
        makeChancyAlbum(first, photos, 5);
        makeChancyAlbum(second, photos, 5);
    }
    const auto firstAlone = choicesOf(*first.album, 11);
    const auto secondAlone = choicesOf(*second.album, 29);
    ASSERT_NE(firstAlone, secondAlone);

    std::atomic<int> firstDiffers{0}, secondDiffers{0};
    std::latch together(2); // both threads plan at the same time
    auto plan = [&together](const Album& a, unsigned seed, const auto& alone, std::atomic<int>& differs) {
        together.arrive_and_wait();
        for (int n = 0; n < 3000; ++n)
            if (choicesOf(*a.album, seed) != alone)
                ++differs;
    };
    std::thread a([&] { plan(first, 11, firstAlone, firstDiffers); });
    std::thread b([&] { plan(second, 29, secondAlone, secondDiffers); });
    a.join();
    b.join();
    EXPECT_EQ(firstDiffers.load(), 0);
    EXPECT_EQ(secondDiffers.load(), 0);
}

TEST(SeededShows, TwoAlbumsSideBySideMakeTheFramesEachMakesAlone)
{
    ensureCatalogue();
    const QString photos = qfutest::freshDir("chancy");
    for (int i = 0; i < 5; ++i)
        makePhoto(photos, i, 240, 160);
    Album first, second;
    makeChancyAlbum(first, photos, 5);
    makeChancyAlbum(second, photos, 5);
    constexpr unsigned kFirstSeed = 11, kSecondSeed = 29;

    const RunResult firstAlone = render(first, 0, 2, kFrame, nullptr, kFirstSeed);
    const RunResult secondAlone = render(second, 0, 2, kFrame, nullptr, kSecondSeed);
    ASSERT_TRUE(firstAlone.completed);
    ASSERT_TRUE(secondAlone.completed);
    ASSERT_GT(firstAlone.stream.frames, 0);
    // The same photos with other seeds: the choices differ, so the frames
    // show that chance was drawn at all.
    EXPECT_NE(firstAlone.stream.data, secondAlone.stream.data);

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        RunResult firstBeside, secondBeside;
        std::thread a([&] { firstBeside = render(first, 0, 2, kFrame, nullptr, kFirstSeed); });
        std::thread b([&] { secondBeside = render(second, 0, 2, kFrame, nullptr, kSecondSeed); });
        a.join();
        b.join();
        ASSERT_TRUE(firstBeside.completed);
        ASSERT_TRUE(secondBeside.completed);
        EXPECT_EQ(firstBeside.stream.frames, firstAlone.stream.frames);
        EXPECT_EQ(secondBeside.stream.frames, secondAlone.stream.frames);
        EXPECT_TRUE(firstBeside.stream.data == firstAlone.stream.data);
        EXPECT_TRUE(secondBeside.stream.data == secondAlone.stream.data);
    }
}
