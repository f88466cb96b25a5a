#pragma once
// Complete 2352-byte CD sectors in Mode 2 (CD-ROM XA Form 1 and Form 2, and
// raw Mode 2) with their error detection and correction bytes, and the image
// sink: what receives the cue list and every sector of an image.

#include "platform/vcd/VcdData.h"
#include "platform/messages/Messages.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

constexpr std::size_t kCdSectorSize = 2352;
constexpr std::size_t kForm1DataSize = 2048;
constexpr std::size_t kForm2DataSize = 2324;
constexpr std::size_t kMode2RawSize = 2336;

// Submode bits of the XA subheader.
enum : std::uint8_t {
    SmEor = 0x01,      // end of record
    SmVideo = 0x02,
    SmAudio = 0x04,
    SmData = 0x08,
    SmForm2 = 0x20,
    SmRealtime = 0x40,
    SmEof = 0x80,      // end of file
};

// Packed BCD of v (taken modulo 256).
std::uint8_t VcdBcd(unsigned v);
// BCD minutes, seconds, frames of sector address a.
void VcdMsf(std::uint32_t a, std::uint8_t out[3]);
// The EDC of ECMA-130 over bytes (CRC-32, least significant bit first, start 0).
std::uint32_t VcdEdc(const std::uint8_t* bytes, std::size_t n);
// P and Q parity of a Mode 2 Form 1 sector (bytes 2076-2351), computed with
// the header bytes 12-15 taken as zero.
void VcdEcc(std::uint8_t sector[kCdSectorSize]);

// Builds the sector of lsn: a Form 2 sector (2324 data bytes) when submode has
// SmForm2, else Form 1 (2048). data null means all zero.
void VcdBuildSector(std::uint8_t out[kCdSectorSize], std::uint32_t lsn, const std::uint8_t* data,
                    std::uint8_t file_number, std::uint8_t channel, std::uint8_t submode, std::uint8_t coding);
// A raw Mode 2 sector: the 2336 bytes (subheader included) at offset 16, with
// sync, address and mode only.
void VcdBuildRawSector(std::uint8_t out[kCdSectorSize], std::uint32_t lsn, const std::uint8_t* data2336);

// One entry of an image's cue list.
enum VcdCueType : std::uint32_t { CueTrackStart = 1, CuePregapStart = 2, CueIndex = 3, CueLeadout = 4 };
struct VcdCueEntry {
    std::uint32_t lsn = 0;
    std::uint32_t type = 0;
};

class CdWriteQueue;

// What the run tells the image writer and its sink: where the messages go and
// what it asked for. The run's job record carries one of these.
struct VcdNotifyContext {
    CPostTarget window;                   // WM_CUESHEET_WRITTEN, WM_IMAGE_PROGRESS, WM_IMAGE_WRITTEN
    unsigned outputFlags = VcdOutputBurn;     // VcdOutputFlags of the run
    CdWriteQueue* cdWriteQueue = nullptr; // the CD writer's input when burning
    bool rawCdWriting = false;            // the writer takes scrambled raw sectors
    // Starts the CD writer once the raw cue sheet is complete (burning only).
    std::function<void(const std::vector<std::uint8_t>& rawCueSheet)> startCdWriter;
};

// The receiver of an image. The image writer calls set_cuesheet once, then
// write for every sector from LSN 0 on without gaps, then free once.
class VcdImageSink {
public:
    virtual ~VcdImageSink() = default;
    // 0 on success; non-zero stops the image.
    virtual int set_cuesheet(const std::vector<VcdCueEntry>& cues, VcdNotifyContext* context) = 0;
    // The sector may be changed in place. 0 on success; non-zero stops the image.
    virtual int write(std::uint8_t* sector, std::uint32_t lsn) = 0;
    // Ends the image: complete after its last sector, or not (a failed or
    // cancelled image, whose partial output the sink removes). 0 when all
    // output is in place.
    virtual int free(bool complete) = 0;
    // Settings by key; the image writer never calls this. 0 on success.
    virtual int set_arg(const std::string& key, const std::string* value)
    {
        (void)key;
        (void)value;
        return -1;
    }
    // Why the last failed operation failed.
    virtual QString errorText() const { return {}; }
};
