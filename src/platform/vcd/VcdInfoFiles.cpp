#include "platform/vcd/VcdInfoFiles.h"
#include "platform/vcd/ByteFields.h"

#include "platform/vcd/VcdImage.h"

#include <cmath>
#include <cstring>

namespace {

std::uint32_t ScanPointsOf(double seconds)
{
    return seconds > 0 ? std::uint32_t(std::ceil(2 * seconds)) : 0;
}

struct ScanPoint {
    std::uint32_t sector;
    double time;
};

// The 0xE0 access points of sequence k as disc sectors, with times offset.
std::vector<ScanPoint> AccessPoints(const VcdImage& image, std::size_t k, double offset)
{
    const VcdSequence& q = image.sequences[k];
    const std::uint32_t first = image.iso_size + q.start + image.track_front_margin;
    std::vector<ScanPoint> points;
    for (const MpegAccessPoint& ap : q.info().video[0].aps)
        points.push_back({first + ap.packet, ap.time + offset});
    return points;
}

// The sectors nearest to t = 0, 0.5, 1.0, ... (count values). Without access
// points every value is fallback (the first sector of the sequence).
void PickScanPoints(const std::vector<ScanPoint>& points, std::uint32_t count, std::uint32_t fallback,
                    std::vector<std::uint32_t>& out)
{
    std::size_t current = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (points.empty()) {
            out.push_back(fallback);
            continue;
        }
        const double t = i * 0.5;
        while (current + 1 < points.size()
               && std::fabs(points[current + 1].time - t) < std::fabs(points[current].time - t))
            ++current;
        out.push_back(points[current].sector);
    }
}

void PutMsf150(std::uint8_t* p, std::uint32_t sector)
{
    VcdMsf(sector + 150, p);
}

} // namespace

int VcdVideoType(const MpegStreamInfo& info)
{
    auto typeOf = [&](int idx, int base) {
        const std::uint32_t v = info.video[idx].vsize;
        return v == 288 || v == 576 ? base + 4 : base;
    };
    if (info.video[0].seen)
        return typeOf(0, 3);
    if (info.video[2].seen)
        return typeOf(2, 2);
    if (info.video[1].seen)
        return typeOf(1, 1);
    return 0;
}

int VcdAudioType(const MpegStreamInfo& info, bool svcd_rules)
{
    if (!info.audio[0].seen)
        return 0;
    if (svcd_rules)
        return info.audio[2].seen ? 3 : info.audio[1].seen ? 2 : 1;
    switch (info.audio[0].mode) {
    case 1:
    case 2: return 2;
    case 3: return 3;
    case 4: return 1;
    default: return 0;
    }
}

int VcdOgtType(const MpegStreamInfo& info, bool svcd_rules)
{
    if (!svcd_rules)
        return 0;
    const bool* o = info.ogt;
    if ((o[3] || o[2]) && o[1] && o[0])
        return 3;
    if (o[1] && o[0])
        return 2;
    return o[0] ? 1 : 0;
}

bool VcdIsPalSequence(const MpegStreamInfo& info)
{
    const int norm = MpegVideoNorm(info.video[0]);
    return norm == 1 || norm == 4 || info.video[0].vsize == 288 || info.video[0].vsize == 576;
}

void VcdPutTime(std::uint8_t* out, double x)
{
    if (x < 0)
        x = 0;
    const double whole = std::floor(x);
    const std::uint32_t s = std::uint32_t(whole);
    out[0] = VcdBcd(s / 60);
    out[1] = VcdBcd(s % 60);
    out[2] = VcdBcd(unsigned(std::floor((x - whole) * 75)));
}

std::uint32_t VcdSearchPoints(const VcdImage& image)
{
    double total = 0;
    for (const VcdSequence& q : image.sequences)
        total += q.info().playing_time;
    return ScanPointsOf(total);
}

std::uint32_t VcdScandataSize(const VcdImage& image)
{
    std::uint32_t s = 0;
    for (const VcdSequence& q : image.sequences)
        s += ScanPointsOf(q.info().playing_time);
    return 19 + 6 * std::uint32_t(image.sequences.size()) + 3 * s;
}

void VcdWriteInfo(const VcdImage& image, std::uint8_t* b)
{
    std::memset(b, 0, 2048);
    const char* id = image.type == Svcd ? "SUPERVCD" : image.type == HqVcd ? "HQ-VCD  " : "VIDEO_CD";
    std::memcpy(b, id, 8);
    b[8] = image.type == Vcd20 ? 2 : 1;
    b[9] = image.type == Vcd11 || image.type == HqVcd ? 1 : 0;
    VcdPaddedCopy(b + 10, image.album_id, 16);
    VcdPutBe16(b + 26, image.volume_count);
    VcdPutBe16(b + 28, image.volume_number);
    if (image.type < Vcd20)
        return;
    for (std::size_t i = 0; i < image.sequences.size() && i < 104; ++i)
        if (VcdIsPalSequence(image.sequences[i].info()))
            b[30 + i / 8] |= std::uint8_t(1u << (i % 8));
    const bool pbc = VcdHasPlaybackControl(image);
    std::uint8_t flags = std::uint8_t((image.restriction & 3) << 1);
    if (image.next_volume_lid2)
        flags |= 0x20;
    if (image.next_volume_sequence2)
        flags |= 0x40;
    if (image.type == Vcd20 && pbc)
        flags |= 0x80;
    b[43] = flags;
    VcdPutBe32(b + 44, pbc ? image.psd_size : 0);
    if (!image.segments.empty())
        PutMsf150(b + 48, image.segment_start);
    b[51] = pbc ? 8 : 0;
    VcdPutBe16(b + 52, pbc ? std::uint32_t(image.pbc_nodes.size()) : 0);
    if (image.segments.empty())
        return;
    const bool svcd = VcdIsSvcdFamily(image.type);
    std::uint32_t unit = 0;
    for (const VcdSegment& s : image.segments) {
        const std::uint8_t code = std::uint8_t(VcdVideoType(s.info()) << 2 | VcdAudioType(s.info(), svcd)
                                               | VcdOgtType(s.info(), svcd) << 6);
        for (std::uint32_t u = 0; u < s.units && 56 + unit < 2048; ++u, ++unit)
            b[56 + unit] = std::uint8_t(code | (u > 0 ? 0x20 : 0));
    }
    VcdPutBe16(b + 54, unit);
}

