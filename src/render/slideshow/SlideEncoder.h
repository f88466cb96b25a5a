#pragma once
// CSlideEncoder: turns one photo album into the stream of frames an encoder
// reads. On a thread of its own it draws the album's title, every photo with
// its pan and zoom and the transition into it (or, for an album without
// photos, the built-in picture), and the credits, and writes each frame through
// the YUV frame writer into the output (the write end of a FIFO the encoder
// reads, or any descriptor). Frames are drawn by a pool of threads ahead of
// the writer and written strictly in order; a full pipe holds everything back.
//
// Every frame the plan counts is written: a photo that cannot be loaded shows
// the background colour for its time, so sound, chapters and subtitles stay in
// step with the pictures.
//
// Calling order: construct, SetFrameFormat, SetPhotoSize, Start (returns at
// once), wait for the done event, destroy.

#include "platform/core/WinTypes.h"
#include "mediaplatform/drevik/Drevik.h"
#include "platform/messages/Messages.h"

#include <QSize>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class CDVDAlbumImage;
namespace qfu {
class ManualResetEvent;
}
namespace slideshow {
struct SlideshowSetup;
}

// Posted to the notify window while frames are written: wParam frames done,
// lParam frames expected.
constexpr UINT WM_SLIDE_PROGRESS = 0x929;

// The web address the credits show by default.
inline constexpr const char* kProductWebAddress = "https://glennary.example/vivoduvevevo";

struct SlideEncodeParams {
    CDVDAlbumImage* album = nullptr;
    CPostTarget notifyWindow;                 // empty: no progress messages
    qfu::ManualResetEvent* cancelEvent = nullptr;
    qfu::ManualResetEvent* doneEvent = nullptr; // set when the thread ends; may be null
    int output = -1;                          // descriptor; the renderer closes it at its end
    // With output -1: called on the renderer's thread once its photos load
    // and its frames are being drawn, to open the output (an encoder's FIFO,
    // which opens only when the encoder has started); returns the descriptor,
    // or -1 when there is none (the render ends, not completed).
    std::function<int()> openOutput;
    // Instead of an output: called with each frame in order on the
    // renderer's thread (an encoder inside the program); the frame is the
    // renderer's again once it returns. False stops the render (not
    // completed).
    std::function<bool(const drevik::YuvFrame&)> frameSink;
    // When given: waited for before any photo is loaded (the renderers of an
    // album's other pieces wait for its first frame, see
    // PhotoAlbumSplitEncode.cpp). The caller sets it on cancel as well.
    qfu::ManualResetEvent* startGate = nullptr;
    int ignored = 0;
    int mode = 0;                             // output type: 0 DVD, 1 VCD, 2 SVCD, 3 Blu-ray, 5 video files
    BOOL outputIsPipe = FALSE;
};

class CSlideEncoder {
public:
    explicit CSlideEncoder(int writerMode = 1);
    // Joins the thread (cancelling it first when it still runs).
    virtual ~CSlideEncoder();
    CSlideEncoder(const CSlideEncoder&) = delete;
    CSlideEncoder& operator=(const CSlideEncoder&) = delete;

    // Output frame size and TV system (1 PAL, 0 NTSC); the fourth value is not used.
    void SetFrameFormat(int width, int height, int tvSystem, int ignored = 0);
    // The size photos are loaded at and the blank first picture is made at;
    // its aspect ratio is the frames' display aspect ratio.
    void SetPhotoSize(int width, int height);
    void SetAlbum(CDVDAlbumImage* album);
    // Starts the thread; FALSE when one is already running.
    BOOL Start(const SlideEncodeParams& params);
    // frames: the frame counter (the album's total after Start, then the photo
    // frames written); elapsedMs: time of the photo loop so far or in all.
    void GetEncodeStats(int* frames, DWORD* elapsedMs) const;

