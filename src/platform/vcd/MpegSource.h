#pragma once
// An MPEG program stream cut into the packs of a Video CD: one pack (at most
// 2324 bytes) per Mode 2 Form 2 sector. Scanning classifies every pack and
// collects what the disc's info files and sector subheaders need (MPEG
// version, picture size and rate, audio layer and mode, presentation time
// range, access points); reading gives one pack at a time and can rewrite the
// scan offsets that SVCD video carries in its user data.
//
// The parser takes any bytes: it never reads outside the bytes it is given,
// every step moves forward, and the scan keeps at most one access point per
// pack, so garbage costs time and memory in proportion to its size.

#include "platform/vcd/VcdData.h"

#include <cstdint>
#include <memory>
#include <vector>

constexpr std::size_t kMpegPackSize = 2324;

struct MpegAccessPoint {
    std::uint32_t packet = 0; // pack number
    double time = 0;          // seconds from the stream's first presentation time
};

struct MpegVideoInfo {
    bool seen = false;
    std::uint32_t hsize = 0, vsize = 0;
    double aspect_ratio = 0;
    double frame_rate = 0;
    std::uint32_t bitrate = 0;  // bits per second
    std::uint32_t vbvsize = 0;  // bits
    bool constrained_flag = false;
    std::vector<MpegAccessPoint> aps;
    double last_aps_pts = 0;
    bool has_last_aps = false;
};

struct MpegAudioInfo {
    bool seen = false;
    int layer = 0;                // 1-3, 0 unknown
    std::uint32_t bitrate = 0;    // kbit/s x 1024
    std::uint32_t sampfreq = 0;   // Hz
    int mode = 0;                 // 1 stereo, 2 joint stereo, 3 dual channel, 4 single channel
};

struct MpegStreamInfo {
    std::uint32_t packets = 0;
    int version = 0; // 0 unknown, 1 MPEG-1, 2 MPEG-2
    bool ogt[4] = {};
    MpegVideoInfo video[3]; // stream ids 0xE0, 0xE1, 0xE2
    MpegAudioInfo audio[3]; // stream ids 0xC0, 0xC1, 0xC2
    std::uint32_t muxrate = 0;
    bool pts_seen = false;
    double min_pts = 0, max_pts = 0;
    double playing_time = 0;
    std::uint32_t scan_infos = 0;
    // Bytes after the last pack the scan could read: not 0 when the stream
    // stops being a program stream before its end (the disc refuses it).
    std::uint32_t unread = 0;
};

struct MpegPackInfo {
    bool video[3] = {};
    bool audio[3] = {};
    bool ogt[4] = {};
    bool padding = false;
    bool pem = false; // program end code
    bool zero = false;
    bool system_header = false;
    // A packet of a stream the disc does not play (DVD subpictures, DVD
    // navigation): carried as it is, in a sector without real-time data.
    bool other = false;
    int packets = 0; // PES packets and system headers read whole
    int scan_info_offset = -1; // offset of the scan-information record in the pack, -1 none
    int aps = 0;               // access point kind 0-4
    double aps_pts = 0;
    int aps_idx = 0;
    bool has_pts = false;
    double pts = 0;
    std::uint64_t scr = 0;
    std::uint32_t muxrate = 0;
    bool gop = false;
    struct {
        int h = 0, m = 0, s = 0, f = 0;
    } gop_timecode;
};

enum MpegPackKind { MpegPackInvalid = 0, MpegPackVideo = 1, MpegPackAudio = 2, MpegPackOgt = 3,
                    MpegPackZero = 4, MpegPackEmpty = 5 };

// What one parse works on: the pack just parsed and the stream so far.
struct MpegParserState {
    MpegPackInfo pack;
    MpegStreamInfo stream;
};

// Parses one pack at the start of bytes[0..n). Returns the pack's length (the
// offset of the next pack header, or n; or the start of the first packet that
// does not fit in n bytes), or 0 when the bytes are no valid pack. With full,
// the elementary streams' headers are read too.
std::size_t MpegParsePack(const std::uint8_t* bytes, std::size_t n, bool full, MpegParserState& state);

MpegPackKind MpegPackKindOf(const MpegPackInfo& pack);
// 1 PAL SIF, 2 NTSC SIF, 3 film SIF, 4 PAL 2/3 D-1, 5 NTSC 2/3 D-1, 0 unknown.
int MpegVideoNorm(const MpegVideoInfo& video);

class MpegSource {
public:
    explicit MpegSource(std::unique_ptr<VcdDataSource> source);

    const MpegStreamInfo& Info() const { return m_info; }
    bool IsScanned() const { return m_scanned; }
    VcdDataSource* DataSource() const { return m_source.get(); }

private:
    friend void MpegSourceScan(MpegSource*, bool);
    friend int MpegSourceGetPacket(MpegSource*, std::uint32_t, std::uint8_t*, MpegPackInfo*, bool);

    std::unique_ptr<VcdDataSource> m_source;
    bool m_scanned = false;
    std::uint32_t m_cachePos = 0;
    std::uint32_t m_cachePacket = 0;
    std::vector<std::uint8_t> m_cacheHeader; // the pack header the cached position continues
    MpegStreamInfo m_info;
};

std::unique_ptr<MpegSource> MpegSourceCreate(std::unique_ptr<VcdDataSource> source);
// Scans once; later calls do nothing (the first caller's strict_aps decides).
void MpegSourceScan(MpegSource* source, bool strict_aps);
// Copies pack number into buffer (kMpegPackSize bytes, zero-padded) and its
// pack information (presentation time relative to the stream's first) into
// pack_info_out when given. 0, or -1 for a number beyond the stream or a pack
// that can no longer be read.
int MpegSourceGetPacket(MpegSource* source, std::uint32_t number, std::uint8_t* buffer,
                        MpegPackInfo* pack_info_out, bool fix_scan_info);
void MpegSourceClose(MpegSource* source);
int MpegSourceDeleteFile(MpegSource* source);
