// The pack parser: one pack of an MPEG-1 or MPEG-2 program stream at a time.
// Bit positions below count from the first bit of the structure named, most
// significant bit first.
#include "platform/vcd/MpegSource.h"

#include <algorithm>
#include <cstring>

namespace {

// Reads bit fields of bytes[0..n); bits past the end read as 0.
struct Bits {
    const std::uint8_t* p;
    std::size_t n;

    std::uint32_t bit(std::size_t i) const
    {
        const std::size_t byte = i >> 3;
        return byte < n ? (p[byte] >> (7 - (i & 7))) & 1u : 0u;
    }
    std::uint64_t get(std::size_t first, unsigned count) const
    {
        std::uint64_t v = 0;
        for (unsigned k = 0; k < count; ++k)
            v = (v << 1) | bit(first + k);
        return v;
    }
};

std::uint32_t be32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

const double kFrameRates[16] = {0, 24000.0 / 1001, 24, 25, 30000.0 / 1001, 30, 50, 60000.0 / 1001, 60,
                                0, 0, 0, 0, 0, 0, 0};
const double kAspectRatios[16] = {0, 1.0, 0.6735, 0.7031, 0.7615, 0.8055, 0.8437, 0.8935, 0.9375,
                                  0.9815, 1.0255, 1.0695, 1.125, 1.1575, 1.2015, 0};
const std::uint32_t kBitRates[3][16] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
};
const std::uint32_t kSampleRates[4] = {44100, 48000, 32000, 0};

void NoteTimeStamp(std::uint64_t stamp, MpegParserState& st)
{
    const double t = double(stamp) / 90000.0;
    if (!st.stream.pts_seen) {
        st.stream.pts_seen = true;
        st.stream.min_pts = st.stream.max_pts = t;
    } else {
        st.stream.min_pts = std::min(st.stream.min_pts, t);
        st.stream.max_pts = std::max(st.stream.max_pts, t);
    }
    st.pack.has_pts = true;
    st.pack.pts = t;
}

// Reads the PES header of the packet whose payload area (the bytes after the
// length field) is d[0..n). Returns the payload's offset in it (may be n or
// more for a header that claims more than there is); *pts gets the packet's
// presentation time stamp when it has one.
std::size_t PesHeader(const std::uint8_t* d, std::size_t n, MpegParserState& st, bool* hasPts, double* pts)
{
    const Bits b{d, n};
    *hasPts = false;
    if (n > 0 && (d[0] >> 6) == 2) { // MPEG-2
        const unsigned flags = unsigned(b.get(8, 2));
        const std::size_t payload = 3 + (n > 2 ? d[2] : 0);
        if (flags & 2) {
            const std::uint64_t stamp = b.get(28, 3) << 30 | b.get(32, 15) << 15 | b.get(48, 15);
            NoteTimeStamp(stamp, st);
            *hasPts = true;
            *pts = st.pack.pts;
        }
        return payload;
    }
    std::size_t i = 0; // MPEG-1
    while (i < n && d[i] == 0xFF)
        ++i;
    if (i < n && (d[i] >> 6) == 1)
        i += 2; // STD buffer
    if (i >= n)
        return i;
    const unsigned marker = d[i] >> 4;
    if (marker == 2 || marker == 3) {
        const Bits t{d + i, n - i};
        const std::uint64_t stamp = t.get(4, 3) << 30 | t.get(8, 15) << 15 | t.get(24, 15);
        NoteTimeStamp(stamp, st);
        *hasPts = true;
        *pts = st.pack.pts;
        i += marker == 3 ? 10 : 5;
    } else if (d[i] == 0x0F) {
        i += 1;
    } else if (marker == 0) {
        i += 1;
    }
    return i;
}

void AudioPacket(int index, const std::uint8_t* d, std::size_t n, bool full, MpegParserState& st)
{
    bool hasPts;
    double pts;
    const std::size_t off = PesHeader(d, n, st, &hasPts, &pts);
    MpegAudioInfo& a = st.stream.audio[index];
    if (!full || a.seen || off >= n)
        return;
    for (std::size_t i = off; i + 1 < n; ++i) {
        if (d[i] != 0xFF || (d[i + 1] & 0xF0) != 0xF0)
            continue;
        if (i + 3 < n && (d[i + 1] & 0x08)) {
            static const int kLayer[4] = {0, 3, 2, 1};
            a.layer = kLayer[(d[i + 1] >> 1) & 3];
            const unsigned rateIndex = d[i + 2] >> 4;
            a.bitrate = a.layer ? kBitRates[a.layer - 1][rateIndex] * 1024 : 0;
            a.sampfreq = kSampleRates[(d[i + 2] >> 2) & 3];
            a.mode = (d[i + 3] >> 6) + 1;
            a.seen = true;
        }
        return; // only the first sync counts
    }
}

