#include "authoring/ui/menu/preview/VideoPreviewPage.h"

#include "authoring/ui/menu/MenuIds.h"
#include "datamodel/DVDAlbumMovie.h"
#include "platform/media/ClipPlayer.h"
#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"
#include "platform/ui/ControlIds.h"

CMenuVideoPreviewPage::CMenuVideoPreviewPage(QWidget* parent) : CFrameDisplay(parent)
{
    setObjectName(QStringLiteral("CMenuVideoPreviewPage"));
    qfu::setControlId(this, IDD_MENU_VIDEO_PAGE);
}

CMenuVideoPreviewPage::~CMenuVideoPreviewPage() = default;

void CMenuVideoPreviewPage::Play(CDVDAlbumBase* album)
{
    auto* clips = dynamic_cast<CDVDAlbumMovie*>(album);
    if (!clips)
        return;
    QList<ClipToPlay> list;
    for (int i = 0; i < clips->Get_nVideoItemCount(); ++i) {
        const _DV_LIST_ITEM_DATA* item = clips->Get_pVideoItemData(i);
        list << ClipToPlay{item->strPathName, item->timing.nInPoint, item->timing.nOutPoint};
    }
    if (!m_player)
        m_player = std::make_unique<CClipPlayer>();
    Clear();
    m_playing.start();
    m_player->Play(
        list,
        [this](const QImage& frame) {
            SetFrame(frame);
            // The remote's clock counts the album's play time, as for a
            // slideshow (it stood at 00:00:00), in twentieths of a second.
            if (parentWidget())
                PostMessage(parentWidget(), WM_PREVIEW_PROGRESS, WPARAM(m_playing.elapsed() * 20 / 1000), 100);
        },
        [this] {
            if (parentWidget())
                PostMessage(parentWidget(), WM_VIDEO_PREVIEW_ENDED, 0, 0);
        });
}

void CMenuVideoPreviewPage::StopPlayback()
{
    if (m_player)
        m_player->Stop();
}

bool CMenuVideoPreviewPage::IsPlaying() const
{
    return m_player && m_player->IsPlaying();
}

QRect CMenuVideoPreviewPage::FrameRect(const QSize& frameSize) const
{
    // The frame display stretches its picture over the whole page, which suits
    // a menu drawn at the TV's shape; a clip of another shape (a 4:3 clip on a
    // 16:9 disc, a portrait one) is fitted inside with bars, as the disc's
    // video album fits it into the picture.
    const QSize fitted = frameSize.scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}
