#pragma once
// Play-back control: the nodes of a disc's menus (selection lists), chains of
// play items (play lists) and end points (end lists), laid out into the list
// ID offset table (LOT) and the play sequence descriptors (PSD).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct VcdImage;

enum PbcNodeType : std::int32_t { PbcPlayList = 1, PbcSelectionList = 2, PbcEndList = 3 };

// A rectangle of a key on the menu picture, copied into the file as it stands.
struct PbcArea {
    std::uint8_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// One node. Ids are item ids of the image; an empty id means none.
struct PbcNode {
    std::int32_t type = 0;
    std::string id;
    std::string prev_id, next_id, return_id;
    // play list
    double playing_time = 0; // seconds
    std::int32_t wait_time = 0;
    std::int32_t auto_pause_time = 0;
    std::vector<std::string> item_ids; // an empty entry plays nothing
    // selection list
    std::int32_t selection_type = 0; // 0 normal, 1 multi-default, 2 multi-default without numeric keys
    std::optional<PbcArea> prev_area, next_area, return_area, default_area;
    std::vector<PbcArea> select_areas;
    std::uint32_t bsn = 0;
    std::string default_id, timeout_id;
    std::int32_t timeout_time = 0;
    std::uint32_t loop_count = 0;
    bool jump_delayed = false;
    std::string item_id;
    std::vector<std::string> select_ids;
    // end list
    std::string image_id;
    std::uint32_t next_disc = 0;
    // computed by the layout
    std::uint32_t lid = 0;
    std::uint32_t offset = 0, offset_ext = 0;
};

// Most items of a play list and selections of a selection list: their counts
// are one byte in the descriptor.
constexpr std::size_t kPbcMaxListEntries = 255;

std::unique_ptr<PbcNode> PbcNodeCreate(std::int32_t type);

// wtime: the wait-time byte of a time in seconds.
std::uint8_t PbcWaitTime(double seconds);

// Descriptor size before rounding, in the normal or the extended file.
std::uint32_t PbcDescriptorSize(const PbcNode& node, bool extended, bool svcd_family);

// Numbers the nodes (lid from 1) and places their descriptors; sets psd_size
// and psd_x_size (psd_x only when with_extended).
void PbcLayout(std::vector<std::unique_ptr<PbcNode>>& nodes, bool svcd_family, bool with_extended,
               std::uint32_t* psd_size, std::uint32_t* psd_x_size);

// The LOT (65536 bytes) and the PSD (the psd area) of an image.
void PbcWriteLot(const VcdImage& image, std::uint8_t* buffer, bool extended);
void PbcWritePsd(const VcdImage& image, std::uint8_t* buffer, std::size_t buffer_size, bool extended);
