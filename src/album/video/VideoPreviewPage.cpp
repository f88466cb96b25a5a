#include "album/video/VideoPreviewPage.h"

#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/lang/Translator.h"
#include "controls/video/VideoFrameStatic.h"
#include "datamodel/DVDAlbumMovie.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"
#include "mediaplatform/video/ClipPlayer.h"

#include <QResizeEvent>

CVideoPreviewPage::CVideoPreviewPage(BOOL noHint, QWidget* parent)
    : CMessageReceiver<QWidget>(parent)
    , m_noHint(noHint)
{
    setObjectName(QStringLiteral("CVideoPreviewPage"));
    qfu::setControlId(this, IDD);
    m_frame = new CVideoFrameStatic(this);
    m_frame->SetNoHint(noHint);
    m_frame->SetHint(LoadLangString(IDS_PRESS_PLAY));
    m_player = new video::CClipPlayer(this);
    CVideoFrameStatic* sink = m_frame;
    m_player->SetOnFrame([sink](const QImage& image) { sink->SetFrame(image); });
    m_player->SetOnEnded([this] {
        m_frame->SetNoHint(m_noHint);
        if (QWidget* parent = parentWidget()) {
            // Played out, or failed: either way stopped, Play pressable again.
            PostMessage(parent, WM_VIDEO_PREVIEW_STATE, 2);
            PostMessage(parent, WM_VIDEO_PREVIEW_ENDED);
        }
        update();
    });
    MapMessage(WM_PAGE_VISIBLE, [this](WPARAM w, LPARAM, const QVariant&) {
        if (!w)
            StopPlayback();
        return LRESULT(0);
    });
    MapMessage(WM_LANGUAGE_CHANGED, [this](WPARAM, LPARAM, const QVariant&) {
        m_frame->SetHint(LoadLangString(IDS_PRESS_PLAY));
        return LRESULT(1);
    });
    TranslateDialog(this, IDD);
    if (QWidget* parent = parentWidget())
        PostMessage(parent, WM_VIDEO_PREVIEW_STATE, 2);
}

CVideoPreviewPage::~CVideoPreviewPage()
{
    m_player->Stop();
}

void CVideoPreviewPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_frame->setGeometry(rect());
}

BOOL CVideoPreviewPage::IsPlaying() const
{
    return m_player->IsPlaying() ? TRUE : FALSE;
}

void CVideoPreviewPage::Play(CDVDAlbumBase* album)
{
    m_album = dynamic_cast<CDVDAlbumMovie*>(album);
    if (!m_album || m_album->Get_nVideoItemCount() == 0 || m_player->IsPlaying())
        return;
    QList<video::Clip> clips;
    for (int i = 0; i < m_album->Get_nVideoItemCount(); ++i)
        if (const _DV_LIST_ITEM_DATA* c = m_album->Get_pVideoItemData(i))
            clips.append({c->strPathName, c->timing.nInPoint, c->timing.nOutPoint});
    m_frame->ClearFrame();
    m_frame->SetNoHint(TRUE); // black, not the hint, until the first frame
    if (m_player->Play(clips))
        if (QWidget* parent = parentWidget())
            PostMessage(parent, WM_VIDEO_PREVIEW_STATE, 1);
}

void CVideoPreviewPage::StopPlayback()
{
    m_player->Stop();
    m_frame->ClearFrame();
    m_frame->SetNoHint(m_noHint);
    if (QWidget* parent = parentWidget()) {
        PostMessage(parent, WM_VIDEO_PREVIEW_STOPPED);
        PostMessage(parent, WM_VIDEO_PREVIEW_STATE, 2);
    }
}
