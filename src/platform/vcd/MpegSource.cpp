#include "platform/vcd/MpegSource.h"

#include <algorithm>
#include <cstring>

MpegSource::MpegSource(std::unique_ptr<VcdDataSource> source) : m_source(std::move(source)) {}

std::unique_ptr<MpegSource> MpegSourceCreate(std::unique_ptr<VcdDataSource> source)
{
    if (!source)
        return nullptr;
    return std::make_unique<MpegSource>(std::move(source));
}

namespace {

// The pack header at the start of a pack (with an MPEG-2 header's stuffing).
std::size_t PackHeaderSize(const std::uint8_t* b, std::size_t n)
{
    if (n < 14 || b[0] != 0 || b[1] != 0 || b[2] != 1 || b[3] != 0xBA)
        return 0;
    return (b[4] >> 6) == 1 ? std::min<std::size_t>(n, 14 + (b[13] & 7)) : 12;
}

// Reads the pack at pos into buf (kMpegPackSize bytes, zero-filled). Where
// the stream goes on with packets without a pack header (the rest of a pack
// longer than a sector), header, the last pack header, is put in front of
// them. Returns the bytes in buf; *prefix gets how many came from header.
std::size_t ReadPack(VcdDataSource* ds, std::uint32_t pos, std::uint32_t size, const std::vector<std::uint8_t>& header,
                     std::uint8_t* buf, std::size_t* prefix)
{
    std::memset(buf, 0, kMpegPackSize);
    *prefix = 0;
    std::uint8_t head[4] = {};
    ds->Seek(pos);
    const std::size_t peek = ds->Read(head, 1, std::min<std::size_t>(4, size - pos));
    if (peek == 4 && head[0] == 0 && head[1] == 0 && head[2] == 1 && head[3] >= 0xBB && !header.empty())
        *prefix = header.size();
    if (*prefix)    // an empty header's data() may be null, which memcpy may not take
        std::memcpy(buf, header.data(), *prefix);
    const std::size_t want = std::min<std::size_t>(size - pos, kMpegPackSize - *prefix);
    ds->Seek(pos);
    const std::size_t got = ds->Read(buf + *prefix, 1, want);
    return got ? got + *prefix : 0;
}

// After a pack was parsed from buf: the header its continuation would take.
void KeepPackHeader(const std::uint8_t* buf, std::size_t len, std::size_t prefix, std::vector<std::uint8_t>& header)
{
    if (prefix == 0) {
        const std::size_t h = PackHeaderSize(buf, len);
        header.assign(buf, buf + h);
    }
}

} // namespace

void MpegSourceScan(MpegSource* source, bool strict_aps)
{
    if (!source || source->m_scanned)
        return;
    MpegParserState st;
    VcdDataSource* ds = source->m_source.get();
    ds->Seek(0);
    const std::uint32_t size = ds->Stat();
    std::uint32_t pos = 0;
    std::uint32_t number = 0;
    std::uint8_t buf[kMpegPackSize];
    std::vector<std::uint8_t> header;
    while (pos < size) {
        std::size_t prefix = 0;
        const std::size_t got = ReadPack(ds, pos, size, header, buf, &prefix);
        if (got == 0)
            break; // the file shrank under us: the stream ends here
        const std::size_t len = MpegParsePack(buf, got, true, st);
        if (len <= prefix)
            break;
        KeepPackHeader(buf, len, prefix, header);
        const MpegPackInfo& pk = st.pack;
        if (pk.aps >= 3 || (pk.aps >= 1 && !strict_aps))
            st.stream.video[pk.aps_idx].aps.push_back({number, pk.aps_pts});
        pos += std::uint32_t(len - prefix);
        ++number;
    }
    ds->Close();
    MpegStreamInfo& info = st.stream;
    info.unread = size - std::min(pos, size);
    info.playing_time = info.max_pts - info.min_pts;
    for (MpegVideoInfo& v : info.video)
        for (MpegAccessPoint& ap : v.aps)
            ap.time -= info.min_pts;
    source->m_info = std::move(info);
    source->m_scanned = true;
    source->m_cachePos = 0;
    source->m_cachePacket = 0;
    source->m_cacheHeader.clear();
}

