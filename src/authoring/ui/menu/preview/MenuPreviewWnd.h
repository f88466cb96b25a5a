#pragma once
// The preview window in disc-menu mode (dialog 145 of the menu view): plays
// the disc menu as a DVD player would - the current page with its motion and
// music, a highlighted button moved with previous/next and activated, the
// mouse hovering and clicking on album titles, thumbnails and page buttons -
// and plays the album chosen: a photo album's slideshow with its music here,
// a video album by asking the parent (WM_PREVIEW_PLAY_MOVIE_ALBUM).
//
// Pictures are drawn on a render thread of its own (20 a second for the
// menu, the album's frame rate for a slideshow) from copies of what it
// shows; music plays through the music player. Every stop joins the thread.
//
// Messages to the parent: WM_PREVIEW_PROGRESS (wParam the position in 20ths
// of a second), WM_PREVIEW_PLAY_STATE (0 when an album starts),
// WM_PREVIEW_STOPPED, WM_PREVIEW_PLAY_MOVIE_ALBUM (wParam the album index),
// WM_PREVIEW_NAVIGATE 6000 when an album has played to its end and 8 when
// the window is hidden.

#include "controls/display/FrameDisplay.h"
#include "platform/messages/Messages.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class IViewSite;
class IMusicPlayer;
namespace discmenu {
class MenuPage;
}
namespace slideshow {
class PreviewFrames;
}

class CMenuPreviewWnd : public CMessageReceiver<CFrameDisplay> {
    Q_OBJECT
public:
    // discMenuMode 1: the menu operations work (0: they do nothing).
    // site: the menu view's (the status text while the menu is parsed).
    CMenuPreviewWnd(int discMenuMode, IViewSite& site, QWidget* parent = nullptr);
    ~CMenuPreviewWnd() override;

    void PlayMenu();
    // Shows the current menu page as a still (what the preview shows while
    // nothing plays); nothing while something plays.
    void ShowCurrentPage();
    void PlayAlbum(int index);
    void StopPlayback();
    void SelectNextMenuButton();
    void SelectPrevMenuButton();
    void ActivateMenuButton();
    void PlayMenuOrActivateButton();
    BOOL IsMenuPlaying() const { return m_menuDone.load() ? FALSE : TRUE; }
    // An album's slideshow is playing.
    BOOL IsAlbumPlaying() const { return m_albumPlaying.load() ? TRUE : FALSE; }
    BOOL IsMenuShown() const { return m_menuShown ? TRUE : FALSE; }

    // The highlighted button: 0 to n - 1 the album buttons, n previous page,
    // n + 1 next page (n the page's album buttons).
    int m_nSelectedButton = 0;

    // How fast the pictures go (tests play faster; 1 is real time).
    void SetSpeed(double speed) { m_speed = speed > 0 ? speed : 1.0; }

protected:
    void PaintOverlay(QPainter& painter) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    IViewSite& m_site;
    struct Hit {
        int album = -1;  // an album text or thumbnail
        int button = -1; // a page button's id
    };
    Hit hitTest(const QPoint& p) const;
    void changePage(int delta);
    void onMenuPlaybackDone();
    void onPageVisible(WPARAM shown);
    void runMenu(std::shared_ptr<const discmenu::MenuPage> page, double seconds, bool musicWasDone);
    void runSlideshow(std::shared_ptr<slideshow::PreviewFrames> frames);
    void waitTick(std::chrono::steady_clock::time_point until);
    void startThread(std::function<void()> body);
    void joinThread();

    int m_mode;
    bool m_menuShown = false;
    double m_speed = 1.0;
    std::shared_ptr<const discmenu::MenuPage> m_page; // what the menu shows (UI thread)
    std::unique_ptr<IMusicPlayer> m_player;
    CPostTarget m_self;
    CPostTarget m_parent;

    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::atomic<bool> m_menuDone{true};
    std::atomic<bool> m_musicDone{true};
    std::atomic<bool> m_albumPlaying{false};
};
