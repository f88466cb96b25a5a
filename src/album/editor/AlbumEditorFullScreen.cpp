// The album editor's full-screen view: the tip, the album's music and the
// viewer over the screen.

#include "album/editor/AlbumEditorDlg.h"

#include "album/fullscreen/FullScreenViewer.h"
#include "album/photos/AlbumPhotoDlg.h"
#include "album/photos/PhotoListCtrl.h"
#include "album/preview/AlbumPreviewContainer.h"
#include "app/settings/AppSettings.h"
#include "datamodel/DVDAlbumImage.h"
#include "mediaplatform/audio/AlbumMusicPlayer.h"
#include "platform/messages/MessageIds.h"

void AlbumEditorDlg::ShowFullScreen(CDVDAlbumImage* album, BOOL useSelection)
{
    QWidget* preview = m_photoSheet ? m_photoSheet->GetPreviewPage() : nullptr;
    for (QWidget* w : {OptionsPage(), preview})
        if (w)
            PostMessage(w, WM_STOP_PLAYBACK);
    if (!album && !useSelection)
        return;
    if (!GetAppSettings()->m_window.m_bHideFullScreenPreviewMessage) {
        CFullScreenTipDlg tip(this);
        tip.exec();
    }
    if (!album)
        album = GetSelectedPhotoAlbum();
    if (!album || album->GetDVDImageCount() == 0)
        return;

    if (!m_viewerMusic)
        m_viewerMusic = new CAlbumMusicPlayer(this);
    const int length = album->Get_nTitleDuration() + album->Get_nSlideshowLen(-1) + album->Get_nCreditDuration();
    m_viewerMusic->Start(*album, 0, std::max(length, 3 * album->GetDVDImageCount() + 3),
                         m_musicOutput ? m_musicOutput() : audio::makeDeviceOutput());

    if (m_viewer)
        delete m_viewer.data();
    auto* viewer = new CFullScreenViewer(&m_viewer, this);
    m_viewer = viewer;
    viewer->SetAlbum(album);
    viewer->SetMusic(m_viewerMusic);
    viewer->SetPhotoPage(PhotoSheetPage());
    // From the selected picture; the last one (or none) starts at the first.
    int first = 0;
    if (AlbumPhotoDlg* photos = PhotoSheetPage()) {
        const QList<int> rows = photos->GetList()->GetSelectedRows();
        if (!rows.isEmpty() && rows.first() < photos->GetList()->GetItemCount() - 1)
            first = rows.first();
    }
    viewer->SetCurrentPhoto(first);
    viewer->showFullScreen();
    viewer->activateWindow();
    viewer->setFocus();
}
