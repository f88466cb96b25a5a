#include "album/timeline/TimelineCtrl.h"

#include "album/timeline/TimelineItems.h"
#include "album/timeline/TimelineTracks.h"
#include "app/lang/LangText.h"
#include "app/skin/SkinMinor.h"
#include "controls/DrawHelpers.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/PromptService.h"
#include "render/transitions/TransitionCatalogue.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

struct Strip {
    const char* file;
    int cellWidth;
    int cells;
};

constexpr Strip kPhotoStrip{"images/timeline-photo-item.bmp", 100, 4};
constexpr Strip kTransitionStrip{"images/timeline-transition-item.bmp", 50, 4};
constexpr Strip kMusicStrip{"images/timeline-music-item.bmp", 9, 6};
constexpr Strip kTitleStrip{"images/timeline-album-title.bmp", 70, 4};
constexpr Strip kCreditStrip{"images/timeline-album-credit.bmp", 70, 4};

// The cells of a strip, black being transparent; empty when the file is missing.
QList<QImage> loadStrip(const Strip& strip)
{
    QList<QImage> cells;
    QImage image;
    if (!LoadBitmapFromExeFolder(strip.file, &image))
        return cells;
    for (int i = 0; i < strip.cells; ++i) {
        QImage cell = CutBitmapFromStrip(image, strip.cellWidth, i);
        if (cell.isNull())
            break;
        QImage masked = cell.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < masked.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
            for (int x = 0; x < masked.width(); ++x)
                if ((line[x] & 0xFFFFFF) == 0)
                    line[x] = 0;
        }
        cells.append(masked);
    }
    return cells;
}

constexpr int kTimerLeft = 1;
constexpr int kTimerRight = 2;

} // namespace

CTimelineCtrl::CTimelineCtrl(QWidget* parent, IAlbumEditorCore* site)
    : CMessageReceiver<QWidget>(parent)
    , m_site(site)
    , m_preview(std::make_unique<audio::CMusicPreviewPlayer>())
{
    qfu::setControlId(this, kControlId);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_scrollBar = new QScrollBar(Qt::Horizontal, this);
    m_scrollBar->setSingleStep(kPhotoWidth);
    m_scrollBar->setPageStep(kPhotoWidth);
    // The bar's page (its thumb) is one photo, but a click into the trough
    // moves five photos: the slider has one page step for both, so the page
    // actions are widened here before the bar applies them.
    connect(m_scrollBar, &QAbstractSlider::actionTriggered, this, [this](int action) {
        if (action == QAbstractSlider::SliderPageStepAdd)
            m_scrollBar->setSliderPosition(m_scrollBar->value() + kPage);
        else if (action == QAbstractSlider::SliderPageStepSub)
            m_scrollBar->setSliderPosition(m_scrollBar->value() - kPage);
    });
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int v) {
        m_scrollPos = v;
        update();
    });
    m_scrollLeft.setInterval(200);
    m_scrollRight.setInterval(200);
    connect(&m_scrollLeft, &QTimer::timeout, this, [this] { OnAutoScroll(-1); });
    connect(&m_scrollRight, &QTimer::timeout, this, [this] { OnAutoScroll(1); });

    MapMessage(WM_TIMELINE_REBUILD, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        m_rebuildPending = true;
        update();
        return 0;
    });
    MapMessage(WM_TIMELINE_MUSIC_CHANGED, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        ReloadMusic();
        return 0;
    });
    MapMessage(WM_TIMELINE_SELECT_MUSIC, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
        if (m_musicTrack)
            m_musicTrack->SelectItemAt(int(w));
        update();
        return 0;
    });
    MapMessage(WM_TIMELINE_LOOP_MUSIC, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
        if (m_musicTrack)
            m_musicTrack->SetLoop(w != 0);
        return 0;
    });
    MapMessage(WM_TIMELINE_SCROLL_TO_CURRENT, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        ScrollToImage(Album());
        return 1;
    });
}

CTimelineCtrl::~CTimelineCtrl()
{
    m_preview->Stop();
    for (CTimelineTrack* t : m_tracks)
        delete t;
}

BOOL CTimelineCtrl::Init(const QList<QImage>& icons)
{
    if (m_photoTrack)
        return TRUE;
    m_photoTrack = new CTLPhotoTrack(this);
    m_musicTrack = new CMusicTrack(this);
    m_tracks.push_back(m_photoTrack);
    m_tracks.push_back(m_musicTrack);
    m_photoTrack->bandTop = 0;
    m_photoTrack->bandHeight = 100;
    m_musicTrack->bandTop = 100;
    m_musicTrack->bandHeight = 25;
    m_hit = {};
    m_clipDragging = m_clipDragArmed = false;
    m_draggedClip = nullptr;
    transitionIcons = icons;
    LoadPictures();
    UpdateScrollBar();
    return TRUE;
}

