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
    while (pos < size) {
        const std::size_t want = std::min<std::size_t>(size - pos, kMpegPackSize);
        std::memset(buf, 0, sizeof buf);
        ds->Seek(pos);
        const std::size_t got = ds->Read(buf, 1, want);
        if (got == 0)
            break; // the file shrank under us: the stream ends here
        const std::size_t len = MpegParsePack(buf, got, true, st);
        if (len == 0)
            break;
        const MpegPackInfo& pk = st.pack;
        if (pk.aps >= 3 || (pk.aps >= 1 && !strict_aps))
            st.stream.video[pk.aps_idx].aps.push_back({number, pk.aps_pts});
        pos += std::uint32_t(len);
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
        const std::size_t want = std::min<std::size_t>(size - pos, kMpegPackSize);
        std::memset(buf, 0, sizeof buf);
        ds->Seek(pos);
        const std::size_t got = ds->Read(buf, 1, want);
        const bool target = source->m_cachePacket == number;
        const std::size_t len = got ? MpegParsePack(buf, got, target && fix_scan_info, st) : 0;
        if (len == 0)
            return -1;
        source->m_cachePos = pos + std::uint32_t(len);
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
