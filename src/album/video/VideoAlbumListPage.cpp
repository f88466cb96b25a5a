#include "album/video/VideoAlbumListPage.h"

#include "app/lang/Translator.h"
#include "ui/ControlIds.h"

CVideoAlbumListPage::CVideoAlbumListPage(QWidget* parent)
    : CMessageReceiver<QWidget>(parent)
{
    setObjectName(QStringLiteral("CVideoAlbumListPage"));
    qfu::setControlId(this, IDD);
}

BOOL CVideoAlbumListPage::OnInitDialog()
{
    TranslateDialog(this, IDD);
    return TRUE;
}
