#include "album/pages/AlbumPage.h"

#include "app/lang/Translator.h"
#include "platform/ui/ControlIds.h"

CAlbumPage::CAlbumPage(int dialogId, const QString& className, QWidget* parent)
    : CMessageReceiver<QWidget>(parent)
    , m_dialogId(dialogId)
{
    setObjectName(className);
    qfu::setControlId(this, dialogId);
}

BOOL CAlbumPage::OnInitDialog()
{
    TranslateDialog(this, UINT(m_dialogId));
    return TRUE;
}
