#include "authoring/ui/menu/preview/MenuPreviewWnd.h"

#include "authoring/ui/menu/MenuDataBusy.h"
#include "authoring/menu/engine/DVDMenu.h"
#include "authoring/menu/engine/MenuMusic.h"
#include "authoring/menu/engine/MenuPainter.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDProject.h"
#include "mediaplatform/audio/AlbumMusicFile.h"
#include "mediaplatform/audio/MusicPlayer.h"
#include "platform/log/Log.h"
#include "platform/media/VideoFrameReader.h"
#include "platform/messages/MessageIds.h"
#include "render/slideshow/SlideshowPreviewFrames.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>

using namespace std::chrono;

namespace {

constexpr int kMenuTicksPerSecond = 20;

} // namespace

CMenuPreviewWnd::CMenuPreviewWnd(int discMenuMode, IViewSite& site, QWidget* parent)
    : CMessageReceiver<CFrameDisplay>(parent), m_site(site), m_mode(discMenuMode)
{
    setObjectName(QStringLiteral("CMenuPreviewWnd"));
    setMouseTracking(true);
    m_self = CPostTarget(this);
    if (parent)
        m_parent = CPostTarget(parent);
    MapMessage(WM_MENU_PLAYBACK_DONE, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        onMenuPlaybackDone();
        return 0;
    });
    MapMessage(WM_PAGE_VISIBLE, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
        onPageVisible(w);
        return 0;
    });
    // The main window tells the menu preview of a new TV aspect; the view
    // lays the TV box out again.
    MapMessage(WM_DISPLAY_OPTIONS_CHANGED, [this](WPARAM w, LPARAM l, const QVariant&) -> LRESULT {
        if (parentWidget())
            PostMessage(parentWidget(), WM_DISPLAY_OPTIONS_CHANGED, w, l);
        return 0;
    });
}

CMenuPreviewWnd::~CMenuPreviewWnd()
{
    StopPlayback();
}

// --- threads ------------------------------------------------------------------------

void CMenuPreviewWnd::startThread(std::function<void()> body)
{
    joinThread();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = false;
    }
    m_thread = std::thread(std::move(body));
}

void CMenuPreviewWnd::joinThread()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void CMenuPreviewWnd::waitTick(steady_clock::time_point until)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wake.wait_until(lock, until, [this] { return m_stop; });
}

// --- the menu -----------------------------------------------------------------------

void CMenuPreviewWnd::PlayMenu()
{
    if (!m_mode)
        return;
    StopPlayback();
    {
        CMenuDataBusy busy(m_site);
        theDVDMenu.SetStatus(0);
        theDVDMenu.ParsePage();
    }
    m_menuShown = true;
    m_page = std::shared_ptr<const discmenu::MenuPage>(theDVDMenu.SnapshotCurrentPage());
    if (!m_page)
        return;
    m_menuDone = false;

    QStringList music = theDVDMenu.GetMusicFiles();
    if (music.isEmpty())
        music << discmenu::SilenceMusicFile();
    if (!m_player)
        m_player = CreateMusicPlayer();
    m_musicDone = false;
    m_player->Play(music, [this] {
        m_musicDone = true;
        m_wake.notify_all();
    });
    const double seconds = qMax(1.0, double(theDVDMenu.GetPageDurationMs()) / 1000.0);
    const bool musicWasDone = m_musicDone.load();
    auto page = m_page;
    startThread([this, page, seconds, musicWasDone] { runMenu(page, seconds, musicWasDone); });
    update();
}

void CMenuPreviewWnd::ShowCurrentPage()
{
    if (!m_menuDone.load() || m_albumPlaying.load())
        return;
    const std::unique_ptr<discmenu::MenuPage> page = theDVDMenu.SnapshotCurrentPage();
    if (page)
        SetFrame(discmenu::RenderMenuPage(*page, page->geometry.renderSize()));
    else
        Clear();
}

void CMenuPreviewWnd::runMenu(std::shared_ptr<const discmenu::MenuPage> page, double seconds, bool musicWasDone)
{
    const QSize size = page->geometry.renderSize();
    // A still page is one picture; a moving one its background under the
    // page's overlay, picture by picture.
    QImage still;
    QImage overlay;
    VideoFrameReader video;
    if (page->IsMotion() && video.Open(page->backgroundVideo, size)) {
        overlay = discmenu::RenderMenuOverlay(*page, size);
    } else {
        still = discmenu::RenderMenuPage(*page, size);
        SetFrame(still);
    }
    const long long ticksPerPass = qMax<long long>(1, (long long)(seconds * kMenuTicksPerSecond));
    const auto tick = duration_cast<steady_clock::duration>(duration<double>(1.0 / kMenuTicksPerSecond / m_speed));
    bool ended = false;
    for (;;) {
        auto next = steady_clock::now();
        for (long long i = 0; i < ticksPerPass; ++i) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_stop) {
                    m_menuDone = true;
                    return;
                }
            }
            if (!overlay.isNull()) {
                QImage frame = video.PictureAt(double(i) / kMenuTicksPerSecond);
                if (!frame.isNull()) {
                    QPainter p(&frame);
                    p.drawImage(0, 0, overlay);
                    p.end();
                    SetFrame(frame);
                }
            }
            if (i % 5 == 0)
                m_parent.Post(WM_PREVIEW_PROGRESS, WPARAM(i), 100);
            if (!musicWasDone && m_musicDone.load()) {
                ended = true;
                break;
            }
            next += tick;
            waitTick(next);
        }
        // Without music the motion plays once; with music it loops as long
        // as the music plays.
        if (ended || musicWasDone || m_musicDone.load())
            break;
    }
    m_menuDone = true;
    m_self.Post(WM_MENU_PLAYBACK_DONE);
}