void CTimelineCtrl::LoadPictures()
{
    photoImages = loadStrip(kPhotoStrip);
    transitionImages = loadStrip(kTransitionStrip);
    musicImages = loadStrip(kMusicStrip);
    titleImages = loadStrip(kTitleStrip);
    creditImages = loadStrip(kCreditStrip);
    if (CSkinMinor* ui = GetUiResources())
        annotationMark = ui->m_miscBitmaps.m_list5.GetImage(0);
}

CDVDAlbumImage* CTimelineCtrl::Album() const
{
    return m_albumSource ? m_albumSource() : nullptr;
}

QRect CTimelineCtrl::ClientRect() const
{
    return QRect(0, 0, width(), std::max(0, height() - m_scrollBar->sizeHint().height()));
}

bool CTimelineCtrl::IsAutoScrolling(int direction) const
{
    return direction < 0 ? m_scrollLeft.isActive() : m_scrollRight.isActive();
}

// --- building --------------------------------------------------------------------------

void CTimelineCtrl::AfterPhotoItemAdded()
{
    m_totalWidth = m_photoTrack->totalWidth;
    update();
    UpdateScrollBar();
}

void CTimelineCtrl::AddTitleItem(int seconds)
{
    m_photoTrack->AddItem(new CTLTitleItem(this, seconds), 0);
    AfterPhotoItemAdded();
}

void CTimelineCtrl::AddTransitionItem(CDVDImage* picture)
{
    m_photoTrack->AddItem(new CTLTransitionItem(picture, this), 0);
    AfterPhotoItemAdded();
}

void CTimelineCtrl::AddPhotoItem(CDVDImage* picture)
{
    auto* item = new CTLPhotoItem(picture, this);
    m_photoTrack->AddItem(item, 0);
    if (picture && picture->Get_pAlbum() && picture->Get_pAlbum()->Get_pCurrentImage() == picture)
        item->Select(TRUE);
    AfterPhotoItemAdded();
}

void CTimelineCtrl::AddCreditItem(int seconds)
{
    m_photoTrack->AddItem(new CTLCreditItem(this, seconds), 0);
    AfterPhotoItemAdded();
}

void CTimelineCtrl::AddMusicItem(_AUDIO_SOURCE* source)
{
    m_musicTrack->AddItem(new CTLMusicItem(source, this), 0);
    update();
    UpdateScrollBar();
}

void CTimelineCtrl::Rebuild()
{
    if (!m_photoTrack)
        return;
    for (CTimelineTrack* t : m_tracks)
        t->RemoveAllItems();
    m_hit.track = nullptr;
    m_hit.item = nullptr;
    m_draggedClip = nullptr;
    m_scrollPos = 0;
    m_totalWidth = 0;
    CDVDAlbumImage* album = Album();
    if (!album)
        return;
    if (album->Get_nTitleDuration() > 0)
        AddTitleItem(album->Get_nTitleDuration());
    for (int i = 0; i < album->GetDVDImageCount(); ++i) {
        AddTransitionItem(album->GetDVDImage(i));
        AddPhotoItem(album->GetDVDImage(i));
    }
    if (album->Get_nCreditDuration() > 0)
        AddCreditItem(album->Get_nCreditDuration());
    UpdateScrollBar();
    SetScrollPos(0);
    if (m_photoTrack->ItemCount() > 0)
        PostMessage(this, WM_TIMELINE_MUSIC_CHANGED);
}

void CTimelineCtrl::ReloadMusic()
{
    if (!m_musicTrack)
        return;
    if (m_hit.track == m_musicTrack)
        m_hit.item = nullptr;
    m_draggedClip = nullptr;
    m_musicTrack->RemoveAllItems();
    if (CDVDAlbumImage* album = Album())
        for (int i = 0; i < album->GetBackgroundMusicCount(); ++i)
            AddMusicItem(album->GetBackgroundMusic(i));
    update();
}

// --- scrolling ------------------------------------------------------------------------

void CTimelineCtrl::UpdateScrollBar()
{
    const int a = m_totalWidth - ClientRect().width();
    const QSignalBlocker block(m_scrollBar);
    if (a > 0) {
        m_scrollBar->setRange(0, a);
        m_scrollBar->setEnabled(true);
    } else {
        m_scrollBar->setRange(0, 0);
        m_scrollBar->setEnabled(false);
    }
    m_scrollPos = m_scrollBar->value();
    m_scrollBar->show();
}

