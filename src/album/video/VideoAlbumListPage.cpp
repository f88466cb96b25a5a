#include "album/video/VideoAlbumListPage.h"

CVideoAlbumListPage::CVideoAlbumListPage(QWidget* parent)
    : CAlbumPage(IDD, QStringLiteral("CVideoAlbumListPage"), parent)
{
}
