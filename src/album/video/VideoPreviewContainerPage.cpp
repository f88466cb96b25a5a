#include "album/video/VideoPreviewContainerPage.h"

#include "album/preview/PreviewLayout.h"
#include "album/video/VideoPreviewPage.h"
#include "app/core/Globals.h"
#include "app/core/SystemChecks.h"
#include "app/skin/Skin.h"
#include "app/skin/SkinMinor.h"
#include "controls/buttonbar/CoolButtonBar.h"
#include "datamodel/DVDAlbumMovie.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"

#include <QPainter>

namespace {

CCoolButtonBar* playBar()
{
    CSkinMinor* s = GetUiResources();
    return s ? s->m_barVideoPreviewPlayBegin : nullptr;
}

CCoolButtonBar* stopBar()
{
    CSkinMinor* s = GetUiResources();
    return s ? s->m_barVideoPreviewStop : nullptr;
}

} // namespace

CVideoPreviewContainerPage::CVideoPreviewContainerPage(CDVDProject& project, QWidget* parent)
    : CAlbumPage(IDD, QStringLiteral("CVideoPreviewContainerPage"), parent)
    , m_project(project)
{
    MapMessage(WM_PREVIEW_PLAY_BEGIN_BAR, [this](WPARAM b, LPARAM, const QVariant&) {
        if (b == 0)
            Play();
        return LRESULT(1);
    });
    auto stop = [this](WPARAM, LPARAM, const QVariant&) {
        Stop();
        return LRESULT(1);
    };
    MapMessage(WM_PREVIEW_STOP_BAR, stop);
    MapMessage(WM_BEFORE_PROJECT_OPEN, stop);
    MapMessage(WM_VIDEO_PREVIEW_STATE, [this](WPARAM w, LPARAM, const QVariant&) {
        SetState(int(w));
        return LRESULT(1);
    });
    MapMessage(WM_VIDEO_PREVIEW_STOPPED, [this](WPARAM, LPARAM, const QVariant&) {
        repaint();
        return LRESULT(1);
    });
    MapMessage(WM_VIDEO_PREVIEW_ENDED, [](WPARAM, LPARAM, const QVariant&) { return LRESULT(1); });
    MapMessage(WM_DISPLAY_OPTIONS_CHANGED, [this](WPARAM, LPARAM, const QVariant&) {
        PlaceVideo();
        return LRESULT(1);
    });
}

CVideoPreviewContainerPage::~CVideoPreviewContainerPage()
{
    if (CCoolButtonBar* b = playBar(); b && m_playHost && b->GetWnd() == m_playHost)
        b->UnsubclassWindow();
    if (CCoolButtonBar* b = stopBar(); b && m_stopHost && b->GetWnd() == m_stopHost)
        b->UnsubclassWindow();
}

BOOL CVideoPreviewContainerPage::OnInitDialog()
{
    CAlbumPage::OnInitDialog();
    m_playHost = new QWidget(this);
    qfu::setControlId(m_playHost, kPlayBarId);
    m_stopHost = new QWidget(this);
    qfu::setControlId(m_stopHost, kStopBarId);
    if (CCoolButtonBar* b = playBar()) {
        b->SubclassWindow(m_playHost);
        b->SetNotifyMessage(this, WM_PREVIEW_PLAY_BEGIN_BAR);
        m_playHost->resize(b->GetSize());
    }
    if (CCoolButtonBar* b = stopBar()) {
        b->SubclassWindow(m_stopHost);
        b->SetNotifyMessage(this, WM_PREVIEW_STOP_BAR);
        m_stopHost->resize(b->GetSize());
    }
    m_preview = new CVideoPreviewPage(FALSE, this);
    m_preview->show();
    SetState(2);
    m_initialised = true;
    PlaceVideo();
    return TRUE;
}

bool CVideoPreviewContainerPage::IsPlayEnabled() const
{
    CCoolButtonBar* b = playBar();
    return b && b->GetWnd() == m_playHost && b->IsButtonEnabled(0);
}

void CVideoPreviewContainerPage::Play()
{
    if (m_preview && m_album && CheckDirectXInstalled())
        m_preview->Play(m_album);
}

void CVideoPreviewContainerPage::Stop()
{
    if (m_preview)
        m_preview->StopPlayback();
}

void CVideoPreviewContainerPage::SetState(int state)
{
    CCoolButtonBar* play = playBar();
    CCoolButtonBar* stop = stopBar();
    const bool playing = state == 1;
    if (play && play->GetWnd() == m_playHost) {
        if (playing)
            play->DisableAllButtons(TRUE);
        else
            play->EnableAllButtons(TRUE);
    }
    if (stop && stop->GetWnd() == m_stopHost) {
        if (playing)
            stop->EnableAllButtons(TRUE);
        else
            stop->DisableAllButtons(TRUE);
    }
}

void CVideoPreviewContainerPage::resizeEvent(QResizeEvent* event)
{
    CAlbumPage::resizeEvent(event);
    PlaceVideo();
}

void CVideoPreviewContainerPage::hideEvent(QHideEvent* event)
{
    CAlbumPage::hideEvent(event);
    Stop();
}

void CVideoPreviewContainerPage::PlaceVideo()
{
    if (!m_initialised || !m_preview)
        return;
    const QRect box = PreviewBox(size(), IsWideProject(&m_project));
    m_preview->setGeometry(box);
    const int x = box.right() + 1 + 40;
    const int y = (height() - 160) / 2;
    m_playHost->move(x, y);
    m_stopHost->move(x, y + 112);
}

void CVideoPreviewContainerPage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const COLORREF c = GetSkinColor(2);
    p.fillRect(rect(), QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
}
