#pragma once
// Reading what a Blu-ray folder needs to know of an M2TS stream (MPEG
// transport stream packets of 188 bytes, each after a 4-byte arrival time
// stamp: 192-byte "source packets"): the program's PIDs and stream types from
// the PAT and PMT, the presentation times of the first and last picture, and
// every entry point, i.e. each source packet that starts the PES packet of an
// I picture, with its time stamp. The Blu-ray folder writer builds the clip
// information (sequence, program, EP map) and the playlist's in and out times
// from it.
//
// Pictures are recognised in the video elementary stream itself: for H.264
// the slice NAL units (an IDR slice, or a slice whose type is I); for MPEG-2
// video the picture header's coding type.

#include "platform/sync/ManualResetEvent.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

namespace bdmv {

constexpr int kSourcePacketSize = 192;
constexpr int kTsPacketSize = 188;

// PMT stream types the writer knows.
enum : uint8_t {
    StreamTypeMpeg2Video = 0x02,
    StreamTypeH264 = 0x1b,
    StreamTypeLpcm = 0x80,
    StreamTypeAc3 = 0x81,
    StreamTypeDts = 0x82,
    StreamTypeEac3 = 0x84,
};

struct EntryPoint {
    uint64_t pts = 0;   // 90 kHz
    uint32_t spn = 0;   // source packet number of the packet that starts the picture's PES
    uint32_t endSpn = 0; // source packet in which the picture's PES ends
};

struct TsStream {
    uint16_t pid = 0;
    uint8_t streamType = 0;
};

struct M2tsScan {
    bool ok = false;
    QString error;
    uint32_t sourcePackets = 0;
    uint16_t pmtPid = 0;
    uint16_t pcrPid = 0;
    TsStream video;                 // the first video stream of the PMT
    QList<TsStream> audio;          // its audio streams, in PMT order
    uint64_t firstVideoPts = 0;     // smallest picture time stamp (90 kHz)
    uint64_t lastVideoPts = 0;      // largest picture time stamp
    int pictures = 0;               // video PES packets (one picture each)
    QList<EntryPoint> entryPoints;  // I pictures, in file order
};

// Scans the whole file. progress (may be empty) is told the bytes read so
// far now and then; cancel (may be null) stops the scan (ok false, error
// "cancelled").
M2tsScan ScanM2ts(const QString& path, qfu::ManualResetEvent* cancel = nullptr,
                  const std::function<void(qint64 bytesRead, qint64 total)>& progress = {});

// The same over bytes in memory (the tests' small streams).
M2tsScan ScanM2tsBytes(const QByteArray& data);

// Whether the start of a video elementary stream access unit (the payload of
// a PES packet) holds an I picture.
bool IsIntraPicture(uint8_t streamType, const uint8_t* es, int size);

} // namespace bdmv
