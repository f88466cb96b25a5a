#include "album/options/AlbumOptionsOneDlg.h"

#include "app/core/WindowRegistry.h"
#include "platform/messages/MessageIds.h"

AlbumOptionsOneDlg::AlbumOptionsOneDlg(QWidget* parent)
    : CAlbumPage(IDD, QStringLiteral("AlbumOptionsOneDlg"), parent)
{
    // A new project or an open replaces every album: the page forgets its
    // album without writing to it.
    MapMessage(WM_PROJECT_CHANGED, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        m_album = nullptr;
        return 1;
    });
}

BOOL AlbumOptionsOneDlg::OnInitDialog()
{
    CAlbumPage::OnInitDialog();
    GetWindowRegistry()->m_pAlbumOptionsPage = this;
    return TRUE;
}
