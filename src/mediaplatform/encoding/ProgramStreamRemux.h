#pragma once
// The multiplexer inside the program: an MPEG video elementary stream, read
// from a byte queue as another thread writes it, and a finished audio file
// joined into the program stream of a DVD, VCD or SVCD through libavformat's
// MPEG muxers, written into a second queue for the reader that checks and
// keeps it. It does what `ffmpeg -fflags +genpts -f mpegvideo -i VIDEO -i AUDIO
// -c copy -f dvd|vcd|svcd` did in a process of its own (the same muxer, mux
// rate, packet size, mux delay and time stamps), without starting a process
// for every album: loading ffmpeg's 200-odd libraries cost more processor
// time than the multiplexing.

#include "platform/sync/ByteQueue.h"
#include "platform/sync/ManualResetEvent.h"

#include <QString>

namespace dvdenc {

struct RemuxJob {
    qfu::ByteQueue* video = nullptr;  // the raw elementary stream (mpegvideo), read as it comes
    QString audioFile;                // the encoded sound (AC-3 or MPEG audio), a finished file
    qfu::ByteQueue* output = nullptr; // the program stream, written as it is made
    int discFormat = 0;               // 0 DVD, 1 VCD, 2 SVCD
};

// Runs the multiplex; true when the whole program stream went into the
// output queue. cancel (may be null) stops it at the next packet or wait.
// On failure error says what failed. It leaves the queues open: the caller
// (CMultiplex::MultiplexQueues) leaves the video queue and finishes the output
// queue in every case, so that the writer and the reader stop waiting.
bool RemuxIntoProgramStream(const RemuxJob& job, qfu::ManualResetEvent* cancel, QString* error);

} // namespace dvdenc
