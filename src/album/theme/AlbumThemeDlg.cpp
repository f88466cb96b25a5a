#include "album/theme/AlbumThemeDlg.h"

#include "app/lang/Translator.h"
#include "ui/ControlIds.h"

CAlbumThemeDlg::CAlbumThemeDlg(QWidget* parent)
    : CMessageReceiver<QWidget>(parent)
{
    setObjectName(QStringLiteral("CAlbumThemeDlg"));
    qfu::setControlId(this, IDD);
}

BOOL CAlbumThemeDlg::OnInitDialog()
{
    TranslateDialog(this, IDD);
    return TRUE;
}
