#include "platform/vcd/VcdImage.h"

#include "VcdTestSupport.h"

#include <gtest/gtest.h>

using namespace vcdtest;

namespace {

VcdImagePtr Image(std::int32_t type)
{
    return VcdImagePtr(VcdImageCreate(type));
}

// A source whose file cannot be opened.
class ClosedOps final : public VcdDataSourceOps {
public:
    int open() override { return 1; }
    int seek(std::uint32_t) override { return -1; }
    std::uint32_t stat() override { return 5000; }
    std::size_t read(void*, std::size_t) override { return 0; }
    void close() override {}
    int remove() override { return -1; }
};

std::unique_ptr<MpegSource> Packs(std::uint32_t n)
{
    return MpegSourceCreate(BufferSourceOpen(SyntheticSequence(n)));
}

} // namespace

TEST(VcdImage, CreateParametersAndClamping)
{
    EXPECT_EQ(VcdImageCreate(0), nullptr);
    EXPECT_EQ(VcdImageCreate(6), nullptr);
    auto vcd = Image(Vcd20);
    EXPECT_EQ(vcd->track_front_margin, 30u);
    EXPECT_EQ(vcd->track_rear_margin, 45u);
    EXPECT_EQ(vcd->track_pregap, 150u);
    EXPECT_EQ(vcd->leadout_pregap, 150u);
    EXPECT_EQ(vcd->volume_count, 1u);
    VcdImageSetNumber(vcd.get(), TrackPregap, 0);
    EXPECT_EQ(vcd->track_pregap, 1u);
    VcdImageSetNumber(vcd.get(), VolumeCount, 0);
    EXPECT_EQ(vcd->volume_count, 1u);
    VcdImageSetNumber(vcd.get(), VolumeCount, 70000);
    EXPECT_EQ(vcd->volume_count, 65535u);
    VcdImageSetNumber(vcd.get(), LeadoutPregap, 1000);
    EXPECT_EQ(vcd->leadout_pregap, 300u);
    VcdImageSetNumber(vcd.get(), TrackFrontMargin, 151);
    EXPECT_EQ(vcd->track_front_margin, 150u);
    VcdImageSetFlag(vcd.get(), LeadoutPause, 0);
    EXPECT_EQ(vcd->leadout_pregap, 0u);
    VcdImageSetText(vcd.get(), PublisherId, std::string(200, 'p'));
    EXPECT_EQ(vcd->publisher_id, std::string(128, 'p'));
    VcdImageSetText(vcd.get(), VolumeId, std::string(40, 'v'));
    EXPECT_EQ(vcd->volume_id.size(), 32u);
    VcdImageSetFlag(vcd.get(), UpdateScanOffsets, 1); // SVCD family only
    EXPECT_FALSE(vcd->update_scan_offsets);
    auto svcd = Image(Svcd);
    EXPECT_EQ(svcd->track_front_margin, 0u);
    EXPECT_EQ(svcd->track_rear_margin, 0u);
    VcdImageSetFlag(svcd.get(), SvcdMpegavDirectory, 1);
    EXPECT_TRUE(svcd->svcd_mpegav_directory);
    auto hq = Image(HqVcd);
    VcdImageSetFlag(hq.get(), SvcdMpegavDirectory, 1); // Svcd only
    EXPECT_FALSE(hq->svcd_mpegav_directory);
    VcdImageSetFlag(hq.get(), UpdateScanOffsets, 5);
    EXPECT_TRUE(hq->update_scan_offsets);
}

