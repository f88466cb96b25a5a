#include "render/slideshow/SlideshowPreview.h"

#include "render/slideshow/PhotoCacheControl.h"
#include "render/slideshow/SlideEncoder.h"
#include "render/slideshow/SlideFrames.h"
#include "render/slideshow/SlideshowSetup.h"
#include "datamodel/DVDAlbumImage.h"
#include "platform/log/Log.h"
#include "mediaplatform/pellary/MemoryTuning.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace slideshow {

namespace {

// Photos prepared ahead of the frame on screen: the preview draws one frame
// at a time, so a short look-ahead keeps memory small and still hides the
// decoding of the next photo.
constexpr int kLoaders = 1;
constexpr int kLookahead = 2;

} // namespace

CSlideshowPreview::~CSlideshowPreview()
{
    Stop();
}

qint64 CSlideshowPreview::now() const
{
    if (m_params.clock)
        return m_params.clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

BOOL CSlideshowPreview::Start(const PreviewParams& params)
{
    Stop();
    if (!params.album || !params.present || params.renderSize.isEmpty())
        return FALSE;
    m_params = params;
    {
        std::lock_guard lock(m_mutex);
        m_stop = false;
        m_paused = false;
        m_seekTo = -1;
    }
    m_completed = false;
    m_total = 0;
    m_shown = -1;
    m_drawn = 0;
    m_slide = -1;
    m_running = true;
    m_thread = std::thread([this] { run(); });
    return TRUE;
}

void CSlideshowPreview::Stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    m_running = false;
}

void CSlideshowPreview::SetPaused(bool paused)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_paused == paused)
            return;
        m_paused = paused;
        // The clock restarts from the frame on screen when play resumes.
        if (!paused && m_seekTo < 0) {
            m_baseFrame = std::max(0LL, m_shown.load());
            m_baseMs = now();
        }
    }
    m_changed.notify_all();
}

bool CSlideshowPreview::IsPaused() const
{
    std::lock_guard lock(m_mutex);
    return m_paused;
}

void CSlideshowPreview::Seek(long long frame)
{
    {
        std::lock_guard lock(m_mutex);
        m_seekTo = std::max(0LL, frame);
    }
    m_changed.notify_all();
}

void CSlideshowPreview::run()
{
    CDVDAlbumImage* album = m_params.album;
    IPhotoCacheControl* cache = GetImageCacheWorker();
    if (cache) {
        cache->SetPaused(TRUE);
        cache->SetRequiredPictureSize(m_params.photoSize);
    }
    pellary::KeepLargeBuffersForReuse();
    const int fps = framesPerSecond(*album);
    const auto setup = makeSetup(*album, m_params.renderSize, m_params.photoSize, fps, m_params.seed,
                                   effectSizeFor(m_params.renderSize, m_params.photoSize));
    const Plan& plan = setup->plan;
    const long long total = plan.totalFrames();
    m_fps = fps;
    m_total = total;

    long long start = m_params.startFrame;
    if (m_params.startSlide >= 0 && m_params.startSlide < int(plan.slides.size()))
        start = plan.photoStart(m_params.startSlide);
    start = std::clamp(start, 0LL, std::max(0LL, total - 1));
    LogPrintf("Preview: %lld frames at %d x %d, from frame %lld", total, plan.renderSize.width(),
              plan.renderSize.height(), start);

    auto store = std::make_unique<PhotoStore>(plan, kLoaders, kLookahead, total > 0 ? plan.firstPhotoFrom(start) : 0);
    FrameSources sources = setup->sources(store.get());

    QImage frame;
    long long shown = -1;
    bool completed = false;
    {
        std::lock_guard lock(m_mutex);
        m_baseFrame = start;
        m_baseMs = now();
    }
    for (;;) {
        long long due = 0;
        bool chosenPaused = false;
        {
            std::unique_lock lock(m_mutex);
            if (m_stop)
                break;
            if (m_seekTo >= 0) {
                const long long to = std::clamp(m_seekTo, 0LL, std::max(0LL, total - 1));
                m_seekTo = -1;
                m_baseFrame = to;
                m_baseMs = now();
                lock.unlock();
                // A store keeps only photos near its own position: a new one
                // loads from the photo sought.
                store.reset();
                store = std::make_unique<PhotoStore>(plan, kLoaders, kLookahead,
                                                     total > 0 ? plan.firstPhotoFrom(to) : 0);
                sources.photos = store.get();
                shown = -1;
                lock.lock();
            }
            if (m_paused && shown >= 0) {
                m_changed.wait(lock, [&] { return m_stop || !m_paused || m_seekTo >= 0; });
                continue;
            }
            due = m_baseFrame + (now() - m_baseMs) * fps / 1000;
            chosenPaused = m_paused;
            if (m_paused)
                due = m_baseFrame; // a seek while paused shows the frame sought
            if (due >= total) {
                completed = true;
                break;
            }
            if (due == shown) {
                // Sleep until the next frame is due (or something changes).
                const qint64 nextMs = m_baseMs + ((shown + 1 - m_baseFrame) * 1000 + fps - 1) / fps;
                const qint64 wait = std::max<qint64>(1, nextMs - now());
                m_changed.wait_for(lock, std::chrono::milliseconds(wait));
                continue;
            }
        }
        FramePipeline::drawFrame(sources, due, frame);
        {
            // A pause that came while the frame was drawn holds the frame on
            // screen: this one, due after the frame shown, is dropped (and
            // the store not moved on to it), and play resumes from the frame
            // held.
            std::lock_guard lock(m_mutex);
            if (m_paused && !chosenPaused && shown >= 0)
                continue;
        }
        const FrameJob job = plan.jobAt(due);
        if (job.slide >= 0)
            store->advance(job.slide);
        shown = due;
        m_shown = due;
        m_slide = job.slide;
        m_params.present(frame, due);
        // Counted once presented: whoever sees the count may look at the frame.
        ++m_drawn;
        if (m_params.notify.isAlive())
            PostMessage(m_params.notify, WM_PREVIEW_PROGRESS, WPARAM(due), LPARAM(total));
    }
    store.reset();
    if (cache)
        cache->SetPaused(FALSE);
    m_completed = completed;
    LogPrintf("Preview: ended after %lld frames drawn (%s)", m_drawn.load(), completed ? "completed" : "stopped");
    m_running = false;
    if (completed && m_params.notify.isAlive())
        PostMessage(m_params.notify, WM_PREVIEW_PLAYBACK_DONE);
}

} // namespace slideshow
