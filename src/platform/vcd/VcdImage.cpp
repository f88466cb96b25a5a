#include "platform/vcd/VcdImage.h"
#include "platform/vcd/ByteFields.h"

#include "platform/vcd/VcdInfoFiles.h"

#include <algorithm>

namespace {

bool Fail(VcdImage* image, VcdError code, const QString& detail = {})
{
    image->error = {code, detail};
    return false;
}

QString Text(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

bool HasPbcTypes(std::int32_t type)
{
    return type >= Vcd20;
}

std::uint32_t SegmentUnits(const VcdImage& image)
{
    std::uint32_t units = 0;
    for (const VcdSegment& s : image.segments)
        units += s.units;
    return units;
}

// The item number of an id, and whether it names a node: 0 when unknown.
std::uint32_t Lookup(const VcdImage& image, std::string_view id, bool* isNode = nullptr)
{
    if (isNode)
        *isNode = false;
    if (id.empty())
        return 0;
    for (std::size_t k = 0; k < image.sequences.size(); ++k)
        if (image.sequences[k].id == id)
            return std::uint32_t(k + 2);
    for (std::size_t k = 0; k < image.sequences.size(); ++k)
        if (image.sequences[k].default_entry_id == id)
            return std::uint32_t(100 + k);
    std::uint32_t units = 0;
    for (const VcdSegment& s : image.segments) {
        if (s.id == id)
            return 1000 + units;
        units += s.units;
    }
    if (isNode && VcdFindPbcNode(image, id))
        *isNode = true;
    return 0;
}

bool IdInUse(const VcdImage& image, std::string_view id)
{
    bool node = false;
    return !id.empty() && (Lookup(image, id, &node) != 0 || node);
}

} // namespace

bool VcdIsSvcdFamily(std::int32_t type)
{
    return type == Svcd || type == HqVcd;
}

bool VcdHasPlaybackControl(const VcdImage& image)
{
    return HasPbcTypes(image.type) && !image.pbc_nodes.empty();
}

std::uint32_t VcdItemNumber(const VcdImage& image, std::string_view id)
{
    return Lookup(image, id);
}

const PbcNode* VcdFindPbcNode(const VcdImage& image, std::string_view id)
{
    if (id.empty())
        return nullptr;
    for (const auto& n : image.pbc_nodes)
        if (n->id == id)
            return n.get();
    return nullptr;
}

IsoArea* VcdFindArea(VcdImage& image, std::string_view name)
{
    for (IsoArea& a : image.areas)
        if (a.name == name)
            return &a;
    return nullptr;
}

VcdImage* VcdImageCreate(std::int32_t type)
{
    if (type < Vcd10 || type > HqVcd)
        return nullptr;
    auto* image = new VcdImage;
    image->type = VcdDiscType(type);
    const bool svcd = VcdIsSvcdFamily(type);
    image->track_front_margin = svcd ? 0 : 30;
    image->track_rear_margin = svcd ? 0 : 45;
    return image;
}

void VcdImageDestroy(VcdImage* image)
{
    delete image;
}

const VcdErrorInfo& VcdImageLastError(const VcdImage* image)
{
    static const VcdErrorInfo none;
    return image ? image->error : none;
}

int VcdImageSetText(VcdImage* image, int id, std::string_view text)
{
    switch (id) {
    case VolumeId: image->volume_id = VcdCutText(text, 32); break;
    case PublisherId: image->publisher_id = VcdCutText(text, 128); break;
    case AlbumId: image->album_id = VcdCutText(text, 16); break;
    case ApplicationId: image->application_id = VcdCutText(text, 128); break;
    default: break;
    }
    return 0;
}

int VcdImageSetNumber(VcdImage* image, int id, std::uint32_t v)
{
    switch (id) {
    case VolumeCount: image->volume_count = v == 0 ? 1 : std::min<std::uint32_t>(v, 65535); break;
    case VolumeNumber: image->volume_number = std::min<std::uint32_t>(v, 65534); break;
    case Restriction: image->restriction = std::min<std::uint32_t>(v, 65534); break;
    case LeadoutPregap: image->leadout_pregap = std::min<std::uint32_t>(v, 300); break;
    case TrackPregap: image->track_pregap = v == 0 ? 1 : std::min<std::uint32_t>(v, 300); break;
    case TrackFrontMargin: image->track_front_margin = std::min<std::uint32_t>(v, 150); break;
    case TrackRearMargin: image->track_rear_margin = std::min<std::uint32_t>(v, 150); break;
    default: break;
    }
    return 0;
}

int VcdImageSetFlag(VcdImage* image, int id, int value)
{
    const bool on = value != 0;
    const bool svcd = VcdIsSvcdFamily(image->type);
    switch (id) {
    case NextVolumeLid2: image->next_volume_lid2 = on; break;
    case NextVolumeSequence2: image->next_volume_sequence2 = on; break;
    case SvcdMpegavDirectory: if (image->type == Svcd) image->svcd_mpegav_directory = on; break;
    case SvcdEntrySvd: if (image->type == Svcd) image->svcd_entry_svd = on; break;
    case SvcdAltTracksFormat: if (image->type == Svcd) image->svcd_alt_tracks_format = on; break;
    case UpdateScanOffsets: if (svcd) image->update_scan_offsets = on; break;
    case RelaxedAccessPoints: image->relaxed_aps = on; break;
    case LeadoutPause: image->leadout_pregap = on ? 150 : 0; break;
    default: break;
    }
    return 0;
}

namespace {

// Says where the readable part of a stream ends, so that the log shows how
// much of it the disc would have lost.
QString StreamCutDetail(std::string_view item_id, const MpegSource& source)
{
    const std::uint32_t unread = source.Info().unread;
    return QStringLiteral("%1: %2 bytes after pack %3 are no program stream")
        .arg(Text(item_id))
        .arg(unread)
        .arg(source.Info().packets);
}

} // namespace

int VcdImageAddSequence(VcdImage* image, std::unique_ptr<MpegSource>&& source, std::string_view item_id,
                        std::string_view default_entry_id)
{
    if (!source)
        return -1;
    if (IdInUse(*image, item_id))
        return Fail(image, VcdError::IdInUse, Text(item_id)), -1;
    if (IdInUse(*image, default_entry_id) || (!item_id.empty() && item_id == default_entry_id))
        return Fail(image, VcdError::IdInUse, Text(default_entry_id)), -1;
    if (image->sequences.size() >= kVcdMaxSequences)
        return Fail(image, VcdError::TooManySequences), -1;
    MpegSourceScan(source.get(), !image->relaxed_aps);
    const std::uint32_t packets = source->Info().packets;
    if (packets == 0)
        return Fail(image, VcdError::EmptyStream, Text(item_id)), -1;
    if (source->Info().unread > 0)
        return Fail(image, VcdError::StreamCut, StreamCutDetail(item_id, *source)), -1;
    VcdSequence seq;
    seq.source = std::move(source);
    seq.id = std::string(item_id);
    seq.default_entry_id = std::string(default_entry_id);
    image->relative_end += image->track_pregap;
    seq.start = image->relative_end;
    image->relative_end += image->track_front_margin + image->track_rear_margin + packets;
    image->sequences.push_back(std::move(seq));
    return int(image->sequences.size() - 1);
}

int VcdImageAddSegment(VcdImage* image, std::unique_ptr<MpegSource>&& source, std::string_view item_id)
{
    if (!source)
        return -1;
    if (!HasPbcTypes(image->type))
        return Fail(image, VcdError::NoPlaybackControl), -1;
    if (item_id.empty() || IdInUse(*image, item_id))
        return Fail(image, VcdError::IdInUse, Text(item_id)), -1;
    MpegSourceScan(source.get(), !image->relaxed_aps);
    const std::uint32_t packets = source->Info().packets;
    if (packets == 0)
        return Fail(image, VcdError::EmptyStream, Text(item_id)), -1;
    if (source->Info().unread > 0)
        return Fail(image, VcdError::StreamCut, StreamCutDetail(item_id, *source)), -1;
    const std::uint32_t units = (packets + 149) / 150;
    if (SegmentUnits(*image) + units > kVcdMaxSegmentUnits)
        return Fail(image, VcdError::TooManySegmentUnits, Text(item_id)), -1;
    VcdSegment seg;
    seg.source = std::move(source);
    seg.id = std::string(item_id);
    seg.units = units;
    image->segments.push_back(std::move(seg));
    return 0;
}

int VcdImageAddFile(VcdImage* image, std::string_view iso_path, std::unique_ptr<VcdDataSource>&& source, bool raw)
{
    if (!source)
        return -1;
    // Every component must fit a directory record (at most 255 bytes, so a
    // name of at most 207 bytes with its version) and the path must be new.
    const std::string path = VcdUpperCase(iso_path);
    const std::vector<std::string> parts = VcdSplit(path, '/');
    const bool badPart = std::any_of(parts.begin(), parts.end(), [](const std::string& p) { return p.size() > 205; });
    const bool taken = std::any_of(image->custom_files.begin(), image->custom_files.end(),
                                   [&](const VcdCustomFile& f) { return VcdSplit(f.iso_path, '/') == parts; });
    if (parts.empty() || badPart || taken)
        return Fail(image, VcdError::BadPath, Text(iso_path)), -1;
    const std::uint32_t size = source->Stat();
    const bool readable = source->IsOpen();
    source->Close();
    if (!readable)
        return Fail(image, VcdError::SourceReadFailed, Text(iso_path)), -1;
    if (raw && (size == 0 || size % kMode2RawSize != 0))
        return Fail(image, VcdError::BadRawFile, Text(iso_path)), 1;
    VcdCustomFile f;
    f.iso_path = VcdJoin(parts, "/");
    f.source = std::move(source);
    f.raw = raw;
    f.size = size;
    f.sectors = raw ? size / std::uint32_t(kMode2RawSize) : VcdSectorsOf(size);
    image->custom_files.push_back(std::move(f));
    return 0;
}

int VcdImageAddPbcNode(VcdImage* image, std::unique_ptr<PbcNode>&& node)
{
    if (!node)
        return -1;
    if (!HasPbcTypes(image->type))
        return Fail(image, VcdError::NoPlaybackControl), -1;
    if (IdInUse(*image, node->id))
        return Fail(image, VcdError::IdInUse, Text(node->id)), -1;
    if (image->pbc_nodes.size() >= kVcdMaxPbcNodes)
        return Fail(image, VcdError::TooManyNodes), -1;
    if (node->item_ids.size() > kPbcMaxListEntries || node->select_ids.size() > kPbcMaxListEntries)
        return Fail(image, VcdError::ListTooLong, Text(node->id)), -1;
    image->pbc_nodes.push_back(std::move(node));
    return 0;
}
