// The Video CD layout's play-back control and the still geometry: how menu
// pages, photos and albums are chained, and the sizes the stills are made at.
#include "authoring/encode/VcdDiscLayout.h"
#include "authoring/encode/VcdMenuStills.h"
#include "authoring/encode/VcdStills.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <set>

namespace {

const PbcNode* find(const std::vector<std::unique_ptr<PbcNode>>& nodes, const std::string& id)
{
    for (const auto& n : nodes)
        if (n->id == id)
            return n.get();
    return nullptr;
}

std::vector<VcdAlbumShape> photoAlbums(int count, int photos, int wait = 3)
{
    return std::vector<VcdAlbumShape>(std::size_t(count), VcdAlbumShape{photos, wait});
}

} // namespace

TEST(VcdLayout, SevenAlbumsWithSixAPageGiveTwoMenuPages)
{
    for (bool svcd : {false, true}) {
        SCOPED_TRACE(svcd ? "SVCD" : "VCD");
        const auto nodes = VcdMenuSelections(photoAlbums(7, 2), 6, svcd);
        ASSERT_EQ(nodes.size(), 2u);
        const PbcNode& p1 = *nodes[0];
        const PbcNode& p2 = *nodes[1];
        const std::string first1 = svcd ? "playlist-album-001" : "playlist-album-001-001";
        EXPECT_EQ(p1.id, "Selection-menu-01");
        EXPECT_EQ(p1.item_id, "segment-menu-01");
        ASSERT_EQ(p1.select_ids.size(), 6u);
        EXPECT_EQ(p1.select_ids[0], first1);
        EXPECT_EQ(p1.select_ids[5], svcd ? "playlist-album-006" : "playlist-album-006-001");
        EXPECT_EQ(p1.default_id, first1);
        EXPECT_EQ(p1.timeout_id, first1);
        EXPECT_EQ(p1.timeout_time, 60);
        EXPECT_EQ(p1.prev_id, "Selection-menu-01");
        EXPECT_EQ(p1.next_id, "Selection-menu-02");
        EXPECT_EQ(p1.bsn, 1u);
        EXPECT_EQ(p1.loop_count, 1u);
        ASSERT_EQ(p2.select_ids.size(), 1u);
        EXPECT_EQ(p2.select_ids[0], svcd ? "playlist-album-007" : "playlist-album-007-001");
        EXPECT_EQ(p2.prev_id, "Selection-menu-01");
        EXPECT_EQ(p2.next_id, first1); // the last page's next key leads to album 1
    }
}

TEST(VcdLayout, VcdPhotosChainAndWaitForPhotoPlusTransition)
{
    // Two photo albums of three photos (2 s photo + 1 s transition), one page.
    const auto nodes = VcdAlbumPlayLists(photoAlbums(2, 3, 3), 6, false);
    ASSERT_EQ(nodes.size(), 6u);
    const PbcNode* second = find(nodes, "playlist-album-001-002");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->item_ids, std::vector<std::string>{"segment-001-002"});
    EXPECT_EQ(second->prev_id, "playlist-album-001-001");
    EXPECT_EQ(second->next_id, "playlist-album-001-003");
    EXPECT_EQ(second->return_id, "Selection-menu-01");
    EXPECT_EQ(second->wait_time, 3);
    EXPECT_EQ(find(nodes, "playlist-album-001-001")->prev_id, "Selection-menu-01");
    EXPECT_EQ(find(nodes, "playlist-album-001-003")->next_id, "playlist-album-002-001");
    EXPECT_EQ(find(nodes, "playlist-album-002-003")->next_id, "Selection-menu-01");
}

TEST(VcdLayout, AVideoCdMenuOffersOnlyAlbumsItHasPlayListsFor)
{
    // Photo, video, photo, photo album without photos: on a Video CD the
    // first album's last photo leads on to the third album, and the menu
    // offers the two photo albums on one page of two (the video album and
    // the empty one have no play list to go to).
    std::vector<VcdAlbumShape> albums{{2, 4}, {-1, 0}, {1, 4}, {0, 4}};
    EXPECT_EQ(VcdMenuAlbums(albums, false), (std::vector<int>{0, 2}));
    EXPECT_EQ(VcdMenuAlbums(albums, true), (std::vector<int>{0, 1, 2, 3}));
    const auto vcd = VcdAlbumPlayLists(albums, 2, false);
    ASSERT_EQ(vcd.size(), 3u);
    EXPECT_EQ(find(vcd, "playlist-album-001-002")->next_id, "playlist-album-003-001");
    EXPECT_EQ(find(vcd, "playlist-album-003-001")->return_id, "Selection-menu-01");
    const auto menu = VcdMenuSelections(albums, 2, false);
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(menu[0]->select_ids, (std::vector<std::string>{"playlist-album-001-001", "playlist-album-003-001"}));
    EXPECT_EQ(menu[0]->next_id, "playlist-album-001-001");
    // Every choice of every page leads to a play list that is made.
    std::set<std::string> made;
    for (const auto& n : vcd)
        made.insert(n->id);
    for (const auto& page : menu)
        for (const std::string& choice : page->select_ids)
            EXPECT_TRUE(made.count(choice)) << choice;
    // A Super Video CD has one play list per album, video albums included.
    const auto svcd = VcdAlbumPlayLists(albums, 2, true);
    ASSERT_EQ(svcd.size(), 4u);
    EXPECT_EQ(find(svcd, "playlist-album-002")->item_ids, std::vector<std::string>{"Sequence-album-02"});
    EXPECT_EQ(find(svcd, "playlist-album-003")->next_id, "playlist-album-004");
    EXPECT_EQ(find(svcd, "playlist-album-004")->next_id, "Selection-menu-02");
    // A disc without photo albums still has its menu page.
    EXPECT_EQ(VcdMenuSelections({{-1, 0}}, 6, false).size(), 1u);
    EXPECT_TRUE(VcdAlbumPlayLists({{-1, 0}}, 6, false).empty());
}

