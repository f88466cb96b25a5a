#include "platform/vcd/VcdPbc.h"

#include "platform/vcd/VcdImage.h"

#include "VcdTestSupport.h"

#include <gtest/gtest.h>

using namespace vcdtest;

TEST(VcdPbc, WaitTimes)
{
    struct Row {
        double s;
        int w;
    };
    for (const Row& r : {Row{-1, 255}, Row{0, 0}, Row{60, 60}, Row{61, 60}, Row{70, 61}, Row{2000, 254},
                         Row{2001, 254}})
        EXPECT_EQ(PbcWaitTime(r.s), r.w) << r.s;
}

TEST(VcdPbc, LayoutRoundsAndKeepsDescriptorsInOneSector)
{
    std::vector<std::unique_ptr<PbcNode>> nodes;
    auto sel = PbcNodeCreate(PbcSelectionList);
    sel->select_ids = {"a", "b", "c"};
    nodes.push_back(std::move(sel));
    std::uint32_t psd = 0, psdx = 0;
    PbcLayout(nodes, false, true, &psd, &psdx);
    EXPECT_EQ(PbcDescriptorSize(*nodes[0], false, false), 26u);
    EXPECT_EQ(PbcDescriptorSize(*nodes[0], true, false), 54u);
    EXPECT_EQ(psd, 32u);
    EXPECT_EQ(psdx, 56u);

    // A 40-byte node, then a play list of 1000 items (2014 bytes, 2016
    // rounded) moves to the next sector, and the node after it follows.
    nodes.clear();
    auto small = PbcNodeCreate(PbcPlayList);
    small->item_ids.assign(13, "x"); // 14 + 26 = 40
    nodes.push_back(std::move(small));
    auto big = PbcNodeCreate(PbcPlayList);
    big->item_ids.assign(1000, "x");
    nodes.push_back(std::move(big));
    nodes.push_back(PbcNodeCreate(PbcEndList));
    PbcLayout(nodes, false, false, &psd, &psdx);
    EXPECT_EQ(nodes[1]->offset, 2048u);
    EXPECT_EQ(nodes[2]->offset / 8, 2048u / 8 + 252);
    EXPECT_EQ(nodes[2]->lid, 3u);
}

TEST(VcdPbc, LotAndDescriptors)
{
    VcdImagePtr im(VcdImageCreate(Vcd20));
    VcdImageAddSegment(im.get(), MpegSourceCreate(BufferSourceOpen(SyntheticSequence(2))), "menu");
    VcdImageAddSequence(im.get(), MpegSourceCreate(BufferSourceOpen(SyntheticSequence(2))), "seq", "entry");
    auto sel = PbcNodeCreate(PbcSelectionList);
    sel->id = "sel";
    sel->bsn = 1;
    sel->item_id = "menu";
    sel->select_ids = {"play", "end", "nobody"};
    sel->prev_id = "sel";
    sel->next_id = "missing";
    sel->default_id = "play";
    sel->timeout_id = "play";
    sel->timeout_time = 70;
    sel->loop_count = 200;
    sel->jump_delayed = true;
    sel->next_area = PbcArea{1, 2, 3, 4};
    sel->select_areas = {PbcArea{5, 6, 7, 8}};
    ASSERT_EQ(VcdImageAddPbcNode(im.get(), std::move(sel)), 0);
    auto play = PbcNodeCreate(PbcPlayList);
    play->id = "play";
    play->item_ids = {"seq", "", "entry", "menu"};
    play->return_id = "sel";
    play->playing_time = 10.99;
    play->wait_time = 5;
    play->auto_pause_time = -1;
    ASSERT_EQ(VcdImageAddPbcNode(im.get(), std::move(play)), 0);
    auto end = PbcNodeCreate(PbcEndList);
    end->id = "end";
    end->next_disc = 2;
    end->image_id = "menu";
    ASSERT_EQ(VcdImageAddPbcNode(im.get(), std::move(end)), 0);
    ASSERT_GT(VcdImageBeginOutput(im.get()), 0);

    std::vector<std::uint8_t> lot(65536);
    PbcWriteLot(*im, lot.data(), false);
    EXPECT_EQ(Range(lot.data(), 10), (Bytes{0, 0, 0x00, 0x00, 0x00, 0x04, 0x00, 0x07, 0xFF, 0xFF}));
    EXPECT_EQ(lot[65535], 0xFF);

    std::vector<std::uint8_t> psd(2048);
    PbcWritePsd(*im, psd.data(), psd.size(), false);
    // Selection list at 0: 20 + 6 = 26 bytes, rounded 32.
    EXPECT_EQ(Range(psd.data(), 26), (Bytes{0x18, 0x00, 3, 1, 0, 1, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 4, 0, 4,
                                            61, 0xFF, 0x03, 0xE8, 0, 4, 0, 7, 0xFF, 0xFF}));
    // Play list at 32: 14 + 8 = 22 bytes, rounded 24.
    EXPECT_EQ(Range(psd.data() + 32, 22), (Bytes{0x10, 4, 0, 2, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 164, 5, 255, 0,
                                                 2, 0, 0, 0, 100, 0x03, 0xE8}));
    // End list at 56: a VCD writes no next disc or picture.
    EXPECT_EQ(Range(psd.data() + 56, 8), (Bytes{0x1F, 0, 0, 0, 0, 0, 0, 0}));

    // The extended file: code 0x1A and the areas after the offsets.
    std::vector<std::uint8_t> psdx(2048);
    PbcWritePsd(*im, psdx.data(), psdx.size(), true);
    EXPECT_EQ(psdx[0], 0x1A);
    EXPECT_EQ(Range(psdx.data() + 26, 20), (Bytes{0, 0, 0, 0, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 5, 6, 7, 8}));
}

TEST(VcdPbc, SvcdSelectionAndEndLists)
{
    VcdImagePtr im(VcdImageCreate(Svcd));
    VcdImageAddSegment(im.get(), MpegSourceCreate(BufferSourceOpen(SyntheticSequence(2))), "pic");
    auto sel = PbcNodeCreate(PbcSelectionList);
    sel->id = "sel";
    sel->selection_type = 1;
    sel->select_ids = {"end"};
    VcdImageAddPbcNode(im.get(), std::move(sel));
    auto end = PbcNodeCreate(PbcEndList);
    end->id = "end";
    end->next_disc = 2;
    end->image_id = "pic";
    VcdImageAddPbcNode(im.get(), std::move(end));
    ASSERT_GT(VcdImageBeginOutput(im.get()), 0);
    EXPECT_EQ(im->psd_x_size, 0u);
    EXPECT_FALSE(VcdFindArea(*im, "lot_x"));
    std::vector<std::uint8_t> psd(2048);
    PbcWritePsd(*im, psd.data(), psd.size(), false);
    EXPECT_EQ(psd[0], 0x18);
    EXPECT_EQ(psd[1], 0x01);
    EXPECT_EQ(Range(psd.data() + 12, 2), (Bytes{0xFF, 0xFE}));
    // 36 + 6 = 42, rounded 48: the end list follows.
    EXPECT_EQ(Range(psd.data() + 48, 4), (Bytes{0x1F, 2, 0x03, 0xE8}));
}
