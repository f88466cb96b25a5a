#include "album/sheets/VideoAlbumSheet.h"

#include "album/media/AlbumEditorSite.h"
#include "album/video/VideoAlbumListPage.h"
#include "app/core/ViewSite.h"
#include "album/video/VideoPreviewContainerPage.h"
#include "platform/ui/ControlIds.h"

CVideoAlbumSheet::CVideoAlbumSheet(CAlbumEditorSite& site, QWidget* parent)
    : CAlbumSheetBase(kPageCount, parent)
    , m_site(site)
{
    setObjectName(QStringLiteral("CVideoAlbumSheet"));
}

CVideoAlbumSheet::~CVideoAlbumSheet() = default;

BOOL CVideoAlbumSheet::Create(QWidget* parent, UINT id)
{
    if (!CreateSheet(parent, id))
        return FALSE;
    m_list = new CVideoAlbumListPage(m_site, m_site, m_site, this);
    m_list->OnInitDialog();
    m_preview = new CVideoPreviewContainerPage(m_site.Project(), this);
    m_preview->OnInitDialog();
    // A save stops the clip preview first.
    m_site.View().Document().AddEditCommitter(m_preview, [preview = m_preview](CommitMode) { preview->Stop(); });
    m_list->SetPreviewPage(m_preview);
    AddPage(m_list);
    AddPage(m_preview);
    ShowPage(0);
    return TRUE;
}

void CVideoAlbumSheet::SetAlbum(CDVDAlbumMovie* album)
{
    if (album == m_album)
        return;
    m_album = album;
    if (m_preview) {
        m_preview->Stop();
        m_preview->SetAlbum(album);
    }
    if (m_list)
        m_list->FillList(album);
}
