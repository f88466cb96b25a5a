#pragma once
// CSlideshowPreview: plays one photo album's slideshow in real time for a
// window. On a thread of its own it draws, from the encoder's own setup and
// frame drawing (SlideshowSetup, FramePipeline::drawFrame), the frame the
// clock has reached and hands it to a sink; frames the clock has passed are
// skipped, so a slow machine stays in time with the music instead of falling
// behind. Play, pause, seek and stop come from the owner's thread; the run
// owns its state and never touches a widget: the sink is called on the
// render thread, the owner hears of progress and the end through messages.
//
// Calling order: construct, Start, (Pause/Seek)*, Stop or wait for
// WM_PREVIEW_PLAYBACK_DONE, destroy (which stops and joins).

#include "platform/core/WinTypes.h"
#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"

#include <QImage>
#include <QSize>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class CDVDAlbumImage;

// Posted to the notify window when a run played to its end.
constexpr UINT WM_PREVIEW_PLAYBACK_DONE = 0x8d2;

// Messages to the notify window: WM_PREVIEW_PROGRESS after each frame shown
// (wParam the frame index, lParam the album's frame count) and
// WM_PREVIEW_PLAYBACK_DONE when a run played to its end (never after Stop).


namespace slideshow {

struct PreviewParams {
    CDVDAlbumImage* album = nullptr;
    QSize renderSize{480, 360};
    QSize photoSize{768, 576};
    long long startFrame = 0;      // first frame shown
    int startSlide = -1;           // >= 0: start where this picture's transition begins (no title)
    unsigned seed = 1;             // the random choices; the same seed gives the encoder's frames
    // Called on the render thread with each frame to show and its index.
    std::function<void(const QImage&, long long)> present;
    CPostTarget notify;            // progress and end messages; may be empty
    // Milliseconds of a steady clock; tests give their own. Null: the real clock.
    std::function<qint64()> clock;
};

class CSlideshowPreview {
public:
    CSlideshowPreview() = default;
    ~CSlideshowPreview();
    CSlideshowPreview(const CSlideshowPreview&) = delete;
    CSlideshowPreview& operator=(const CSlideshowPreview&) = delete;

    // Starts a run (stopping one still running). FALSE without an album or a sink.
    BOOL Start(const PreviewParams& params);
    // Ends the run and joins its thread; no end message is posted.
    void Stop();
    BOOL IsRunning() const { return m_running.load() ? TRUE : FALSE; }

    void SetPaused(bool paused);
    bool IsPaused() const;
    // Continues from frame (clamped to the album); the clock restarts there.
    void Seek(long long frame);

    // Known once the run has planned the album (0 before).
    long long TotalFrames() const { return m_total.load(); }
    int FramesPerSecond() const { return m_fps.load(); }
    // The last frame shown (-1 before the first).
    long long CurrentFrame() const { return m_shown.load(); }
    // Frames drawn and presented in this run (skipped ones not counted).
    long long FramesDrawn() const { return m_drawn.load(); }
    // The photo the last frame showed (-1 for title and credits).
    int CurrentSlide() const { return m_slide.load(); }
    // TRUE when the last run played to its end.
    BOOL WasCompleted() const { return m_completed.load() ? TRUE : FALSE; }

private:
    void run();
    qint64 now() const;

    PreviewParams m_params;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stop = false;
    bool m_paused = false;
    long long m_seekTo = -1;       // pending seek
    long long m_baseFrame = 0;     // the clock: frame at m_baseMs
    qint64 m_baseMs = 0;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_completed{false};
    std::atomic<long long> m_total{0};
    std::atomic<int> m_fps{25};
    std::atomic<long long> m_shown{-1};
    std::atomic<long long> m_drawn{0};
    std::atomic<int> m_slide{-1};
};

} // namespace slideshow
