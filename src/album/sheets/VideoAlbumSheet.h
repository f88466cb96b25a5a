#pragma once
// The video-album sheet: the right half of the album editor while a video
// album is selected. It keeps the current video album and holds its two pages
// as child windows, one shown at a time: 0 the media list
// (CVideoAlbumListPage), 1 the preview (CVideoPreviewContainerPage).

#include "album/video/VideoAlbumListPage.h"
#include "album/video/VideoPreviewContainerPage.h"
#include "album/sheets/AlbumSheetBase.h"

#include <QPointer>
#include <QWidget>

class CAlbumEditorSite;
class CDVDAlbumMovie;

class CVideoAlbumSheet : public CAlbumSheetBase {
    Q_OBJECT
public:
    static constexpr int kPageCount = 2;

    // The sheet of site's video albums; its clip list receives the site.
    explicit CVideoAlbumSheet(CAlbumEditorSite& site, QWidget* parent = nullptr);
    ~CVideoAlbumSheet() override;

    // Makes the sheet a visible child of parent with the control id and
    // creates its pages. FALSE when there is no parent.
    BOOL Create(QWidget* parent, UINT id);
    // Makes album current and refills the media list for it; nothing when it
    // already is the current album.
    void SetAlbum(CDVDAlbumMovie* album);
    CDVDAlbumMovie* GetAlbum() const { return m_album; }

    CVideoAlbumListPage* GetListPage() const { return m_list; }
    CVideoPreviewContainerPage* GetPreviewPage() const { return m_preview; }

private:
    CAlbumEditorSite& m_site;
    CDVDAlbumMovie* m_album = nullptr;
    QPointer<CVideoAlbumListPage> m_list;
    QPointer<CVideoPreviewContainerPage> m_preview;
};