    // Drawing threads (0: one per processor the process may use, less one).
    void SetRenderThreads(int threads) { m_threads = threads; }
    // The pause before the first frame (1000 ms by default, which gives the
    // encoder time to settle); tests and benchmarks use 0.
    void SetStartDelay(int ms) { m_startDelayMs = ms; }
    // Seed of the random choices (transitions, presets); 0 seeds from the clock.
    void SetRandomSeed(unsigned seed) { m_seed = seed; }
    // Photo loading threads (0: a third of the processors, 1 to 3).
    void SetLoaderThreads(int threads) { m_loaders = threads; }
    // Photos prepared ahead of the one shown (0: two more than the loaders).
    // Each costs a few megabytes for as long as it waits.
    void SetPhotosAhead(int photos) { m_photosAhead = photos; }
    // Renders only frames [begin, end) of setup - one slice of an album that
    // several renderers encode side by side. Every slice must share the one
    // setup (made by MakeEncoderSetup): its random choices are the album's.
    // The album still has to be given to Start (its options and colours).
    void SetSlice(std::shared_ptr<const slideshow::SlideshowSetup> setup, long long begin, long long end);
    // Waits until the thread has ended.
    void Wait();

    // What ran, for logs and tests.
    QSize RenderSize() const { return m_renderSize; }
    int FramesWritten() const { return m_framesWritten.load(); }
    BOOL WasCompleted() const { return m_completed.load() ? TRUE : FALSE; }
    // The photos that could not be loaded while the frames were drawn (their
    // time shows the background colour): a stream with such a gap is no
    // finished album. Read it once the thread has ended.
    QStringList UnloadedPhotos() const;
    // Whether the thread drew all frames pictures, every photo loaded: the
    // stream holds the whole album (or slice). Read it once the thread has
    // ended.
    bool RenderedWhole(int frames) const;
    // Why the stream is no finished album when photos could not be loaded
    // ("the photo ... could not be read", the first of them); empty when
    // every photo was. Read it once the thread has ended.
    QString UnloadedFailure() const;
    const CDrevik& Writer() const { return m_writer; }

private:
    void run();

    CDVDAlbumImage* m_album = nullptr;
    SlideEncodeParams m_params;
    QSize m_frameSize{720, 480};
    QSize m_photoSize{640, 480};
    QSize m_renderSize;
    int m_tvSystem = 0;
    int m_threads = 0;
    int m_startDelayMs = 1000;
    int m_loaders = 0;
    int m_photosAhead = 0;
    unsigned m_seed = 0;
    std::shared_ptr<const slideshow::SlideshowSetup> m_sliceSetup;
    long long m_sliceBegin = 0, m_sliceEnd = -1;
    CDrevik m_writer;
    std::thread m_thread;
    std::atomic<int> m_frameCounter{0};
    std::atomic<DWORD> m_startTick{0};
    std::atomic<DWORD> m_endTick{0};
    std::atomic<int> m_framesWritten{0};
    std::atomic<bool> m_completed{false};
    mutable std::mutex m_unloadedMutex;
    QStringList m_unloaded;
};

// The setup the renderer draws album from for the stream of disc mode mode
// (as in SlideEncodeParams) and frame size, with its random choices seeded by
// seed (0: the clock): made once and shared by the renderers of an album's
// slices.
std::shared_ptr<const slideshow::SlideshowSetup> MakeEncoderSetup(CDVDAlbumImage& album, int mode, QSize frameSize,
                                                                  QSize photoSize, unsigned seed);

// The picture the show takes in a video file's or Blu-ray folder's frame
// (square pixels): the project's TV aspect fitted whole into frameSize (see
// slideshow::showSizeIn). Its photos load at this size; the renderer centres
// it in the frame on the album's background colour.
QSize ShowFrameSize(const CDVDAlbumImage& album, QSize frameSize);

class CxImage;
// Makes image a picture of size (24 bits per pixel, recreated when its size
// differs) filled with one colour.
void FillImageWithColor(CxImage& image, QSize size, COLORREF colour);

// Milliseconds since an arbitrary start (a steady clock), as tick counts are.
DWORD RendererTickCount();
