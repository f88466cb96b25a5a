#include "album/preview/AlbumPreviewDlg.h"

#include "album/preview/PreviewLayout.h"
#include "app/lang/LangText.h"
#include "app/lang/Translator.h"
#include "datamodel/DVDAlbumImage.h"
#include "mediaplatform/audio/AlbumMusicPlayer.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"
#include "render/slideshow/SlideshowSetup.h"

#include <QDateTime>

#include <algorithm>
#include <QResizeEvent>

AlbumPreviewDlg::AlbumPreviewDlg(BOOL discMenuMode, QWidget* parent)
    : CMessageReceiver<QWidget>(parent)
    , m_discMenuMode(discMenuMode)
    , m_seed(unsigned(QDateTime::currentMSecsSinceEpoch() & 0x7fffffff) | 1u)
{
    setObjectName(QStringLiteral("AlbumPreviewDlg"));
    qfu::setControlId(this, IDD);
    LogPrintf("AlbumPreviewDlg begin to initalize ...");
    m_frame = new CVideoFrameStatic(this);
    qfu::setControlId(m_frame, kFrameStaticId);
    m_frame->SetNoHint(discMenuMode);
    m_music = new CAlbumMusicPlayer(this);
    m_outputFactory = [] { return audio::makeDeviceOutput(); };
    MapMessage(WM_PREVIEW_PROGRESS, [this](WPARAM w, LPARAM l, const QVariant&) { return OnProgress(w, l); });
    MapMessage(WM_PREVIEW_PLAYBACK_DONE, [this](WPARAM, LPARAM, const QVariant&) { return OnPlaybackDone(); });
    MapMessage(WM_BEFORE_PROJECT_OPEN, [this](WPARAM, LPARAM, const QVariant&) {
        StopPlayback();
        return LRESULT(0);
    });
    MapMessage(WM_PROJECT_CHANGED, [this](WPARAM, LPARAM, const QVariant&) {
        StopPlayback();
        m_album = nullptr;
        m_frame->ClearFrame();
        return LRESULT(1);
    });
    TranslateDialog(this, IDD);
    LogPrintf("AlbumPreviewDlg finish to initalize ...");
}

AlbumPreviewDlg::~AlbumPreviewDlg()
{
    StopPlayback();
}

void AlbumPreviewDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_frame->setGeometry(rect());
}

BOOL AlbumPreviewDlg::PlaySlideshow(CDVDAlbumImage* album)
{
    StopPlayback();
    m_album = album;
    if (!album)
        return TRUE;
    m_frame->ClearFrame();
    slideshow::PreviewParams p;
    p.album = album;
    p.renderSize = PreviewRenderSize(m_frame->size());
    p.photoSize = IsWideProject(album->GetProject()) ? QSize(1024, 576) : QSize(768, 576);
    p.seed = m_seed;
    p.clock = m_clock;
    p.notify = CPostTarget(this);
    CVideoFrameStatic* sink = m_frame;
    p.present = [sink](const QImage& image, long long) { sink->SetFrame(image); };

    // Where the run starts: the beginning, or the current picture (without
    // the title), or - with the credits chosen and no picture - the credits.
    const int fps = slideshow::framesPerSecond(*album);
    const int title = album->Get_nTitleDuration();
    long long startMs = 0;
    if (!m_discMenuMode && !m_playFromStart) {
        const int current = album->IndexOf(album->Get_pCurrentImage());
        if (current > 0) {
            p.startSlide = current;
            startMs = (album->Get_nSlideshowTimePos(current) + title) * 1000LL;
        } else if (current < 0 && album->Get_bCreditSelected()) {
            startMs = (album->Get_nSlideshowLen(-1) + title) * 1000LL;
            p.startFrame = startMs * fps / 1000;
        }
    }
    m_lastSlide = std::max(0, p.startSlide);
    m_run.Start(p);
    startMusic(startMs * fps / 1000);
    return TRUE;
}

void AlbumPreviewDlg::startMusic(long long frame)
{
    m_music->Stop();
    if (!m_album)
        return;
    const int fps = slideshow::framesPerSecond(*m_album);
    const int length = m_album->Get_nTitleDuration() + m_album->Get_nSlideshowLen(-1) + m_album->Get_nCreditDuration();
    m_music->Start(*m_album, int(frame * 1000 / std::max(1, fps)), length, m_outputFactory());
    if (m_run.IsPaused())
        m_music->SetPaused(true);
}

void AlbumPreviewDlg::StopPlayback()
{
    m_music->Stop();
    m_run.Stop();
    if (m_run.CurrentSlide() >= 0)
        m_lastSlide = m_run.CurrentSlide();
}

void AlbumPreviewDlg::SetPaused(bool paused)
{
    if (!m_run.IsRunning())
        return;
    m_run.SetPaused(paused);
    m_music->SetPaused(paused);
}

bool AlbumPreviewDlg::IsPaused() const
{
    return m_run.IsRunning() && m_run.IsPaused();
}

void AlbumPreviewDlg::SeekFrame(long long frame)
{
    if (!m_run.IsRunning())
        return;
    m_run.Seek(frame);
    startMusic(frame);
}

LRESULT AlbumPreviewDlg::OnProgress(WPARAM frame, LPARAM total)
{
    if (m_run.CurrentSlide() >= 0)
        m_lastSlide = m_run.CurrentSlide();
    if (QWidget* target = notifyTarget())
        PostMessage(target, WM_PREVIEW_PROGRESS, frame, total);
    return 1;
}

LRESULT AlbumPreviewDlg::OnPlaybackDone()
{
    m_music->Stop();
    m_run.Stop();
    if (QWidget* target = notifyTarget())
        PostMessage(target, WM_PREVIEW_NAVIGATE, kNavigateAlbumEnded);
    return 1;
}

QWidget* AlbumPreviewDlg::notifyTarget() const
{
    return m_notifyTarget ? m_notifyTarget.data() : parentWidget();
}
