#include "platform/vcd/VcdPbc.h"
#include "platform/vcd/ByteFields.h"

#include "platform/vcd/VcdImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

std::uint32_t RoundUp8(std::uint32_t v)
{
    return (v + 7) & ~7u;
}

// Places a descriptor of size b in a file at *running: never across a sector.
std::uint32_t Place(std::uint32_t* running, std::uint32_t b)
{
    const std::uint32_t left = 2048 - *running % 2048;
    if (b > left)
        *running += left;
    const std::uint32_t at = *running;
    *running += b;
    return at;
}

void PutArea(std::uint8_t* p, const std::optional<PbcArea>& a)
{
    if (a) {
        p[0] = a->x1;
        p[1] = a->y1;
        p[2] = a->x2;
        p[3] = a->y2;
    }
}

} // namespace

std::unique_ptr<PbcNode> PbcNodeCreate(std::int32_t type)
{
    auto node = std::make_unique<PbcNode>();
    node->type = type;
    return node;
}

std::uint8_t PbcWaitTime(double s)
{
    if (s < 0)
        return 255;
    if (s <= 60)
        return std::uint8_t(s);
    if (s <= 2000)
        return std::uint8_t(std::trunc((s - 60) * 0.1 + 60));
    return 254;
}

std::uint32_t PbcDescriptorSize(const PbcNode& n, bool extended, bool svcd_family)
{
    switch (n.type) {
    case PbcPlayList:
        return std::uint32_t(14 + 2 * n.item_ids.size());
    case PbcSelectionList:
        return extended || svcd_family ? std::uint32_t(36 + 6 * n.select_ids.size())
                                       : std::uint32_t(20 + 2 * n.select_ids.size());
    case PbcEndList:
        return 8;
    default:
        return 0;
    }
}

void PbcLayout(std::vector<std::unique_ptr<PbcNode>>& nodes, bool svcd_family, bool with_extended,
               std::uint32_t* psd_size, std::uint32_t* psd_x_size)
{
    std::uint32_t psd = 0, psd_x = 0, lid = 0;
    for (auto& n : nodes) {
        n->lid = ++lid;
        n->offset = Place(&psd, RoundUp8(PbcDescriptorSize(*n, false, svcd_family)));
        n->offset_ext = with_extended ? Place(&psd_x, RoundUp8(PbcDescriptorSize(*n, true, svcd_family))) : 0;
    }
    *psd_size = psd;
    *psd_x_size = psd_x;
}

void PbcWriteLot(const VcdImage& image, std::uint8_t* buffer, bool extended)
{
    std::memset(buffer, 0xFF, 65536);
    buffer[0] = buffer[1] = 0;
    for (const auto& n : image.pbc_nodes)
        if (n->lid < 32768)
            VcdPutBe16(buffer + 2 * n->lid, (extended ? n->offset_ext : n->offset) / 8);
}

void PbcWritePsd(const VcdImage& image, std::uint8_t* buffer, std::size_t buffer_size, bool extended)
{
    const bool svcd = VcdIsSvcdFamily(image.type);
    auto offsetOf = [&](const std::string& id) -> std::uint32_t {
        const PbcNode* n = VcdFindPbcNode(image, id);
        return n ? (extended ? n->offset_ext : n->offset) / 8 : 0xFFFF;
    };
    auto itemOf = [&](const std::string& id) -> std::uint32_t { return VcdItemNumber(image, id); };
    std::memset(buffer, 0, buffer_size);
    for (const auto& node : image.pbc_nodes) {
        const PbcNode& n = *node;
        const std::uint32_t at = extended ? n.offset_ext : n.offset;
        const std::uint32_t size = PbcDescriptorSize(n, extended, svcd);
        if (size == 0 || at + size > buffer_size)
            continue;
        std::uint8_t* d = buffer + at;
        switch (n.type) {
        case PbcPlayList:
            d[0] = 0x10;
            d[1] = std::uint8_t(n.item_ids.size());
            VcdPutBe16(d + 2, n.lid);
            VcdPutBe16(d + 4, offsetOf(n.prev_id));
            VcdPutBe16(d + 6, offsetOf(n.next_id));
            VcdPutBe16(d + 8, offsetOf(n.return_id));
            VcdPutBe16(d + 10, std::uint32_t(std::trunc(std::max(0.0, n.playing_time) * 15)));
            d[12] = PbcWaitTime(n.wait_time);
            d[13] = PbcWaitTime(n.auto_pause_time);
            for (std::size_t i = 0; i < n.item_ids.size(); ++i)
                VcdPutBe16(d + 14 + 2 * i, itemOf(n.item_ids[i]));
            break;
        case PbcSelectionList: {
            const std::size_t count = n.select_ids.size();
            d[0] = extended ? 0x1A : 0x18;
            d[1] = svcd ? 0x01 : 0x00;
            d[2] = std::uint8_t(count);
            d[3] = std::uint8_t(n.bsn);
            VcdPutBe16(d + 4, n.lid);
            VcdPutBe16(d + 6, offsetOf(n.prev_id));
            VcdPutBe16(d + 8, offsetOf(n.next_id));
            VcdPutBe16(d + 10, offsetOf(n.return_id));
            VcdPutBe16(d + 12, n.selection_type == 1   ? 0xFFFE
                          : n.selection_type == 2 ? 0xFFFD
                                                  : offsetOf(n.default_id));
            VcdPutBe16(d + 14, offsetOf(n.timeout_id));
            d[16] = PbcWaitTime(n.timeout_time);
            d[17] = std::uint8_t(std::min<std::uint32_t>(n.loop_count, 127) | (n.jump_delayed ? 0x80 : 0));
            VcdPutBe16(d + 18, itemOf(n.item_id));
            for (std::size_t i = 0; i < count; ++i)
                VcdPutBe16(d + 20 + 2 * i, offsetOf(n.select_ids[i]));
            if (extended || svcd) {
                std::uint8_t* a = d + 20 + 2 * count;
                PutArea(a, n.prev_area);
                PutArea(a + 4, n.next_area);
                PutArea(a + 8, n.return_area);
                PutArea(a + 12, n.default_area);
                for (std::size_t i = 0; i < n.select_areas.size() && i < count; ++i)
                    PutArea(a + 16 + 4 * i, n.select_areas[i]);
            }
            break;
        }
        case PbcEndList:
            d[0] = 0x1F;
            if (svcd) {
                d[1] = std::uint8_t(n.next_disc);
                if (!n.image_id.empty())
                    VcdPutBe16(d + 2, itemOf(n.image_id));
            }
            break;
        default:
            break;
        }
    }
}
