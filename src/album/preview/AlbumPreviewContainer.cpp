#include "album/preview/AlbumPreviewContainer.h"

#include "app/core/WindowRegistry.h"

AlbumPreviewContainer::AlbumPreviewContainer(QWidget* parent)
    : CAlbumPage(IDD, QStringLiteral("AlbumPreviewContainer"), parent)
{
}

BOOL AlbumPreviewContainer::OnInitDialog()
{
    CAlbumPage::OnInitDialog();
    GetWindowRegistry()->m_pPreviewContainer = this;
    return TRUE;
}
