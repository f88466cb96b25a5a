#pragma once
// The drawing side of the slideshow renderer: photos prepared ahead of the
// frames that need them, and a pool of threads that draw frames (pan and zoom,
// transitions, title, credits, theme) and convert them to YUV, handed to the
// writer strictly in frame order.

#include "render/slideshow/SlideshowPlan.h"

#include "mediaplatform/drevik/YuvConvert.h"
#include "mediaplatform/effects/EffectPlayer.h"
#include "mediaplatform/pellary/PanZoom.h"

#include <QImage>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CDrevik;

namespace slideshow {

// Loads and prepares each photo's movement once, in order, a few photos ahead
// of the writer, and drops photos the frames no longer need.
class PhotoStore {
public:
    // Loading begins at photo firstPhoto (Plan::firstPhotoFrom of the first
    // frame drawn): a preview that starts or seeks into the album, or a
    // renderer of a slice, does not decode the photos before it.
    // Photos from endPhoto on are never loaded (-1: every photo to the
    // album's last): a renderer of one slice of the album prepares only its
    // own photos.
    PhotoStore(const Plan& plan, int loaders, int lookahead, int firstPhoto = 0, int endPhoto = -1);
    ~PhotoStore();
    PhotoStore(const PhotoStore&) = delete;
    PhotoStore& operator=(const PhotoStore&) = delete;

    // The movement of photo i (-1: the blank picture before the first);
    // waits until it is prepared. Null only after stop().
    std::shared_ptr<const pellary::PanZoomMotion> get(int i);
    // The writer has reached photo i: photos before i - 1 may go, photos up to
    // i + lookahead are prepared.
    void advance(int i);
    void stop();
    // The paths of the photos that could not be loaded (their time shows the
    // background colour), in the order they were tried.
    QStringList unloaded() const;

private:
    struct Slot {
        enum State { Idle, Loading, Ready } state = Idle;
        std::shared_ptr<const pellary::PanZoomMotion> motion;
    };
    void loaderLoop();
    // loaded: FALSE when the slide's picture could not be loaded.
    std::shared_ptr<const pellary::PanZoomMotion> prepare(int i, bool* loaded) const;

    const Plan& m_plan;
    int m_lookahead;
    std::shared_ptr<const pellary::PanZoomMotion> m_blank;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Slot> m_slots;
    QStringList m_unloaded; // under the lock
    int m_first = 0;       // first photo this store loads
    int m_end = 0;         // one past the last photo this store loads
    int m_next = 0;        // next photo to prepare
    int m_current = 0;     // the writer's photo
    int m_wanted = 0;      // highest photo a frame asked for
    // Set under the lock, read by the loaders outside it too: a photo being
    // prepared when the store stops is dropped, not finished (its decode
    // stops at the next band of rows, and no levels are made).
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_loaders;
};

// What the drawing threads draw from.
struct FrameSources {
    const Plan* plan = nullptr;
    PhotoStore* photos = nullptr;
    const effects::EffectPlayer* title = nullptr;
    const effects::EffectPlayer* credit = nullptr;
    const effects::EffectPlayer* theme = nullptr;
    QImage placeholder;        // the empty album's picture at the render size
    const CDrevik* writer = nullptr; // converts to the stream's YUV format
};

// Draws frames [begin, end) (end -1: plan.totalFrames()) on `threads`
// threads into a ring of YUV frames; the writer takes them in order.
//
// Each slot of the ring has its own condition variable: a finished frame
// wakes only the writer (and the one drawing thread waiting for that slot),
// not every thread, which on few cores costs more than the drawing gains.
class FramePipeline {
public:
    FramePipeline(FrameSources sources, int threads, long long begin = 0, long long end = -1);
    ~FramePipeline();
    FramePipeline(const FramePipeline&) = delete;
    FramePipeline& operator=(const FramePipeline&) = delete;

    // Frame index, drawn and converted; waits for it. Null after stop().
    const drevik::YuvFrame* wait(long long index);
    // The writer is done with frame index (and every one before it).
    void release(long long index);
    // Ends the drawing threads (they finish the frame in hand) and joins them.
    void stop();

    // Draws frame index into out (RGB32 at the render size): the drawing of
    // one frame, for callers that want pictures rather than a stream.
    static void drawFrame(const FrameSources& src, long long index, QImage& out);

private:
    struct Slot {
        drevik::YuvFrame frame;
        long long index = -1; // the frame the slot holds once drawn
        std::condition_variable changed; // drawn, or freed by the writer
    };
    void workerLoop();
    void warmFirstPhotos(long long index) const;

    FrameSources m_src;
    long long m_begin = 0;
    long long m_end = 0;
    std::vector<Slot> m_slots;
    std::atomic<long long> m_next{0};
    std::mutex m_mutex;
    long long m_released = 0;
    bool m_stop = false;
    std::vector<std::thread> m_workers;
    bool m_keepingBuffers = true; // until stop()
};

// The built-in picture of an album without photos, at size (filled with the
// background colour when the picture is missing).
QImage PlaceholderPicture(QSize size, COLORREF background);

} // namespace slideshow
