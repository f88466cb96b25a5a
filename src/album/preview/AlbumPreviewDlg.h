#pragma once
// AlbumPreviewDlg: the window that plays a photo album's slideshow as the
// finished disc will show it - title, every photo with its transition and pan
// and zoom, credits, theme - with the album's music. The frames come from
// CSlideshowPreview (the encoder's own drawing) and go to a CVideoFrameStatic
// that fills the window; the music from CAlbumMusicPlayer. Tells its parent
// (or the window given to SetNotifyTarget) of progress (WM_PREVIEW_PROGRESS)
// and of the end (WM_PREVIEW_NAVIGATE 6000).

#include "controls/video/VideoFrameStatic.h"
#include "mediaplatform/audio/PcmOutput.h"
#include "platform/messages/Messages.h"
#include "render/slideshow/SlideshowPreview.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class CAlbumMusicPlayer;
class CDVDAlbumImage;

class AlbumPreviewDlg : public CMessageReceiver<QWidget> {
    Q_OBJECT
public:
    static constexpr int IDD = 145;
    static constexpr int kFrameStaticId = 1119;
    // WM_PREVIEW_NAVIGATE wParam: the album played to its end.
    static constexpr WPARAM kNavigateAlbumEnded = 6000;

    explicit AlbumPreviewDlg(BOOL discMenuMode, QWidget* parent = nullptr);
    ~AlbumPreviewDlg() override;

    // Plays album: from its start, or (play-from-start flag cleared) from its
    // current picture without the title. Returns 1.
    BOOL PlaySlideshow(CDVDAlbumImage* album);
    // Stops frames and music and waits until both have ended.
    void StopPlayback();
    void SetPaused(bool paused);
    bool IsPaused() const;
    // Continues at frame (the music follows).
    void SeekFrame(long long frame);
    BOOL IsRenderBusy() const { return m_run.IsRunning(); }

    void SetPlayFromStart(BOOL fromStart) { m_playFromStart = fromStart; }
    BOOL GetPlayFromStart() const { return m_playFromStart; }
    // The slide showing when the last run ended (or is showing now).
    int GetLastSlideIndex() const { return m_lastSlide; }
    CDVDAlbumImage* GetAlbum() const { return m_album; }

    CVideoFrameStatic* GetFrameStatic() const { return m_frame; }
    // Where progress and the end go instead of the parent: a host that puts
    // the window into a container (a stacked widget re-parents it) names
    // itself here.
    void SetNotifyTarget(QWidget* target) { m_notifyTarget = target; }
    const slideshow::CSlideshowPreview& Run() const { return m_run; }
    CAlbumMusicPlayer* Music() const { return m_music; }

    // Where the music plays (the sound device by default; tests give the null output).
    void SetOutputFactory(std::function<std::unique_ptr<audio::PcmOutput>()> factory)
    {
        m_outputFactory = std::move(factory);
    }
    // The clock frames follow (tests give their own); null: the real clock.
    void SetClock(std::function<qint64()> clock) { m_clock = std::move(clock); }
    // Seed of the run's random choices (transitions, pan and zoom); fixed per
    // window so that a replay and a seek show the same slideshow.
    void SetSeed(unsigned seed) { m_seed = seed; }
    unsigned GetSeed() const { return m_seed; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void startMusic(long long frame);
    LRESULT OnProgress(WPARAM frame, LPARAM total);
    LRESULT OnPlaybackDone();
    QWidget* notifyTarget() const;

    BOOL m_discMenuMode;
    BOOL m_playFromStart = TRUE;
    CDVDAlbumImage* m_album = nullptr;
    int m_lastSlide = 0;
    unsigned m_seed;
    QPointer<CVideoFrameStatic> m_frame;
    QPointer<QWidget> m_notifyTarget;
    CAlbumMusicPlayer* m_music = nullptr;
    slideshow::CSlideshowPreview m_run;
    std::function<std::unique_ptr<audio::PcmOutput>()> m_outputFactory;
    std::function<qint64()> m_clock;
};