// The user data after a user data start code: records {tag, length, body}.
void UserData(const std::uint8_t* d, std::size_t n, std::size_t packOffset, MpegParserState& st)
{
    std::size_t i = 0;
    while (i + 2 <= n) {
        const std::uint8_t tag = d[i];
        const std::uint8_t len = d[i + 1];
        if (tag == 0 || len <= 1 || i + len > n)
            return;
        if (tag == 0x10 && len == 14) {
            st.pack.scan_info_offset = int(packOffset + i);
            ++st.stream.scan_infos;
        } else if (tag != 0x11) {
            return;
        }
        i += len;
    }
}

void VideoPacket(int index, const std::uint8_t* d, std::size_t n, std::size_t packOffset, bool full,
                 MpegParserState& st)
{
    bool hasPts;
    double pts = 0;
    const std::size_t off = PesHeader(d, n, st, &hasPts, &pts);
    if (!full || off >= n)
        return;
    const std::uint8_t* p = d + off;
    const std::size_t m = n - off;
    long seqPos = -1, gopPos = -1, iPos = -1; // positions after the start codes
    MpegVideoInfo& v = st.stream.video[index];
    for (std::size_t i = 0; i + 4 <= m;) {
        const std::uint8_t* hit = static_cast<const std::uint8_t*>(std::memchr(p + i + 2, 0x01, m - i - 2 - 1));
        if (!hit)
            break;
        const std::size_t at = std::size_t(hit - p) - 2; // candidate start of 00 00 01
        if (hit[-1] != 0 || hit[-2] != 0) {
            i = std::size_t(hit - p) - 1;
            continue;
        }
        const std::uint8_t code = hit[1];
        const std::size_t after = at + 4;
        const Bits b{p + after, m - after};
        switch (code) {
        case 0x00:
            if (b.get(10, 3) == 1)
                iPos = long(after);
            break;
        case 0xB3:
            seqPos = long(after);
            if (!v.seen) {
                v.hsize = std::uint32_t(b.get(0, 12));
                v.vsize = std::uint32_t(b.get(12, 12));
                v.aspect_ratio = kAspectRatios[b.get(24, 4)];
                v.frame_rate = kFrameRates[b.get(28, 4)];
                v.bitrate = std::uint32_t(b.get(32, 18)) * 400;
                v.vbvsize = std::uint32_t(b.get(51, 10)) * 16384;
                v.constrained_flag = b.get(61, 1) != 0;
                v.seen = true;
            }
            break;
        case 0xB8:
            gopPos = long(after);
            st.pack.gop = true;
            st.pack.gop_timecode.h = int(b.get(1, 5));
            st.pack.gop_timecode.m = int(b.get(6, 6));
            st.pack.gop_timecode.s = int(b.get(13, 6));
            st.pack.gop_timecode.f = int(b.get(19, 6));
            break;
        case 0xB2:
            UserData(p + after, m - after, packOffset + off + after, st);
            break;
        default:
            break;
        }
        i = after;
    }
    if (!hasPts || iPos < 0 || (st.stream.version != 1 && st.stream.version != 2))
        return;
    int kind;
    if (seqPos >= 0 && gopPos > seqPos && iPos > gopPos)
        kind = seqPos == 4 ? 4 : 3;
    else
        kind = gopPos >= 0 && iPos > gopPos ? 2 : 1;
    if (v.has_last_aps && pts < v.last_aps_pts)
        return;
    v.has_last_aps = true;
    v.last_aps_pts = pts;
    st.pack.aps = kind;
    st.pack.aps_pts = pts;
    st.pack.aps_idx = index;
}

void MarkStream(unsigned id, MpegPackInfo& pack)
{
    if (id >= 0xE0 && id <= 0xE2)
        pack.video[id - 0xE0] = true;
    else if (id >= 0xC0 && id <= 0xC2)
        pack.audio[id - 0xC0] = true;
    else if (id == 0xBE)
        pack.padding = true;
    else if (id == 0xBB)
        pack.system_header = true;
    else
        pack.other = true;
}

void SystemHeader(const std::uint8_t* d, std::size_t n, MpegParserState& st)
{
    const Bits b{d, n};
    for (std::size_t bit = 48; bit + 24 <= n * 8 && b.bit(bit) == 1; bit += 24)
        MarkStream(unsigned(b.get(bit, 8)), st.pack);
}

void PrivateStream(const std::uint8_t* d, std::size_t n, MpegParserState& st)
{
    bool hasPts;
    double pts;
    const std::size_t off = PesHeader(d, n, st, &hasPts, &pts);
    if (off >= n)
        return;
    int sub = -1;
    if (d[off] <= 3)
        sub = d[off];
    else if (d[off] == 0x70 && off + 1 < n && d[off + 1] <= 3)
        sub = d[off + 1];
    if (sub >= 0) {
        st.pack.ogt[sub] = true;
        st.stream.ogt[sub] = true;
    } else {
        st.pack.other = true;
    }
}

} // namespace