void CTimelineCtrl::SetScrollPos(int p)
{
    m_scrollBar->setValue(p);
    m_scrollPos = m_scrollBar->value();
    update();
}

void CTimelineCtrl::OnAutoScroll(int direction)
{
    SetScrollPos(m_scrollPos + direction * kAutoScrollStep);
}

void CTimelineCtrl::wheelEvent(QWheelEvent* e)
{
    const int p = std::max(0, m_scrollPos - e->angleDelta().y());
    SetScrollPos(p);
    e->accept();
}

void CTimelineCtrl::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int h = m_scrollBar->sizeHint().height();
    m_scrollBar->setGeometry(0, height() - h, width(), h);
    UpdateScrollBar();
}

void CTimelineCtrl::ScrollToImage(CDVDAlbumImage* album)
{
    if (!album || !album->Get_pCurrentImage() || !m_photoTrack)
        return;
    if (m_totalWidth - ClientRect().width() <= 0)
        return;
    auto* photo = dynamic_cast<CTLPhotoItem*>(m_photoTrack->SelectItemForImage(album->Get_pCurrentImage()));
    if (!photo)
        return;
    SetScrollPos((kPhotoWidth + kTransitionWidth) * (photo->number + 1) - ClientRect().width() / 2);
}

void CTimelineCtrl::SelectNextPicture(CDVDAlbumImage* album)
{
    if (!album || !album->Get_pCurrentImage())
        return;
    const int i = album->IndexOf(album->Get_pCurrentImage());
    if (i < 0 || i + 1 >= album->GetDVDImageCount())
        return;
    album->Set_pCurrentImage(album->GetDVDImage(i + 1));
    album->Set_bFirstTransActive(TRUE);
    ScrollToImage(album);
    // The selection follows even when everything fits (no scrolling).
    if (m_photoTrack)
        m_photoTrack->SelectItemForImage(album->Get_pCurrentImage());
    update();
}

// --- transitions -------------------------------------------------------------------------

void CTimelineCtrl::ApplyTransitionToItem(CTimelineItem* item, int n, BOOL preview)
{
    const QList<TransitionEntry*>& list = GetTransitionList();
    if (!m_photoTrack || n < 0 || n >= list.size())
        return;
    m_photoTrack->SetItemTransition(item, n, list[n]->name, preview);
}

void CTimelineCtrl::ApplyTransitionToSelection(int n, BOOL preview)
{
    CTimelineItem* item = m_photoTrack ? m_photoTrack->GetSelectedItem() : nullptr;
    if (!dynamic_cast<CTLPhotoItem*>(item) && !dynamic_cast<CTLTransitionItem*>(item)) {
        AfxMessageBox(LookupDictionary(QStringLiteral("No photo or transition selected in the timeline!")), MB_OK);
        return;
    }
    ApplyTransitionToItem(item, n, preview);
    update();
}

void CTimelineCtrl::ApplyTransitionToAll(int n)
{
    const QList<TransitionEntry*>& list = GetTransitionList();
    if (!m_photoTrack || n < 0 || n >= list.size())
        return;
    m_photoTrack->SetAllTransitions(n, list[n]->name);
    update();
}

// --- hit testing and painting ----------------------------------------------------------------

BOOL CTimelineCtrl::HitTest(TLHITTESTINFO* info)
{
    info->track = nullptr;
    info->item = nullptr;
    if (!ClientRect().contains(info->pt))
        return FALSE;
    BOOL found = FALSE;
    for (CTimelineTrack* t : m_tracks) {
        if (info->pt.y() >= t->bandTop && info->pt.y() < t->bandTop + t->bandHeight) {
            info->track = t;
            info->item = t->HitTest(info->pt);
            found = TRUE;
        }
    }
    return found;
}

void CTimelineCtrl::paintEvent(QPaintEvent* e)
{
    QPainter screen(this);
    const QRect clip = e->rect();
    CBufferedDC buffered(&screen, clip);
    QPainter& dc = buffered.dc();
    dc.fillRect(clip, palette().color(QPalette::Base));
    if (m_rebuildPending) {
        m_rebuildPending = false;
        Rebuild();
        PostMessage(this, WM_TIMELINE_SCROLL_TO_CURRENT);
    }
    dc.setClipRect(ClientRect());
    for (CTimelineTrack* t : m_tracks)
        t->Draw(dc);
}

// --- mouse ---------------------------------------------------------------------------------------