void CMenuPreviewWnd::onMenuPlaybackDone()
{
    CDVDProject* project = theDVDMenu.GetProject();
    if (project && project->GetOptionsData()->bPlaySlideshowAfterPlayingMenu)
        PlayAlbum(0);
    else
        PlayMenu();
}

void CMenuPreviewWnd::StopPlayback()
{
    theDVDMenu.StopPlaying();
    joinThread();
    if (m_player)
        m_player->Stop();
    m_menuDone = true;
    m_albumPlaying = false;
    if (m_parent.isAlive())
        m_parent.Post(WM_PREVIEW_PROGRESS, 0, 100);
}

// --- albums -------------------------------------------------------------------------

void CMenuPreviewWnd::PlayAlbum(int index)
{
    CDVDProject* project = theDVDMenu.GetProject();
    if (!project || index < 0 || index >= project->GetAlbumCount())
        return;
    if (parentWidget())
        PostMessage(parentWidget(), WM_PREVIEW_PLAY_STATE, 0, 0);
    StopPlayback();
    m_menuShown = false;
    CDVDAlbumBase* album = project->GetAlbum(index);
    auto* photos = dynamic_cast<CDVDAlbumImage*>(album);
    if (!photos) {
        if (parentWidget())
            PostMessage(parentWidget(), WM_PREVIEW_PLAY_MOVIE_ALBUM, WPARAM(index), LPARAM(quintptr(album)));
        return;
    }
    update();
    // The pictures as the disc shows them, at the menu's frame size.
    const QSize size = theDVDMenu.GetRenderSize();
    auto frames = std::make_shared<slideshow::PreviewFrames>(*photos, size);
    const int seconds = int((frames->FrameCount() + frames->FramesPerSecond() - 1) / qMax(1, frames->FramesPerSecond()));
    const QString wav = project->Get_strTempFilePath() + QStringLiteral("preview_album.wav");
    if (!m_player)
        m_player = CreateMusicPlayer();
    if (photos->GetBackgroundMusicCount() > 0 && WriteAlbumMusicWav(*photos, seconds, wav))
        m_player->Play({wav}, [] {});
    m_albumPlaying = true;
    startThread([this, frames] { runSlideshow(frames); });
}

void CMenuPreviewWnd::runSlideshow(std::shared_ptr<slideshow::PreviewFrames> frames)
{
    const long long total = frames->FrameCount();
    const double fps = frames->FramesPerSecond() * m_speed;
    const auto start = steady_clock::now();
    long long shown = -1;
    while (shown + 1 < total) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stop)
                return;
        }
        // The frame of the moment: late frames are skipped, not slowed down.
        const double elapsed = duration<double>(steady_clock::now() - start).count();
        const long long due = qMin(total - 1, qMax(shown + 1, (long long)(elapsed * fps)));
        SetFrame(frames->Draw(due));
        shown = due;
        if (shown % 5 == 0)
            m_parent.Post(WM_PREVIEW_PROGRESS, WPARAM(shown * kMenuTicksPerSecond / qMax(1, frames->FramesPerSecond())), 100);
        waitTick(start + duration_cast<steady_clock::duration>(duration<double>((shown + 1) / fps)));
    }
    m_albumPlaying = false;
    m_parent.Post(WM_PREVIEW_NAVIGATE, 6000, 0);
}

// --- buttons ------------------------------------------------------------------------

namespace {

// The current page's buttons: n album buttons, and its page buttons.
struct PageButtons {
    int n = 0;
    bool previous = false;
    bool next = false;
};

PageButtons currentPageButtons()
{
    int n = 0;
    BOOL previous = FALSE, next = FALSE;
    theDVDMenu.GetCurrentPageData(n, previous, next);
    return {n, previous != FALSE, next != FALSE};
}

} // namespace

void CMenuPreviewWnd::SelectNextMenuButton()
{
    if (!m_mode)
        return;
    const PageButtons b = currentPageButtons();
    const int s = m_nSelectedButton;
    if (s + 1 >= b.n + (b.previous ? 1 : 0) + (b.next ? 1 : 0))
        return;
    if (s < b.n - 1)
        m_nSelectedButton = s + 1;
    else
        m_nSelectedButton = b.previous ? s + 1 : s + 2;
    update();
}

