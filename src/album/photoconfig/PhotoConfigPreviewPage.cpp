#include "album/photoconfig/PhotoConfigPreviewPage.h"

#include "album/preview/AlbumPreviewDlg.h"
#include "album/preview/PreviewLayout.h"

#include <QResizeEvent>

CPhotoConfigPreviewPage::CPhotoConfigPreviewPage(AlbumPreviewDlg* preview, QWidget* parent)
    : QWidget(parent), m_preview(preview)
{
    m_preview->setParent(this);
}

void CPhotoConfigPreviewPage::SetWide(bool wide)
{
    m_wide = wide;
    place();
}

void CPhotoConfigPreviewPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void CPhotoConfigPreviewPage::place()
{
    m_preview->setGeometry(PreviewBox(size(), m_wide, kFillAreaPreviewRule));
}