void CTimelineCtrl::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    m_hit.pt = pt;
    if (!HitTest(&m_hit)) {
        if (m_clipDragging)
            setCursor(Qt::ForbiddenCursor);
        return;
    }
    if (!m_clipDragging && m_clipDragArmed && m_hit.track == m_musicTrack && m_hit.item) {
        m_clipDragging = true;
        m_draggedClip = m_hit.item;
        grabMouse();
    }
    if (m_clipDragging) {
        if (pt.x() <= kAutoScrollZone) {
            m_scrollRight.stop();
            if (!m_scrollLeft.isActive())
                m_scrollLeft.start();
        } else if (pt.x() >= ClientRect().width() - kAutoScrollZone) {
            m_scrollLeft.stop();
            if (!m_scrollRight.isActive())
                m_scrollRight.start();
        } else {
            m_scrollLeft.stop();
            m_scrollRight.stop();
        }
        const bool overShow = m_hit.track == m_photoTrack && m_hit.item;
        setCursor(overShow ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
    } else {
        setCursor(Qt::ArrowCursor);
    }
    update();
}

void CTimelineCtrl::mousePressEvent(QMouseEvent* e)
{
    setFocus(Qt::MouseFocusReason);
    if (e->button() != Qt::LeftButton)
        return;
    // The hit of the last move; a press without a move before it tests here.
    if (m_hit.pt != e->position().toPoint()) {
        m_hit.pt = e->position().toPoint();
        HitTest(&m_hit);
    }
    if (m_hit.track && m_hit.item) {
        CTimelineItem* item = m_hit.item;
        m_hit.track->SelectItem(item);
        item->Click(e->position().toPoint());
        m_clipDragArmed = dynamic_cast<CTLMusicItem*>(item) != nullptr;
        update();
    }
}

void CTimelineCtrl::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    m_hit.pt = e->position().toPoint();
    if (HitTest(&m_hit) && m_clipDragging && m_hit.track == m_photoTrack && m_hit.item && m_draggedClip) {
        if (m_musicTrack->MoveClipToPosition(m_draggedClip, m_hit.item)) {
            update();
            PostMessage(NotifyWindow(), WM_TIMELINE_MUSIC_CHANGED, kFromTimeline);
        }
    }
    EndClipDrag();
}

void CTimelineCtrl::EndClipDrag()
{
    if (m_clipDragging) {
        m_clipDragging = false;
        m_draggedClip = nullptr;
        m_scrollLeft.stop();
        m_scrollRight.stop();
        setCursor(Qt::ArrowCursor);
        releaseMouse();
    }
    m_clipDragArmed = false;
}

void CTimelineCtrl::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    m_hit.pt = e->position().toPoint();
    if (!HitTest(&m_hit) || !m_hit.item)
        return;
    if (dynamic_cast<CTLPhotoItem*>(m_hit.item) || dynamic_cast<CTLTransitionItem*>(m_hit.item)) {
        m_hit.item->DoubleClick();
        update();
    } else if (dynamic_cast<CTLMusicItem*>(m_hit.item)) {
        PostMessage(NotifyWindow(), WM_TIMELINE_EDIT_MUSIC);
    }
}

// --- music preview -----------------------------------------------------------------------

audio::PreviewInput CTimelineCtrl::PreviewInputFor(BOOL loop, BOOL fade) const
{
    audio::PreviewInput in;
    in.loop = loop;
    in.fade = fade;
    if (!m_photoTrack)
        return in;
    in.showMs = m_photoTrack->GetTotalDuration();
    for (const _AUDIO_SOURCE* s : m_musicTrack->GetAudioSourceList())
        in.clips.append({s->strPathName, s->nStart, s->nEnd, s->nTimeInTrack});
    int t = 0;
    for (CTimelineItem* item : m_photoTrack->Items()) {
        const int d = item->GetDuration();
        if (auto* photo = dynamic_cast<CTLPhotoItem*>(item))
            if (const _AUDIO_SOURCE* a = photo->picture ? photo->picture->Get_pAnnotation() : nullptr)
                in.annotations.append({a->strPathName, a->nStart, a->nLength, t, d});
        t += d;
    }
    return in;
}

void CTimelineCtrl::PreviewMusic(TLMUSICPREVIEW request)
{
    if (request.stop) {
        m_preview->Stop();
        return;
    }
    if (m_preview->IsPlaying()) {
        AfxMessageBox(LookupDictionary(QStringLiteral("Already playing, please play again later!")), MB_OK);
        return;
    }
    if (CTimelineItem* selected = m_photoTrack ? m_photoTrack->GetSelectedItem() : nullptr)
        m_photoTrack->GetItemStartTime(selected, &request.startMs);
    const audio::PreviewInput in = PreviewInputFor(request.loop, request.fade);
    m_preview->Start(audio::BuildPreviewSchedule(in), request.startMs, in.showMs, CPostTarget(request.owner));
}