namespace {

void PutScanOffset(std::uint8_t* p, const MpegAccessPoint* ap)
{
    if (!ap) {
        p[0] = p[1] = p[2] = 0xFF;
        return;
    }
    auto bcd = [](std::uint32_t v) { return std::uint8_t((v / 10 % 10) << 4 | v % 10); };
    const std::uint32_t n = ap->packet;
    p[0] = bcd(n / 4500);
    p[1] = std::uint8_t(bcd(n / 75 % 60) | 0x80);
    p[2] = std::uint8_t(bcd(n % 75) | 0x80);
}

// The time of pack `number` for its scan offsets: its own time stamp, or a
// time interpolated between the access points around it.
double PackTime(const std::vector<MpegAccessPoint>& aps, std::uint32_t number, const MpegPackInfo& pack)
{
    if (pack.has_pts)
        return pack.pts;
    const auto next = std::lower_bound(aps.begin(), aps.end(), number,
                                       [](const MpegAccessPoint& a, std::uint32_t n) { return a.packet < n; });
    if (next == aps.begin())
        return next == aps.end() ? 0.0 : next->time; // nothing before it: the first access point's time
    const MpegAccessPoint& prev = *(next - 1);
    if (next != aps.end()) {
        const double span = double(next->packet) - double(prev.packet);
        return prev.time + (next->time - prev.time) * (double(number) - double(prev.packet)) / span;
    }
    if (aps.size() < 2)
        return prev.time;
    const MpegAccessPoint& before = aps[aps.size() - 2];
    const double slope = (prev.time - before.time) / (double(prev.packet) - double(before.packet));
    return prev.time + slope * (double(number) - double(prev.packet));
}

void FixScanInfo(const MpegStreamInfo& info, std::uint32_t number, std::uint8_t* buf, const MpegPackInfo& pack)
{
    const int idx = pack.video[2] ? 2 : pack.video[1] ? 1 : 0;
    const std::vector<MpegAccessPoint>& aps = info.video[idx].aps;
    const double t = PackTime(aps, number, pack);
    // Access points before the pack: [begin, lo); after it: [hi, end).
    const auto lo = std::lower_bound(aps.begin(), aps.end(), number,
                                     [](const MpegAccessPoint& a, std::uint32_t n) { return a.packet < n; });
    auto hi = lo;
    while (hi != aps.end() && hi->packet == number)
        ++hi;
    const MpegAccessPoint self{number, t};
    const MpegAccessPoint* prevI = lo != aps.begin() ? &*(lo - 1) : nullptr;
    const MpegAccessPoint* nextI = hi != aps.end() ? &*hi : nullptr;
    const MpegAccessPoint* backI = &self;
    for (auto it = aps.begin(); it != lo; ++it)
        if (it->time > t - 10.0) {
            backI = &*it;
            break;
        }
    const MpegAccessPoint* fwdI = &self;
    for (auto it = aps.end(); it != hi;) {
        --it;
        if (it->time < t + 10.0) {
            fwdI = &*it;
            break;
        }
    }
    std::uint8_t* body = buf + pack.scan_info_offset;
    PutScanOffset(body + 2, prevI);
    PutScanOffset(body + 5, nextI);
    PutScanOffset(body + 8, backI);
    PutScanOffset(body + 11, fwdI);
}

} // namespace

int MpegSourceGetPacket(MpegSource* source, std::uint32_t number, std::uint8_t* buffer,
                        MpegPackInfo* pack_info_out, bool fix_scan_info)
{
    if (!source || number >= source->m_info.packets)
        return -1;
    if (number < source->m_cachePacket) {
        source->m_cachePos = 0;
        source->m_cachePacket = 0;
        source->m_cacheHeader.clear();
    }
    MpegParserState st;
    st.stream.version = source->m_info.version;
    st.stream.pts_seen = source->m_info.pts_seen;
    st.stream.min_pts = st.stream.max_pts = source->m_info.min_pts;
    VcdDataSource* ds = source->m_source.get();
    const std::uint32_t size = ds->Stat();
    std::uint8_t buf[kMpegPackSize];
    while (source->m_cachePos < size) {
        const std::uint32_t pos = source->m_cachePos;
        std::size_t prefix = 0;
        const std::size_t got = ReadPack(ds, pos, size, source->m_cacheHeader, buf, &prefix);
        const bool target = source->m_cachePacket == number;
        const std::size_t len = got ? MpegParsePack(buf, got, target && fix_scan_info, st) : 0;
        if (len <= prefix)
            return -1;
        KeepPackHeader(buf, len, prefix, source->m_cacheHeader);
        source->m_cachePos = pos + std::uint32_t(len - prefix);
        ++source->m_cachePacket;
        if (!target)
            continue;
        MpegPackInfo pack = st.pack;
        if (fix_scan_info && pack.scan_info_offset >= 0 && source->m_info.version == 2) {
            if (pack.has_pts)
                pack.pts -= source->m_info.min_pts;
            FixScanInfo(source->m_info, number, buf, pack);
        }
        std::memset(buffer, 0, kMpegPackSize);
        std::memcpy(buffer, buf, len);
        if (pack_info_out) {
            *pack_info_out = st.pack;
            if (pack_info_out->has_pts)
                pack_info_out->pts -= source->m_info.min_pts;
            if (pack_info_out->aps)
                pack_info_out->aps_pts -= source->m_info.min_pts;
        }
        return 0;
    }
    return -1;
}

void MpegSourceClose(MpegSource* source)
{
    if (source)
        source->DataSource()->Close();
}

int MpegSourceDeleteFile(MpegSource* source)
{
    return source ? source->DataSource()->Delete() : -1;
}
