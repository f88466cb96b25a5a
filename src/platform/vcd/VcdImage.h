#pragma once
// The Video CD / Super Video CD image: MPEG sequences (one track each), still
// and menu segments, play-back control nodes and extra files, laid out into
// the sectors of a complete disc and written into an image sink.
//
// Calling order: VcdImageCreate; set texts, numbers and flags; add sequences,
// segments, files and nodes (order of adding is order on the disc);
// VcdImageBeginOutput; VcdImageWrite; VcdImageEndOutput; VcdImageDestroy.
//
// Ownership: the Add functions take their source or node by rvalue reference
// and move from it only when they succeed; on failure the caller still owns
// it. Every failure leaves the image unchanged and VcdImageLastError says why.
// One image belongs to one thread.

#include "platform/vcd/IsoFs.h"
#include "platform/vcd/MpegSource.h"
#include "platform/vcd/VcdData.h"
#include "platform/vcd/VcdPbc.h"
#include "platform/vcd/VcdSector.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum VcdDiscType : std::int32_t { Vcd10 = 1, Vcd11 = 2, Vcd20 = 3, Svcd = 4, HqVcd = 5 };

enum VcdParam : int {
    VolumeId = 1,
    PublisherId = 2,
    AlbumId = 3,
    VolumeCount = 4,
    VolumeNumber = 5,
    Restriction = 6,
    NextVolumeLid2 = 7,
    NextVolumeSequence2 = 8,
    ApplicationId = 9,
    SvcdMpegavDirectory = 11,
    SvcdEntrySvd = 12,
    SvcdAltTracksFormat = 13,
    UpdateScanOffsets = 14,
    RelaxedAccessPoints = 15,
    LeadoutPause = 16,
    LeadoutPregap = 17,
    TrackPregap = 18,
    TrackFrontMargin = 19,
    TrackRearMargin = 20,
};

// Limits of the formats.
constexpr std::size_t kVcdMaxSequences = 98;      // item numbers 2-99
constexpr std::uint32_t kVcdMaxSegmentUnits = 1980; // item numbers 1000-2979
constexpr std::size_t kVcdMaxPbcNodes = 32767;    // entries of the LOT

// Why an operation failed.
enum class VcdError {
    None,
    IdInUse,             // an item id given twice
    NoPlaybackControl,   // a segment or node on a disc type without them
    EmptyStream,         // a sequence or segment stream without packs (unreadable or no MPEG)
    StreamCut,           // a stream that stops being readable packs before its end
    TooManySequences,    // a 99th sequence
    TooManySegmentUnits, // past the 1980th segment unit
    TooManyNodes,        // past the 32767th play-back control node
    ListTooLong,         // a play list or selection list of more than 255 entries
    BadRawFile,          // a raw file whose size is 0 or not a multiple of 2336
    BadPath,             // an ISO path that is empty, too long or collides
    DirectoryTooLarge,   // directories and path tables do not fit in sectors 18-74
    PsdTooLarge,         // a descriptor offset beyond what the LOT can hold
    NotLaidOut,          // written without a layout
    InvalidPack,         // a sequence pack that could not be read
    SourceReadFailed,    // an extra file that could not be opened or read whole
    SinkFailed,          // the image sink could not take the image (disk full, ...)
    Aborted,             // the progress callback asked to stop
};

struct VcdErrorInfo {
    VcdError code = VcdError::None;
    QString detail; // a path, an id, the sink's reason
};

struct VcdProgressInfo {
    std::uint32_t sectors_written = 0;
    std::uint32_t total_sectors = 0; // relative end + iso_size
    std::uint32_t current_track = 0;
    std::uint32_t total_tracks = 0;  // sequences + 1
};

// A non-zero result stops the image.
using VcdProgressFn = std::function<int(const VcdProgressInfo&)>;

struct VcdSequence {
    std::unique_ptr<MpegSource> source;
    std::string id;
    std::string default_entry_id;
    std::uint32_t start = 0; // first sector after its pregap, counted from the end of track 1
    const MpegStreamInfo& info() const { return source->Info(); }
};

struct VcdSegment {
    std::unique_ptr<MpegSource> source;
    std::string id;
    std::uint32_t units = 0;
    std::uint32_t start = 0; // in track 1
    const MpegStreamInfo& info() const { return source->Info(); }
};

struct VcdCustomFile {
    std::string iso_path; // upper case
    std::unique_ptr<VcdDataSource> source;
    bool raw = false;     // 2336-byte Mode 2 Form 2 sectors
    std::uint32_t size = 0;
    std::uint32_t start = 0;
    std::uint32_t sectors = 0;
};