TEST(VcdImage, LayoutOfOneSequence)
{
    auto im = Image(Vcd20);
    EXPECT_EQ(VcdImageAddSequence(im.get(), Packs(1000), "seq", "entry"), 0);
    EXPECT_EQ(VcdImageBeginOutput(im.get()), 1675);
    EXPECT_EQ(im->segment_start, 225u);
    EXPECT_EQ(im->iso_size, 300u);
    EXPECT_EQ(im->sequences[0].start, 150u);
    EXPECT_EQ(VcdFindArea(*im, "entries")->start, 151u);
    EXPECT_EQ(VcdFindArea(*im, "dir")->start, 18u);
    const IsoNode* seq = im->dir->Find("MPEGAV/AVSEQ01.DAT");
    ASSERT_TRUE(seq);
    EXPECT_EQ(seq->extent, 450u);
    EXPECT_EQ(seq->size, 1075u * 2048);
    EXPECT_EQ(seq->xa_file_number, 1);
    EXPECT_EQ(seq->xa_attributes, 0x1555);
    EXPECT_TRUE(im->dir->Find("VCD/INFO.VCD"));
    EXPECT_TRUE(im->dir->Find("EXT"));
    EXPECT_FALSE(im->dir->Find("SEGMENT"));
    EXPECT_FALSE(im->dir->Find("VCD/LOT.VCD"));
    VcdImageEndOutput(im.get());
    EXPECT_FALSE(im->in_output);
    EXPECT_TRUE(im->areas.empty());
}

TEST(VcdImage, LayoutOfTheSvcdTwin)
{
    auto im = Image(Svcd);
    EXPECT_EQ(VcdImageAddSequence(im.get(), Packs(1000), "seq", ""), 0);
    EXPECT_EQ(VcdImageBeginOutput(im.get()), 150 + 1000 + 300 + 150);
    const IsoNode* seq = im->dir->Find("MPEG2/AVSEQ01.MPG");
    ASSERT_TRUE(seq);
    EXPECT_EQ(seq->xa_file_number, 0);
    EXPECT_EQ(seq->size, 1000u * 2048);
    for (const char* f : {"SVCD/INFO.SVD", "SVCD/ENTRIES.SVD", "SVCD/TRACKS.SVD", "SVCD/SEARCH.DAT",
                          "EXT/SCANDATA.DAT"})
        EXPECT_TRUE(im->dir->Find(f)) << f;
    EXPECT_FALSE(im->dir->Find("MPEGAV"));
}

TEST(VcdImage, ItemIdsAreUniqueAcrossKinds)
{
    auto im = Image(Vcd20);
    EXPECT_EQ(VcdImageAddSequence(im.get(), Packs(10), "A", "A"), -1);
    EXPECT_EQ(VcdImageAddSequence(im.get(), Packs(10), "A", "E"), 0);
    EXPECT_EQ(VcdImageAddSequence(im.get(), Packs(10), "E", ""), -1);
    EXPECT_EQ(VcdImageLastError(im.get()).code, VcdError::IdInUse);
    EXPECT_EQ(VcdImageAddSequence(im.get(), Packs(10), "", ""), 1);
    EXPECT_EQ(VcdImageAddSegment(im.get(), Packs(10), "A"), -1);
    EXPECT_EQ(VcdImageAddSegment(im.get(), Packs(10), ""), -1);
    auto seg = Packs(151);
    EXPECT_EQ(VcdImageAddSegment(im.get(), std::move(seg), "S1"), 0);
    EXPECT_FALSE(seg); // taken
    EXPECT_EQ(VcdImageAddSegment(im.get(), Packs(10), "S2"), 0);
    EXPECT_EQ(im->segments[0].units, 2u);
    EXPECT_EQ(VcdItemNumber(*im, "A"), 2u);
    EXPECT_EQ(VcdItemNumber(*im, "E"), 100u);
    EXPECT_EQ(VcdItemNumber(*im, "S1"), 1000u);
    EXPECT_EQ(VcdItemNumber(*im, "S2"), 1002u);
    EXPECT_EQ(VcdItemNumber(*im, "nothing"), 0u);
    auto node = PbcNodeCreate(PbcEndList);
    node->id = "S1";
    EXPECT_EQ(VcdImageAddPbcNode(im.get(), std::move(node)), -1);
    EXPECT_TRUE(node); // still the caller's
    node->id = "end";
    EXPECT_EQ(VcdImageAddPbcNode(im.get(), std::move(node)), 0);
    auto again = PbcNodeCreate(PbcEndList);
    again->id = "end";
    EXPECT_EQ(VcdImageAddPbcNode(im.get(), std::move(again)), -1);
    // The segments' files: ITEM0001 (2 units), then ITEM0003.
    ASSERT_GT(VcdImageBeginOutput(im.get()), 0);
    EXPECT_TRUE(im->dir->Find("SEGMENT/ITEM0001.DAT"));
    EXPECT_TRUE(im->dir->Find("SEGMENT/ITEM0003.DAT"));
    EXPECT_EQ(im->segments[1].start, im->segments[0].start + 300);
}

