#pragma once
// The project's options record: TV system, disc file system, recorder and
// disc-menu switches that the option pages fill and the encode and burn runs
// read. Its in-memory layout is a fixed binary format (840 bytes, 210
// little-endian 32-bit words) that pages copy in blocks and compare word by
// word, so the field order, sizes and offsets below must never change; the
// static assertions at the end hold them in place.
//
// Text fields are zero-terminated UTF-8 and zero-padded. A value that does not
// fit is refused by SetOptionsText, never cut.

#include "platform/core/WinTypes.h"

#include <QString>

#include <cstddef>
#include <cstdint>

struct _PROJECT_OPTIONS_DATA {
    // TV block (bytes 0..23, `TvSettingsBlock`): same order as the settings
    // values PAL, CropEnable, CropRatio, Correction, AntiFlick, PhotoScaleMode.
    std::int32_t bPAL;            // 0: non-zero PAL, 0 NTSC
    std::int32_t bCropEnable;     // 4: TV cropping on
    std::int32_t nCropRatio;      // 8: cropped share in percent, 0..25
    std::int32_t nCorrection;     // 12: aspect correction, 0 none, 1 4:3, 2 16:9
    std::int32_t bAntiFlicker;    // 16: anti-flicker (still) filter on
    std::int32_t nPhotoScaleMode; // 20: 0 fit, 1 fill
    // File-system block (bytes 24..491, `FileSystemBlock`).
    char szVolumeLabel[100];        // 24
    char szPublisher[256];          // 124
    char szCopyright[100];          // 380
    std::int32_t bJoliet;           // 480
    std::int32_t bSaveOriginalImages; // 484
    std::int32_t bExtraFiles;       // 488
    // Recorder fields.
    std::int32_t nWriteSpeed;       // 492: index of the recorder page's speed list
    std::int32_t nCopies;           // 496: `optRecorderData.nCopies`; below 1 counts as 1
    std::int32_t nSimulateWriting;  // 500: `optRecorderData.nSimulateWriting`; 0 simulate, 1 write, 2 both
    std::int32_t bBurnProof;        // 504
    std::int32_t nDriverMode;       // 508
    std::int32_t bShutdownWhenDone; // 512
    std::int32_t bOutputBurnDVD;    // 516: `optRecorderData.bOutputBurnDVD`
    std::int32_t bCreateImageFile;  // 520
    char szImageFile[260];          // 524: the .iso or .cue path
    std::int32_t nCdWritingMode;    // 784
    std::int32_t nReserved;         // 788: never used
    // Disc-menu fields.
    std::int32_t bGrayMenuImages;     // 792
    std::int32_t bShowMenuTitle;      // 796
    std::int32_t bShowAlbumTitle;     // 800
    std::int32_t bShowAlbumIndex;     // 804
    std::int32_t bShowAlbumThumbnail; // 808
    std::int32_t bShowPageIndex;      // 812
    std::int32_t bFixedMenuDuration;  // 816: 1 fixed, 0 as long as the menu music
    std::int32_t nMenuDuration;       // 820: seconds
    std::int32_t bUseDVDMenu;         // 824
    std::int32_t nPlaybackMode;       // 828: 0..3
    std::int32_t bPlaySlideshowAfterPlayingMenu; // 832
    std::int32_t bDeleteTempFiles;    // 836: delete intermediate files once used
};

