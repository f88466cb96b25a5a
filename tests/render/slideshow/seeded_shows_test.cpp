// Seeded slideshows are reproducible side by side: two albums whose
// transitions and pan-and-zoom movements are left to chance, each with its
// own seed, make the same frames when they are encoded at the same time on
// two threads as when each is encoded alone (each plan draws from a
// generator of its own, none from one the process shares).

#include "RendererFixtures.h"

#include <gtest/gtest.h>

#include <thread>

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

} // namespace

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
