#pragma once
// The video-album sheet: the right half of the album editor while a video
// album is selected. It keeps the current video album and holds its two pages
// as child windows, one shown at a time: 0 the media list
// (CVideoAlbumListPage), 1 the preview (CVideoPreviewContainerPage).

#include "album/video/VideoAlbumListPage.h"
#include "album/video/VideoPreviewContainerPage.h"
#include "app/core/PageContainer.h"
#include "messages/Messages.h"

#include <QPointer>
#include <QWidget>

class CDVDAlbumMovie;

class CVideoAlbumSheet : public CMessageReceiver<QWidget>, public CPageContainer {
    Q_OBJECT
public:
    static constexpr int kPageCount = 2;

    explicit CVideoAlbumSheet(QWidget* parent = nullptr);
    ~CVideoAlbumSheet() override;

    BOOL Create(QWidget* parent, UINT id);
    // Shows page i modulo 2 when it exists.
    void SelectPage(int i);
    // Makes album current and refills the media list for it; nothing when it
    // already is the current album.
    void SetAlbum(CDVDAlbumMovie* album);
    CDVDAlbumMovie* GetAlbum() const { return m_album; }

    CVideoAlbumListPage* GetListPage() const { return m_list; }
    CVideoPreviewContainerPage* GetPreviewPage() const { return m_preview; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CDVDAlbumMovie* m_album = nullptr;
    QPointer<CVideoAlbumListPage> m_list;
    QPointer<CVideoPreviewContainerPage> m_preview;
};