static_assert(sizeof(_PROJECT_OPTIONS_DATA) == 840, "options record is 840 bytes");
static_assert(offsetof(_PROJECT_OPTIONS_DATA, bPAL) == 0);
static_assert(offsetof(_PROJECT_OPTIONS_DATA, bCropEnable) == 4);
static_assert(offsetof(_PROJECT_OPTIONS_DATA, nCropRatio) == 8);
static_assert(offsetof(_PROJECT_OPTIONS_DATA, nCorrection) == 12);
static_assert(offsetof(_PROJECT_OPTIONS_DATA, bAntiFlicker) == 16);
static_assert(offsetof(_PROJECT_OPTIONS_DATA, nPhotoScaleMode) == 20);
static_assert(offsetof(_PROJECT_OPTIONS_DATA, szVolumeLabel) == 24);
static_assert(offsetof(_PROJECT_OPTIONS_DATA, szPublisher) == 124);
static_assert(offsetof(_PROJECT_OPTIONS_DATA, szCopyright) == 380);
static_assert(offsetof(_PROJECT_OPTIONS_DATA, bJoliet) == 480);
static_assert(offsetof(_PROJECT_OPTIONS_DATA, bSaveOriginalImages) == 484);
static_assert(offsetof(_PROJECT_OPTIONS_DATA, bExtraFiles) == 488);
static_assert(offsetof(_PROJECT_OPTIONS_DATA, nWriteSpeed) == 492);
static_assert(offsetof(_PROJECT_OPTIONS_DATA, nCopies) == 496);
static_assert(offsetof(_PROJECT_OPTIONS_DATA, nSimulateWriting) == 500);
static_assert(offsetof(_PROJECT_OPTIONS_DATA, bBurnProof) == 504);
static_assert(offsetof(_PROJECT_OPTIONS_DATA, nDriverMode) == 508);
static_assert(offsetof(_PROJECT_OPTIONS_DATA, bShutdownWhenDone) == 512);
static_assert(offsetof(_PROJECT_OPTIONS_DATA, bOutputBurnDVD) == 516);
static_assert(offsetof(_PROJECT_OPTIONS_DATA, bCreateImageFile) == 520);
static_assert(offsetof(_PROJECT_OPTIONS_DATA, szImageFile) == 524);
static_assert(offsetof(_PROJECT_OPTIONS_DATA, nCdWritingMode) == 784);
static_assert(offsetof(_PROJECT_OPTIONS_DATA, nReserved) == 788);
static_assert(offsetof(_PROJECT_OPTIONS_DATA, bGrayMenuImages) == 792);
static_assert(offsetof(_PROJECT_OPTIONS_DATA, bShowMenuTitle) == 796);
static_assert(offsetof(_PROJECT_OPTIONS_DATA, bShowAlbumTitle) == 800);
static_assert(offsetof(_PROJECT_OPTIONS_DATA, bShowAlbumIndex) == 804);
static_assert(offsetof(_PROJECT_OPTIONS_DATA, bShowAlbumThumbnail) == 808);
static_assert(offsetof(_PROJECT_OPTIONS_DATA, bShowPageIndex) == 812);
static_assert(offsetof(_PROJECT_OPTIONS_DATA, bFixedMenuDuration) == 816);
static_assert(offsetof(_PROJECT_OPTIONS_DATA, nMenuDuration) == 820);
static_assert(offsetof(_PROJECT_OPTIONS_DATA, bUseDVDMenu) == 824);
static_assert(offsetof(_PROJECT_OPTIONS_DATA, nPlaybackMode) == 828);
static_assert(offsetof(_PROJECT_OPTIONS_DATA, bPlaySlideshowAfterPlayingMenu) == 832);
static_assert(offsetof(_PROJECT_OPTIONS_DATA, bDeleteTempFiles) == 836);

namespace qfu::options {

// Byte ranges that pages copy as one block.
constexpr std::size_t kTvBlockOffset = 0;
constexpr std::size_t kTvBlockSize = 24;
constexpr std::size_t kFileSystemBlockOffset = 24;
constexpr std::size_t kFileSystemBlockSize = 468;

// Room of the disc's texts in bytes of UTF-8 (ISO 9660 volume label,
// publisher and copyright fields as the image tools count them: a German
// label of 32 characters may take 36 bytes, which genisoimage refuses).
constexpr int kVolumeLabelBytes = 32;
constexpr int kPublisherBytes = 128;
constexpr int kCopyrightBytes = 37;

// The defaults of a new project's record (the settings then apply their own
// values over the TV, recorder and menu fields).
_PROJECT_OPTIONS_DATA defaults();

// One field of the record by name, for the project file: the name as declared
// above, its byte offset, its size and whether it holds text.
struct FieldInfo {
    const char* name;
    std::size_t offset;
    std::size_t size;
    bool text;
    // The values a number field can take; a project file's value outside
    // them is brought inside (the reader logs it).
    std::int32_t min = 0;
    std::int32_t max = 0;
};
// All named fields in record order (the reserved word is left out).
const FieldInfo* fields(std::size_t* count);

} // namespace qfu::options

// Copies text into a fixed record field as zero-terminated UTF-8. Returns
// false, leaving the field unchanged, when the text does not fit.
bool SetOptionsText(char* field, std::size_t fieldSize, const QString& text);
template <std::size_t N>
bool SetOptionsText(char (&field)[N], const QString& text)
{
    return SetOptionsText(field, N, text);
}
// The text of a fixed record field (up to its first zero byte).
QString GetOptionsText(const char* field, std::size_t fieldSize);
template <std::size_t N>
QString GetOptionsText(const char (&field)[N])
{
    return GetOptionsText(field, N);
}