TEST(VcdLayout, OneAlbumSvcdLeadsBackToItsPage)
{
    const auto nodes = VcdAlbumPlayLists(photoAlbums(1, 5), 6, true);
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0]->prev_id, "Selection-menu-01");
    EXPECT_EQ(nodes[0]->next_id, "Selection-menu-01");
    EXPECT_EQ(nodes[0]->return_id, "Selection-menu-01");
}

TEST(VcdStills, PictureAndCropSizes)
{
    const struct {
        int correction;
        bool pal;
        QSize size;
        int aspect;
    } table[] = {{0, true, {704, 576}, 1}, {0, false, {704, 480}, 1}, {1, true, {768, 576}, 2},
                 {1, false, {640, 480}, 2}, {2, true, {1024, 576}, 3}, {2, false, {853, 480}, 3},
                 {7, true, {704, 576}, 1}};
    for (const auto& row : table) {
        EXPECT_EQ(VcdStillPictureSize(row.correction, row.pal), row.size) << row.correction;
        EXPECT_EQ(VcdStillAspectCode(row.correction), row.aspect) << row.correction;
    }
    // A crop ratio outside 0..25 counts as 10.
    EXPECT_EQ(VcdStillCropSize(true, 30, true), QSize(636, 518));
    EXPECT_EQ(VcdStillCropSize(true, 30, false), QSize(636, 432));
    EXPECT_EQ(VcdStillCropSize(true, 0, true), QSize(704, 576));
    EXPECT_EQ(VcdStillCropSize(false, 10, false), QSize(704, 480));
    EXPECT_EQ(VcdMenuPageCount(7, 6), 2);
    EXPECT_EQ(VcdMenuPageCount(0, 6), 1);
}

TEST(VcdStills, BoxFilterSmoothsAnEdgeAndKeepsFlatAreas)
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x)
            image.setPixel(x, y, qRgb(255, 255, 255));
    BoxFilterStill(image);
    EXPECT_EQ(qRed(image.pixel(5, 10)), 0);
    EXPECT_EQ(qRed(image.pixel(35, 10)), 255);
    EXPECT_EQ(qRed(image.pixel(19, 10)), 85);  // one third white
    EXPECT_EQ(qRed(image.pixel(20, 10)), 170); // two thirds white
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
}

// The filter is the mean over a square kernel (3, 5 or 7 pixels by the
// still's size) with the edge pixels repeated: checked against that mean
// taken directly, pixel by pixel, on noise.
TEST(VcdStills, BoxFilterIsTheSquareKernelMean)
{
    const struct {
        QSize size;
        int kernel;
    } cases[] = {{QSize(37, 23), 3}, {QSize(1612, 6), 5}, {QSize(5, 1728), 7}, {QSize(2, 2), 3}};
    for (const auto& c : cases) {
        QImage image(c.size, QImage::Format_RGB32);
        unsigned seed = 12345;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                seed = seed * 1103515245u + 12345u;
                image.setPixel(x, y, qRgb(int(seed >> 24), int(seed >> 16) & 255, int(seed >> 8) & 255));
            }
        const QImage before = image;
        BoxFilterStill(image);
        const int half = c.kernel / 2, area = c.kernel * c.kernel;
        const int w = before.width(), h = before.height();
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int sum[3] = {0, 0, 0};
                for (int dy = -half; dy <= half; ++dy)
                    for (int dx = -half; dx <= half; ++dx) {
                        const QRgb p = before.pixel(std::clamp(x + dx, 0, w - 1), std::clamp(y + dy, 0, h - 1));
                        sum[0] += qRed(p);
                        sum[1] += qGreen(p);
                        sum[2] += qBlue(p);
                    }
                const QRgb got = image.pixel(x, y);
                if (qRed(got) != (sum[0] + area / 2) / area || qGreen(got) != (sum[1] + area / 2) / area
                    || qBlue(got) != (sum[2] + area / 2) / area)
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0) << c.size.width() << "x" << c.size.height();
    }
}
