#pragma once
// Checks of the streams a run produced, before they go on to the next stage.
// A tool that ends with exit code 0 has not necessarily written what was
// asked for: a multiplexed stream can lack most of its pictures and still be
// accepted by the DVD compiler. So every album stream is read back (libav*)
// and its pictures counted: the video parser cuts the stream at every
// picture start, so the count is that of the pictures in the stream, without
// the cost of decoding them. The sound's length comes from the audio packets'
// time stamps.

#include <QString>

class QIODevice;

namespace qfu {
class ByteQueue;
class ManualResetEvent;
}

namespace dvdenc {

struct ProgramStreamInfo {
    bool opened = false;
    QString error;            // why it could not be read
    QString formatName;       // libavformat's name ("mpeg", "mpegvideo", "ac3", ...)
    int videoFrames = 0;      // pictures of the first video stream
    double videoSeconds = 0;  // videoFrames / frame rate
    double frameRate = 0;
    QString videoCodec;       // "mpeg2video", ...
    int width = 0;
    int height = 0;
    int darNum = 0;           // display aspect ratio
    int darDen = 0;
    double audioSeconds = 0;  // first audio stream, from its packets
    QString audioCodec;       // "ac3", "mp2", ...
    int audioRate = 0;
    int audioChannels = 0;
    int audioStreams = 0;
    bool hasSubpicture = false; // a DVD subpicture stream ("dvd_subtitle")
};

// Reads the whole file once.
ProgramStreamInfo ProbeProgramStream(const QString& path);

// The same for a program stream that another thread writes into a queue.
// The stream is probed as it comes and every byte read is also written to
// copy (the file that keeps it), to the end of the data even when the probe
// stops early. *copied tells whether all of it reached copy. stop ends the
// read (error then says so). At its end the reader leaves the queue.
ProgramStreamInfo ProbeProgramStreamFromQueue(qfu::ByteQueue& queue, QIODevice& copy, qfu::ManualResetEvent* stop,
                                              bool* copied);

// What a finished album stream must be: expectedFrames pictures exactly, a
// sound track no shorter and no longer than the pictures by more than one
// frame, and with needSubpicture a subpicture stream. FALSE with the reason
// in why otherwise.
bool CheckAlbumStream(const ProgramStreamInfo& info, int expectedFrames, bool needSubpicture, QString* why);

} // namespace dvdenc