struct IsoArea {
    std::string name;
    std::uint32_t start = 0;
    std::uint32_t sectors = 0;
    std::vector<std::uint8_t> buffer; // 2048 bytes per sector
    std::uint8_t end_flag = 0;
};

struct VcdImage {
    VcdDiscType type = Vcd20;
    bool svcd_mpegav_directory = false;
    bool svcd_entry_svd = false;
    bool svcd_alt_tracks_format = false;
    bool update_scan_offsets = false;
    bool relaxed_aps = false;
    std::uint32_t leadout_pregap = 150;
    std::uint32_t track_pregap = 150;
    std::uint32_t track_front_margin = 0;
    std::uint32_t track_rear_margin = 0;
    VcdImageSink* sink = nullptr;
    std::uint32_t iso_size = 0;
    std::string volume_id, publisher_id, application_id, album_id;
    std::uint32_t volume_count = 1, volume_number = 1, restriction = 0;
    bool next_volume_sequence2 = false, next_volume_lid2 = false;
    std::uint32_t segment_start = 0;
    std::vector<VcdSegment> segments;
    std::vector<VcdSequence> sequences;
    std::uint32_t relative_end = 0;
    std::vector<std::unique_ptr<PbcNode>> pbc_nodes;
    std::uint32_t psd_size = 0, psd_x_size = 0;
    std::uint32_t ext_file_start = 0, custom_file_start = 0;
    std::vector<VcdCustomFile> custom_files;
    // layout state (between VcdImageBeginOutput and VcdImageEndOutput)
    std::vector<IsoArea> areas;
    std::unique_ptr<IsoBitmap> bitmap;
    std::unique_ptr<IsoDirectory> dir;
    bool in_output = false;
    // write state
    std::uint32_t sectors_written = 0;
    std::uint32_t current_track = 0;
    std::uint32_t last_progress = 0;
    VcdProgressFn progress;
    VcdErrorInfo error;
};

VcdImage* VcdImageCreate(std::int32_t type);
void VcdImageDestroy(VcdImage* image);
struct VcdImageDeleter {
    void operator()(VcdImage* image) const { VcdImageDestroy(image); }
};
using VcdImagePtr = std::unique_ptr<VcdImage, VcdImageDeleter>;

// Texts are UTF-8, cut to their field (never inside a character).
int VcdImageSetText(VcdImage* image, int id, std::string_view text);
int VcdImageSetNumber(VcdImage* image, int id, std::uint32_t value);
int VcdImageSetFlag(VcdImage* image, int id, int value);

// The index of the new sequence, or -1.
int VcdImageAddSequence(VcdImage* image, std::unique_ptr<MpegSource>&& source, std::string_view item_id,
                        std::string_view default_entry_id);
// 0, or -1.
int VcdImageAddSegment(VcdImage* image, std::unique_ptr<MpegSource>&& source, std::string_view item_id);
// 0; 1 for a raw file whose size is 0 or not a multiple of 2336; -1 for a bad
// path.
int VcdImageAddFile(VcdImage* image, std::string_view iso_path, std::unique_ptr<VcdDataSource>&& source,
                    bool raw);
// 0, or -1.
int VcdImageAddPbcNode(VcdImage* image, std::unique_ptr<PbcNode>&& node);

// Lays the image out; returns its size in sectors, or -1 when it exceeds a
// limit of the format (the image is then not in output).
std::int64_t VcdImageBeginOutput(VcdImage* image);
// Writes every sector into sink (VcdImageWrite.cpp). -1 for a null sink, 1
// when writing failed or was stopped, 0 on success. The sink is released in
// every case but -1; after a failure it was told to drop what it wrote.
int VcdImageWrite(VcdImage* image, std::unique_ptr<VcdImageSink> sink, VcdProgressFn progress,
                  VcdNotifyContext* notify_context);
void VcdImageEndOutput(VcdImage* image);

const VcdErrorInfo& VcdImageLastError(const VcdImage* image);

// Lookups shared by the file writers.
bool VcdIsSvcdFamily(std::int32_t type);
bool VcdHasPlaybackControl(const VcdImage& image);
// The item number of an id (0 for an empty or unknown id).
std::uint32_t VcdItemNumber(const VcdImage& image, std::string_view id);
const PbcNode* VcdFindPbcNode(const VcdImage& image, std::string_view id);
IsoArea* VcdFindArea(VcdImage& image, std::string_view name);