void VcdWriteEntries(const VcdImage& image, std::uint8_t* b)
{
    std::memset(b, 0, 2048);
    std::memcpy(b, image.type == Svcd && image.svcd_entry_svd ? "ENTRYSVD" : "ENTRYVCD", 8);
    b[8] = image.type == Vcd20 ? 2 : 1;
    VcdPutBe16(b + 10, std::uint32_t(image.sequences.size()));
    for (std::size_t k = 0; k < image.sequences.size() && k < 500; ++k) {
        std::uint8_t* e = b + 12 + 4 * k;
        e[0] = VcdBcd(unsigned(k + 2));
        PutMsf150(e + 1, image.iso_size + image.sequences[k].start);
    }
}

void VcdWriteTracks(const VcdImage& image, std::uint8_t* b)
{
    std::memset(b, 0, 2048);
    std::memcpy(b, "TRACKSVD", 8);
    b[8] = 1;
    const std::size_t t = image.sequences.size();
    b[10] = std::uint8_t(t);
    if (!image.svcd_alt_tracks_format) {
        for (std::size_t k = 0; k < t; ++k) {
            const MpegStreamInfo& info = image.sequences[k].info();
            const double pt = info.playing_time;
            VcdPutTime(b + 11 + 3 * k, pt >= 6000 ? 5999 + 74.0 / 75 : pt);
            b[11 + 3 * t + k] = std::uint8_t(VcdAudioType(info, true) | VcdVideoType(info) << 2
                                             | VcdOgtType(info, true) << 6);
        }
        return;
    }
    double total = 0;
    for (std::size_t k = 0; k < t; ++k) {
        const MpegStreamInfo& info = image.sequences[k].info();
        total += info.playing_time;
        while (total >= 6000)
            total -= 6000;
        std::uint8_t* r = b + 11 + 5 * k;
        VcdPutTime(r, total);
        for (int j = 0; j < 4; ++j)
            if (info.ogt[j])
                r[3] |= std::uint8_t(1u << (2 * j));
        r[4] = std::uint8_t((info.audio[0].seen ? 0x02 : 0) | (info.audio[1].seen ? 0x20 : 0));
    }
}

void VcdWriteSearch(const VcdImage& image, std::uint8_t* b, std::size_t size)
{
    std::memset(b, 0, size);
    const std::uint32_t n = VcdSearchPoints(image);
    if (size < 13 + 3 * std::size_t(n))
        return;
    std::memcpy(b, "SEARCHSV", 8);
    b[8] = 1;
    VcdPutBe16(b + 10, n);
    b[12] = 1;
    std::vector<ScanPoint> points;
    double offset = 0;
    for (std::size_t k = 0; k < image.sequences.size(); ++k) {
        const std::vector<ScanPoint> p = AccessPoints(image, k, offset);
        points.insert(points.end(), p.begin(), p.end());
        offset += image.sequences[k].info().playing_time;
    }
    const std::uint32_t fallback =
        image.sequences.empty() ? 0 : image.iso_size + image.sequences[0].start + image.track_front_margin;
    std::vector<std::uint32_t> sectors;
    PickScanPoints(points, n, fallback, sectors);
    for (std::size_t i = 0; i < sectors.size(); ++i)
        PutMsf150(b + 13 + 3 * i, sectors[i]);
}

void VcdWriteScandata(const VcdImage& image, std::uint8_t* b, std::size_t size)
{
    std::memset(b, 0, size);
    const std::size_t t = image.sequences.size();
    if (size + 1 < VcdScandataSize(image))
        return;
    std::memcpy(b, "SCAN_VCD", 8);
    b[8] = 1;
    VcdPutBe16(b + 10, VcdSearchPoints(image));
    VcdPutBe16(b + 12, std::uint32_t(t));
    double total = 0;
    for (std::size_t k = 0; k < t; ++k) {
        total += image.sequences[k].info().playing_time;
        double shown = total;
        while (shown >= 6000)
            shown -= 6000;
        VcdPutTime(b + 16 + 3 * k, shown);
    }
    VcdPutBe16(b + 16 + 3 * t, std::uint32_t(3 * t));
    std::uint32_t before = 0;
    std::uint8_t* table = b + 18 + 6 * t;
    for (std::size_t k = 0; k < t; ++k) {
        const VcdSequence& q = image.sequences[k];
        std::uint8_t* r = b + 18 + 3 * t + 3 * k;
        r[0] = std::uint8_t(k + 2);
        VcdPutBe16(r + 1, std::uint32_t(3 * t + 3 * before));
        const std::uint32_t count = ScanPointsOf(q.info().playing_time);
        std::vector<std::uint32_t> sectors;
        PickScanPoints(AccessPoints(image, k, 0), count, image.iso_size + q.start + image.track_front_margin,
                       sectors);
        for (std::uint32_t i = 0; i < count; ++i)
            PutMsf150(table + 3 * (before + i), sectors[i]);
        before += count;
    }
}
