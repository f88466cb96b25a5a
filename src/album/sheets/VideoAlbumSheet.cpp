#include "album/sheets/VideoAlbumSheet.h"

#include "album/video/VideoAlbumListPage.h"
#include "album/video/VideoPreviewContainerPage.h"
#include "app/core/WindowRegistry.h"
#include "ui/ControlIds.h"

CVideoAlbumSheet::CVideoAlbumSheet(QWidget* parent)
    : CMessageReceiver<QWidget>(parent)
{
    setObjectName(QStringLiteral("CVideoAlbumSheet"));
}

CVideoAlbumSheet::~CVideoAlbumSheet() = default;

BOOL CVideoAlbumSheet::Create(QWidget* parent, UINT id)
{
    if (!parent)
        return FALSE;
    setParent(parent);
    qfu::setControlId(this, int(id));
    setGeometry(0, 0, 0, 0);
    show();
    m_list = new CVideoAlbumListPage(this);
    m_list->OnInitDialog();
    GetWindowRegistry()->m_pVideoMediaPage = m_list;
    m_preview = new CVideoPreviewContainerPage(this);
    m_preview->OnInitDialog();
    GetWindowRegistry()->m_pSecondVideoPage = m_preview;
    AddPage(m_list);
    AddPage(m_preview);
    ShowPage(0);
    return TRUE;
}

void CVideoAlbumSheet::SelectPage(int i)
{
    const int page = ((i % kPageCount) + kPageCount) % kPageCount;
    if (GetPage(page))
        ShowPage(page);
}

void CVideoAlbumSheet::SetAlbum(CDVDAlbumMovie* album)
{
    if (album == m_album)
        return;
    m_album = album;
    if (m_list)
        m_list->FillList(album);
}

void CVideoAlbumSheet::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (QWidget* page : {static_cast<QWidget*>(m_list), static_cast<QWidget*>(m_preview)})
        if (page)
            page->setGeometry(0, 0, width(), height());
}
