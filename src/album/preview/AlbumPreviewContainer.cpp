#include "album/preview/AlbumPreviewContainer.h"

#include "app/core/WindowRegistry.h"
#include "app/lang/Translator.h"
#include "ui/ControlIds.h"

AlbumPreviewContainer::AlbumPreviewContainer(QWidget* parent)
    : CMessageReceiver<QWidget>(parent)
{
    setObjectName(QStringLiteral("AlbumPreviewContainer"));
    qfu::setControlId(this, IDD);
}

BOOL AlbumPreviewContainer::OnInitDialog()
{
    TranslateDialog(this, IDD);
    GetWindowRegistry()->m_pPreviewContainer = this;
    return TRUE;
}
