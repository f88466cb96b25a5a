#include "album/sheets/AlbumSheetBase.h"

#include "platform/ui/ControlIds.h"

CAlbumSheetBase::CAlbumSheetBase(int pageCount, QWidget* parent)
    : CMessageReceiver<QWidget>(parent)
    , m_pageCount(pageCount)
{
}

BOOL CAlbumSheetBase::CreateSheet(QWidget* parent, UINT id)
{
    if (!parent)
        return FALSE;
    setParent(parent);
    qfu::setControlId(this, int(id));
    setGeometry(0, 0, 0, 0);
    show();
    return TRUE;
}

void CAlbumSheetBase::SelectPage(int i)
{
    const int page = ((i % m_pageCount) + m_pageCount) % m_pageCount;
    if (GetPage(page))
        ShowPage(page);
}

void CAlbumSheetBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (int i = 0; i < GetPageCount(); ++i)
        if (QWidget* page = GetPage(i))
            page->setGeometry(0, 0, width(), height());
}
