#pragma once
// The stages of a photo album's stream: what renders, mixes, encodes and
// (for pieces) joins and multiplexes the album, side by side, until the
// program stream is written. Two kinds serve the album stream job
// (AlbumStreamJob.h): one encoder for the whole album (PhotoAlbumEncode.cpp)
// and the album in pieces encoded at once (PhotoAlbumSplitEncode.cpp). The job
// starts them, waits for their tasks, asks what failed, and ends them; the
// remux, the subtitles and the check after them are the job's own.

#include "authoring/encode/AlbumSplit.h"
#include "authoring/encode/AlbumStreamPlan.h"
#include "authoring/encode/StageTasks.h"
#include "mediaplatform/encoding/DvdFormat.h"
#include "platform/sync/ManualResetEvent.h"

#include <QSize>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class CDSTLAudio;
class CDVDAlbumImage;
class CSlideEncoder;
struct SlideEncodeParams;

// What the stages of one album work from, worked out by the job's plan step.
struct AlbumStreamWork {
    CDVDAlbumImage* album = nullptr;
    dvdenc::DvdVideoFormat format;
    AlbumStreamPlan plan;
    QList<AlbumPiece> pieces; // one piece: the one-encoder stages
    int discFormat = 0;       // 0 DVD, 1 VCD, 2 SVCD (as the project's output)
    int sampleRate = 48000;
    int musicLength = 0;      // seconds of sound the mixer makes
    qint64 samples = 0;       // exactly this many in the encoded sound
    QSize photoSize;
    int cropRatio = 0;
    int renderThreads = 0;    // drawing threads of each renderer (0: the renderer's choice)
    unsigned seed = 0;        // of the slideshow's random choices (0: the clock)
    QString m2vFile;          // the elementary video stream
    QString audioFile;        // the encoded sound
    QString programFile;      // the multiplexed stream
    // Frames encoded so far (from the encoders' threads).
    std::function<void(int frames)> progress;
    // Set once the album's first frame is drawn (AlbumEncodeContext); may be null.
    qfu::ManualResetEvent* firstFrameDrawn = nullptr;
};

class AlbumStreamStages {
public:
    virtual ~AlbumStreamStages() = default;
    // Creates the FIFOs and starts every tool and thread, returning at once.
    // False when something could not start (Failure says what; stop is set
    // and whatever started ends on it).
    virtual bool Start() = 0;
    // The tasks the job waits for.
    virtual std::vector<StageTask> Tasks() = 0;
    // Ends every tool and thread (after the wait).
    virtual void Finish() = 0;
    // After a failed wait: what failed (empty when nothing says).
    virtual QString Failure() const = 0;
    // After a successful wait: finishes the program stream. True when it was
    // read back here and holds every frame and the sound; otherwise the job
    // reads it back and multiplexes again from the elementary streams, which
    // are then both there. why: a failure that fails the album.
    virtual bool Complete(QString* why) = 0;
};

// The two kinds, by the number of pieces (see AlbumStreamStages above).
std::unique_ptr<AlbumStreamStages> MakeOneEncoderStages(const AlbumStreamWork& work, qfu::ManualResetEvent& stop);
std::unique_ptr<AlbumStreamStages> MakePieceStages(const AlbumStreamWork& work, qfu::ManualResetEvent& stop);

// A renderer's setting for one album stream: frame format, photo size, no
// start delay, the seed and drawing threads; the caller adds a slice.
void SetUpAlbumRenderer(CSlideEncoder& renderer, const AlbumStreamWork& work, int renderThreads);
// The renderer's parameters for the stream of work: stopped by stop, done
// set at its end, its output opened by openOutput.
SlideEncodeParams AlbumRendererParams(const AlbumStreamWork& work, qfu::ManualResetEvent& stop,
                                      qfu::ManualResetEvent& done, std::function<int()> openOutput);

// Connects the sound's FIFO (giving up when abort is set) and starts the
// album's mixer into it. False (error says why, when it is known) when the
// FIFO did not open or the mixer did not start.
bool StartAlbumMixer(CDSTLAudio& mixer, const AlbumStreamWork& work, const QString& pcmFifo,
                     qfu::ManualResetEvent& abort, qfu::ManualResetEvent& stop, qfu::ManualResetEvent& mixed,
                     QString& error);
// Did the mixer end with the whole sound?
bool AlbumMixerSucceeded(bool started, const CDSTLAudio& mixer);

// The album's sound mixed and encoded inside the program on a thread of its
// own, straight from the mixer into the encoder (no FIFO, no tool to wait
// for): AC-3 (or Layer II for a Super Video CD) of exactly the pictures'
// length, into the work's audio file.
class AlbumSound {
public:
    AlbumSound() = default;
    ~AlbumSound() { Wait(); }
    AlbumSound(const AlbumSound&) = delete;
    AlbumSound& operator=(const AlbumSound&) = delete;

    // Returns at once; the task's event is set when the sound has ended in
    // any way (stop ends it early). With startGate the thread waits for it
    // before it mixes (the caller sets it on stop as well).
    void Start(const AlbumStreamWork& work, qfu::ManualResetEvent& stop,
               qfu::ManualResetEvent* startGate = nullptr);
    StageTask Task();
    void Wait();
    bool Succeeded() const { return m_ok.load(); }
    // After the task ended: why it failed.
    QString Failure() const { return m_error; }

private:
    std::thread m_thread;
    qfu::ManualResetEvent m_done;
    std::atomic<bool> m_ok{false};
    QString m_error; // written by the thread before done is set
};