TEST(VcdImage, NoSegmentsOrNodesWithoutPlaybackControl)
{
    auto im = Image(Vcd11);
    EXPECT_EQ(VcdImageAddSegment(im.get(), Packs(10), "S"), -1);
    EXPECT_EQ(VcdImageLastError(im.get()).code, VcdError::NoPlaybackControl);
    auto node = PbcNodeCreate(PbcEndList);
    node->id = "x";
    EXPECT_EQ(VcdImageAddPbcNode(im.get(), std::move(node)), -1);
    auto v20 = Image(Vcd20);
    EXPECT_EQ(VcdImageAddSegment(v20.get(), MpegSourceCreate(BufferSourceOpen(Bytes(100, 0x47))), "S"), -1);
    EXPECT_EQ(VcdImageLastError(v20.get()).code, VcdError::EmptyStream);
    EXPECT_EQ(VcdImageAddSequence(v20.get(), MpegSourceCreate(BufferSourceOpen(Bytes(100, 0x47))), "Q", ""), -1);
    EXPECT_EQ(VcdImageLastError(v20.get()).code, VcdError::EmptyStream);
    EXPECT_TRUE(v20->sequences.empty());
}

TEST(VcdImage, CustomFiles)
{
    auto im = Image(Vcd20);
    EXPECT_EQ(VcdImageAddFile(im.get(), "raw/ok.dat", BufferSourceOpen(Bytes(4672, 1)), true), 0);
    auto bad = BufferSourceOpen(Bytes(4673, 1));
    EXPECT_EQ(VcdImageAddFile(im.get(), "raw/bad.dat", std::move(bad), true), 1);
    EXPECT_TRUE(bad);
    EXPECT_EQ(VcdImageAddFile(im.get(), "raw/empty.dat", BufferSourceOpen({}), true), 1);
    EXPECT_EQ(VcdImageAddFile(im.get(), "Photo Files/album_01/01_a.jpg", BufferSourceOpen(Bytes(5000, 2)), false), 0);
    EXPECT_EQ(VcdImageAddFile(im.get(), "PHOTO FILES//ALBUM_01/01_A.JPG", BufferSourceOpen(Bytes(1, 2)), false), -1);
    EXPECT_EQ(VcdImageAddFile(im.get(), std::string(300, 'n'), BufferSourceOpen(Bytes(1, 2)), false), -1);
    EXPECT_EQ(VcdImageAddFile(im.get(), "empty.txt", BufferSourceOpen({}), false), 0);
    EXPECT_EQ(VcdImageAddFile(im.get(), "locked.txt", std::make_unique<VcdDataSource>(std::make_unique<ClosedOps>()),
                              false),
              -1);
    EXPECT_EQ(VcdImageLastError(im.get()).code, VcdError::SourceReadFailed);
    ASSERT_GT(VcdImageBeginOutput(im.get()), 0);
    const IsoNode* raw = im->dir->Find("RAW/OK.DAT");
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->size, 4096u);
    EXPECT_EQ(raw->xa_attributes, 0x1555);
    EXPECT_EQ(im->custom_files[0].sectors, 2u);
    EXPECT_EQ(im->custom_files[0].start, im->custom_file_start);
    const IsoNode* photo = im->dir->Find("PHOTO FILES/ALBUM_01/01_A.JPG");
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->size, 5000u);
    EXPECT_EQ(photo->extent, im->custom_file_start + 2);
    EXPECT_EQ(im->custom_files[2].start, im->custom_file_start); // 0 sectors
    // A path that takes the place of one of the disc's own files.
    auto clash = Image(Vcd20);
    VcdImageAddFile(clash.get(), "vcd/info.vcd", BufferSourceOpen(Bytes(10, 1)), false);
    EXPECT_EQ(VcdImageBeginOutput(clash.get()), -1);
    EXPECT_EQ(VcdImageLastError(clash.get()).code, VcdError::BadPath);
}