std::size_t MpegParsePack(const std::uint8_t* bytes, std::size_t n, bool full, MpegParserState& st)
{
    st.pack = MpegPackInfo{};
    ++st.stream.packets;
    const bool packHeader = n >= 4 && be32(bytes) == 0x000001BA;
    if (!packHeader && std::all_of(bytes, bytes + n, [](std::uint8_t c) { return c == 0; })) {
        st.pack.zero = true;
        return n;
    }
    if (!packHeader) {
        --st.stream.packets;
        return 0;
    }
    std::size_t p = 0;
    while (p + 4 <= n) {
        const std::uint32_t code = be32(bytes + p);
        if (code == 0) {
            p += p + 4 == n ? 4 : 2;
        } else if (code == 0x00000100) {
            p += 3;
        } else if (code == 0x000001B9) {
            st.pack.pem = true;
            p += 4;
        } else if (code == 0x000001BA) {
            if (p > 0)
                return p;
            const Bits b{bytes, n};
            if (b.get(32, 4) == 2) {
                if (st.stream.version == 0)
                    st.stream.version = 1;
                st.pack.scr = b.get(36, 3) << 30 | b.get(40, 15) << 15 | b.get(56, 15);
                st.pack.muxrate = std::uint32_t(b.get(73, 22)) * 400;
                p = 12;
            } else if (b.get(32, 2) == 1) {
                if (st.stream.version == 0)
                    st.stream.version = 2;
                const std::uint64_t base = b.get(34, 3) << 30 | b.get(38, 15) << 15 | b.get(54, 15);
                st.pack.scr = base * 300 + b.get(70, 9);
                st.pack.muxrate = std::uint32_t(b.get(80, 22)) * 400;
                p = 14 + std::size_t(b.get(109, 3));
            } else {
                p = 4;
            }
            st.stream.muxrate = st.pack.muxrate;
        } else if (code >= 0x1BB && code <= 0x1FF) {
            // Every packet after the pack header carries its length: one of a
            // stream this parser does not read (a DVD navigation packet 0xBF,
            // a fourth video stream) is stepped over whole, so bytes inside
            // its payload are never taken for a pack or packet header.
            if (p + 6 > n) {
                --st.stream.packets;
                return 0;
            }
            const std::size_t len = std::size_t(bytes[p + 4]) << 8 | bytes[p + 5];
            if (p + 6 + len > n) {
                // A pack longer than a sector (spumux writes a subpicture and
                // the next video packet under one pack header) ends before the
                // packet that does not fit; the reader puts the pack header in
                // front of the rest.
                if (st.pack.packets > 0)
                    return p;
                --st.stream.packets;
                return 0;
            }
            ++st.pack.packets;
            const unsigned id = code & 0xFF;
            MarkStream(id, st.pack);
            const std::uint8_t* body = bytes + p + 6;
            if (id == 0xBB)
                SystemHeader(body, len, st);
            else if (id == 0xBD)
                PrivateStream(body, len, st);
            else if (id >= 0xC0 && id <= 0xC2)
                AudioPacket(int(id - 0xC0), body, len, full, st);
            else if (id >= 0xE0 && id <= 0xE2)
                VideoPacket(int(id - 0xE0), body, len, p + 6, full, st);
            p += 6 + len;
        } else if ((code >> 8) == 1) {
            p += 4;
        } else {
            p += 1;
        }
    }
    return n;
}

MpegPackKind MpegPackKindOf(const MpegPackInfo& pack)
{
    if (pack.video[0] || pack.video[1] || pack.video[2])
        return MpegPackVideo;
    if (pack.audio[0] || pack.audio[1] || pack.audio[2])
        return MpegPackAudio;
    if (pack.zero)
        return MpegPackZero;
    if (pack.ogt[0] || pack.ogt[1] || pack.ogt[2] || pack.ogt[3])
        return MpegPackOgt;
    if (pack.system_header || pack.padding || pack.other)
        return MpegPackEmpty;
    return MpegPackInvalid;
}

int MpegVideoNorm(const MpegVideoInfo& v)
{
    struct Norm {
        int norm;
        std::uint32_t h, w;
        double rate;
    };
    static const Norm kNorms[] = {
        {3, 352, 240, 24000.0 / 1001}, {1, 352, 288, 25}, {2, 352, 240, 30000.0 / 1001},
        {4, 480, 576, 25},             {5, 480, 480, 30000.0 / 1001},
    };
    for (const Norm& n : kNorms)
        if (v.hsize == n.h && v.vsize == n.w && v.frame_rate == n.rate)
            return n.norm;
    return 0;
}
