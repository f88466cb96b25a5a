#include "album/explorer/ExploreBarDlg.h"

#include "app/core/WindowRegistry.h"

ExploreBarDlg::ExploreBarDlg(QWidget* parent)
    : CAlbumPage(IDD, QStringLiteral("ExploreBarDlg"), parent)
{
}

BOOL ExploreBarDlg::OnInitDialog()
{
    CAlbumPage::OnInitDialog();
    GetWindowRegistry()->m_pExploreBar = this;
    return TRUE;
}