TEST(VcdImage, PlaybackControlAreas)
{
    auto im = Image(Vcd20);
    VcdImageAddSegment(im.get(), Packs(10), "menu");
    auto sel = PbcNodeCreate(PbcSelectionList);
    sel->id = "m";
    sel->item_id = "menu";
    sel->select_ids = {"m", "m", "m"};
    VcdImageAddPbcNode(im.get(), std::move(sel));
    ASSERT_GT(VcdImageBeginOutput(im.get()), 0);
    EXPECT_EQ(VcdFindArea(*im, "lot")->start, 152u);
    EXPECT_EQ(VcdFindArea(*im, "lot")->sectors, 32u);
    EXPECT_EQ(VcdFindArea(*im, "psd")->start, 184u);
    EXPECT_EQ(im->segment_start, 225u);
    EXPECT_EQ(im->psd_size, 32u);
    EXPECT_EQ(im->psd_x_size, 56u);
    EXPECT_TRUE(VcdFindArea(*im, "lot_x"));
    EXPECT_TRUE(im->dir->Find("EXT/PSD_X.VCD"));
    EXPECT_TRUE(im->dir->Find("VCD/LOT.VCD"));
    EXPECT_EQ(im->dir->Find("EXT/LOT_X.VCD")->xa_file_number, 1);
}

TEST(VcdImage, LimitsAreRefusedNotOverrun)
{
    auto im = Image(Vcd20);
    for (int i = 0; i < 98; ++i)
        ASSERT_EQ(VcdImageAddSequence(im.get(), Packs(1), "", ""), i);
    EXPECT_EQ(VcdImageAddSequence(im.get(), Packs(1), "", ""), -1);
    EXPECT_EQ(VcdImageLastError(im.get()).code, VcdError::TooManySequences);
    EXPECT_EQ(im->sequences.size(), 98u);

    auto segs = Image(Svcd);
    for (int i = 0; i < 1980; ++i)
        ASSERT_EQ(VcdImageAddSegment(segs.get(), Packs(1), "s" + std::to_string(i)), 0);
    EXPECT_EQ(VcdImageAddSegment(segs.get(), Packs(1), "one more"), -1);
    EXPECT_EQ(VcdImageLastError(segs.get()).code, VcdError::TooManySegmentUnits);

    auto list = PbcNodeCreate(PbcPlayList);
    list->id = "long";
    list->item_ids.assign(256, "");
    EXPECT_EQ(VcdImageAddPbcNode(segs.get(), std::move(list)), -1);
    EXPECT_EQ(VcdImageLastError(segs.get()).code, VcdError::ListTooLong);

    // Directories beyond sectors 18-74: 56 folders of 40 files each.
    auto big = Image(Vcd20);
    for (int d = 0; d < 56; ++d)
        for (int f = 0; f < 40; ++f)
            VcdImageAddFile(big.get(), "D" + std::to_string(d) + "/FILE" + std::to_string(1000 + f) + ".DAT",
                            BufferSourceOpen({}), false);
    EXPECT_EQ(VcdImageBeginOutput(big.get()), -1);
    EXPECT_EQ(VcdImageLastError(big.get()).code, VcdError::DirectoryTooLarge);
    EXPECT_FALSE(big->in_output);
}
