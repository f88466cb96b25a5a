// The options record keeps its binary layout (840 bytes, fields at fixed
// offsets) so that pages can copy and compare it in blocks; and the project
// hands it out in place.

#include "datamodel/DVDProject.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(OptionsRecord, SizeAndOffsetsAreFixed)
{
    EXPECT_EQ(sizeof(_PROJECT_OPTIONS_DATA), 840u);
    EXPECT_EQ(sizeof(_PROJECT_OPTIONS_DATA) / 4, 210u);
    const struct {
        const char* name;
        std::size_t offset;
        std::size_t size;
    } expected[] = {
        {"bPAL", 0, 4}, {"bCropEnable", 4, 4}, {"nCropRatio", 8, 4}, {"nCorrection", 12, 4},
        {"bAntiFlicker", 16, 4}, {"nPhotoScaleMode", 20, 4}, {"szVolumeLabel", 24, 100},
        {"szPublisher", 124, 256}, {"szCopyright", 380, 100}, {"bJoliet", 480, 4},
        {"bSaveOriginalImages", 484, 4}, {"bExtraFiles", 488, 4}, {"nWriteSpeed", 492, 4},
        {"nCopies", 496, 4}, {"nSimulateWriting", 500, 4}, {"bBurnProof", 504, 4},
        {"nDriverMode", 508, 4}, {"bShutdownWhenDone", 512, 4}, {"bOutputBurnDVD", 516, 4},
        {"bCreateImageFile", 520, 4}, {"szImageFile", 524, 260}, {"nCdWritingMode", 784, 4},
        {"bGrayMenuImages", 792, 4}, {"bShowMenuTitle", 796, 4}, {"bShowAlbumTitle", 800, 4},
        {"bShowAlbumIndex", 804, 4}, {"bShowAlbumThumbnail", 808, 4}, {"bShowPageIndex", 812, 4},
        {"bFixedMenuDuration", 816, 4}, {"nMenuDuration", 820, 4}, {"bUseDVDMenu", 824, 4},
        {"nPlaybackMode", 828, 4}, {"bPlaySlideshowAfterPlayingMenu", 832, 4},
        {"bDeleteTempFiles", 836, 4},
    };
    std::size_t count = 0;
    const qfu::options::FieldInfo* fields = qfu::options::fields(&count);
    ASSERT_EQ(count, std::size(expected));
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_STREQ(fields[i].name, expected[i].name);
        EXPECT_EQ(fields[i].offset, expected[i].offset) << expected[i].name;
        EXPECT_EQ(fields[i].size, expected[i].size) << expected[i].name;
    }
    // The two blocks that pages copy at once.
    EXPECT_EQ(qfu::options::kTvBlockOffset + qfu::options::kTvBlockSize,
              offsetof(_PROJECT_OPTIONS_DATA, szVolumeLabel));
    EXPECT_EQ(qfu::options::kFileSystemBlockOffset + qfu::options::kFileSystemBlockSize,
              offsetof(_PROJECT_OPTIONS_DATA, nWriteSpeed));
}

TEST(OptionsRecord, LittleEndianWordsAtTheirOffsets)
{
    _PROJECT_OPTIONS_DATA d = qfu::options::defaults();
    d.nCopies = 0x01020304;
    unsigned char bytes[sizeof d];
    std::memcpy(bytes, &d, sizeof d);
    EXPECT_EQ(bytes[496], 0x04);
    EXPECT_EQ(bytes[499], 0x01);
}

TEST(OptionsRecord, TextThatDoesNotFitIsRefusedNotCut)
{
    _PROJECT_OPTIONS_DATA d = qfu::options::defaults();
    EXPECT_TRUE(SetOptionsText(d.szCopyright, QStringLiteral("(c) 2024 Família")));
    EXPECT_EQ(GetOptionsText(d.szCopyright), QStringLiteral("(c) 2024 Família"));
    const QString longLabel(100, QLatin1Char('L'));
    EXPECT_FALSE(SetOptionsText(d.szVolumeLabel, longLabel)) << "no room for the terminating zero";
    EXPECT_EQ(GetOptionsText(d.szVolumeLabel), QStringLiteral("MY_SLIDESHOW"));
    EXPECT_TRUE(SetOptionsText(d.szVolumeLabel, QString(99, QLatin1Char('L'))));
}

TEST(OptionsRecord, TheProjectHandsItOutInPlace)
{
    CDVDProject p;
    _PROJECT_OPTIONS_DATA* record = p.GetOptionsData();
    ASSERT_NE(record, nullptr);
    record->nCopies = 4;
    EXPECT_EQ(p.GetOptionsData()->nCopies, 4);
    p.NewProject();
    EXPECT_EQ(p.GetOptionsData(), record) << "the address stays valid";
    EXPECT_EQ(record->nCopies, 1) << "a new project has a new record";

    p.ClearAllDirty();
    _PROJECT_OPTIONS_DATA copy = *record;
    p.SetProjectOptionsData(&copy);
    EXPECT_FALSE(p.Get_bDirty()) << "an equal record changes nothing";
    copy.bPAL = 0;
    p.SetProjectOptionsData(&copy);
    EXPECT_EQ(p.Get_nFramesPerSecond(), 30);
    EXPECT_TRUE(p.Get_bDirty());
    p.Set_nPhotoScaleMode(1);
    EXPECT_EQ(record->nPhotoScaleMode, 1);
}
