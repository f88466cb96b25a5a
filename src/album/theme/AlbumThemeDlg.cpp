#include "album/theme/AlbumThemeDlg.h"

CAlbumThemeDlg::CAlbumThemeDlg(QWidget* parent)
    : CAlbumPage(IDD, QStringLiteral("CAlbumThemeDlg"), parent)
{
}