void CMenuPreviewWnd::SelectPrevMenuButton()
{
    if (!m_mode || m_nSelectedButton == 0)
        return;
    const PageButtons b = currentPageButtons();
    const int s = m_nSelectedButton;
    m_nSelectedButton = (s > b.n && !b.previous) ? s - 2 : s - 1;
    update();
}

void CMenuPreviewWnd::ActivateMenuButton()
{
    if (!m_mode)
        return;
    const PageButtons b = currentPageButtons();
    const int s = m_nSelectedButton;
    if (s < b.n)
        PlayAlbum(theDVDMenu.GetMaxAlbumCountPerPage() * theDVDMenu.GetCurrentPage() + s);
    else if (s == b.n && b.previous)
        changePage(-1);
    else if (s == b.n + 1 && b.next)
        changePage(+1);
}

void CMenuPreviewWnd::changePage(int delta)
{
    StopPlayback();
    {
        CMenuDataBusy busy(m_site);
        theDVDMenu.SetCurrentPage(theDVDMenu.GetCurrentPage() + delta);
    }
    m_nSelectedButton = 0;
    PlayMenu();
}

void CMenuPreviewWnd::PlayMenuOrActivateButton()
{
    if (!m_mode)
        return;
    if (IsMenuPlaying()) {
        ActivateMenuButton();
        return;
    }
    if (parentWidget())
        SendMessage(parentWidget(), WM_PREVIEW_STOPPED, 0, 0);
    PlayMenu();
}

// --- the mouse and the highlight -------------------------------------------------------

CMenuPreviewWnd::Hit CMenuPreviewWnd::hitTest(const QPoint& p) const
{
    Hit hit;
    if (!m_page)
        return hit;
    const double sx = double(width()) / 768.0, sy = double(height()) / 576.0;
    for (const CMenuObject* o : m_page->pointers) {
        if (!o)
            continue;
        const QRect r = o->GetRect();
        const QRect c(QPoint(int(r.left() * sx), int(r.top() * sy)), QPoint(int(r.right() * sx), int(r.bottom() * sy)));
        if (!c.contains(p))
            continue;
        if (const auto* t = dynamic_cast<const CMenuAlbumText*>(o)) {
            if (t->GetAlbumIndex() >= 0) {
                hit.album = t->GetAlbumIndex();
                return hit;
            }
        } else if (const auto* th = dynamic_cast<const CMenuThumbnail*>(o)) {
            if (th->GetIndex() >= 0) {
                hit.album = th->GetIndex();
                return hit;
            }
        } else if (const auto* b = dynamic_cast<const CMenuButton*>(o)) {
            hit.button = b->GetButtonID();
            return hit;
        }
    }
    return hit;
}

void CMenuPreviewWnd::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_mode || !m_menuShown)
        return;
    const Hit hit = hitTest(event->position().toPoint());
    const int n = currentPageButtons().n;
    if (hit.album >= 0) {
        setCursor(Qt::PointingHandCursor);
        const int perPage = theDVDMenu.GetMaxAlbumCountPerPage();
        m_nSelectedButton = perPage < 1 ? 0 : hit.album % perPage;
        update();
    } else if (hit.button >= 0) {
        setCursor(Qt::PointingHandCursor);
        m_nSelectedButton = hit.button == CMenuButton::Previous ? n : n + 1;
        update();
    } else {
        unsetCursor();
    }
}

void CMenuPreviewWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_mode || !m_menuShown || event->button() != Qt::LeftButton)
        return;
    const Hit hit = hitTest(event->position().toPoint());
    if (hit.album >= 0)
        PlayAlbum(hit.album);
    else if (hit.button >= 0)
        changePage(hit.button == CMenuButton::Next ? 1 : -1);
}

void CMenuPreviewWnd::PaintOverlay(QPainter& painter)
{
    if (!m_menuShown || !m_page || m_menuDone.load())
        return;
    const std::vector<discmenu::MenuButtonArea> buttons = m_page->Buttons();
    // The selection as a player shows it: index n is the previous-page
    // button, n + 1 the next-page button, whether the page has both or not.
    const int n = m_page->albumCount;
    int b = m_nSelectedButton;
    if (b == n + 1 && !m_page->hasPrevious)
        b = n;
    if (b < 0 || b >= int(buttons.size()))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(m_page->geometry.toOutput(size()));
    discmenu::PaintButtonHighlight(painter, *m_page, buttons[size_t(b)], m_page->highlight.colour, false);
    painter.restore();
}

void CMenuPreviewWnd::onPageVisible(WPARAM shown)
{
    if (shown == 0) {
        if (parentWidget())
            PostMessage(parentWidget(), WM_PREVIEW_NAVIGATE, 8, 0);
        return;
    }
    if (m_menuShown) {
        CMenuDataBusy busy(m_site);
        theDVDMenu.SetStatus(0);
        theDVDMenu.ParseMenu(0);
    }
}
