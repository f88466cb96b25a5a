#include "album/video/VideoPreviewContainerPage.h"

#include "app/lang/Translator.h"
#include "ui/ControlIds.h"

CVideoPreviewContainerPage::CVideoPreviewContainerPage(QWidget* parent)
    : CMessageReceiver<QWidget>(parent)
{
    setObjectName(QStringLiteral("CVideoPreviewContainerPage"));
    qfu::setControlId(this, IDD);
}

BOOL CVideoPreviewContainerPage::OnInitDialog()
{
    TranslateDialog(this, IDD);
    return TRUE;
}
