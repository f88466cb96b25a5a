#include "album/video/VideoPreviewContainerPage.h"

CVideoPreviewContainerPage::CVideoPreviewContainerPage(QWidget* parent)
    : CAlbumPage(IDD, QStringLiteral("CVideoPreviewContainerPage"), parent)
{
}
