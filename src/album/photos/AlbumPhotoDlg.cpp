#include "album/photos/AlbumPhotoDlg.h"

#include "app/core/Globals.h"
#include "app/core/WindowRegistry.h"
#include "datamodel/DVDProject.h"
#include "messages/MessageIds.h"

AlbumPhotoDlg::AlbumPhotoDlg(QWidget* parent)
    : CAlbumPage(IDD, QStringLiteral("AlbumPhotoDlg"), parent)
{
    // A new project or an open replaces every album: forget the one shown.
    MapMessage(WM_PROJECT_CHANGED, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        m_album = nullptr;
        return 1;
    });
}

BOOL AlbumPhotoDlg::OnInitDialog()
{
    CAlbumPage::OnInitDialog();
    GetWindowRegistry()->m_pPhotoListPage = this;
    return TRUE;
}

void AlbumPhotoDlg::LoadAlbumAt(int index, BOOL)
{
    CDVDProject* project = GetDVDProject();
    if (index < 0 || index >= project->GetAlbumCount())
        return;
    if (auto* album = dynamic_cast<CDVDAlbumImage*>(project->GetAlbum(index)))
        m_album = album;
}

void AlbumPhotoDlg::SetAlbum(CDVDAlbumBase* album)
{
    m_album = dynamic_cast<CDVDAlbumImage*>(album);
}
