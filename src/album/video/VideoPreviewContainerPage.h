#pragma once
// The video preview page of the video-album sheet (dialog 382): the video
// window (CVideoPreviewPage) in a box of the project's TV shape, with the
// skinned Play and Stop buttons beside it. Hiding the page, committing edits
// or a project change stop the preview.

#include "album/pages/AlbumPage.h"
#include "album/video/VideoPreviewPage.h"

#include <QPointer>

class CCoolButtonBar;
class CDVDAlbumMovie;
class CDVDProject;

class CVideoPreviewContainerPage : public CAlbumPage {
    Q_OBJECT
public:
    static constexpr int IDD = 382;
    static constexpr int kAreaId = 1492;
    static constexpr int kPlayBarId = 1445, kStopBarId = 1447;
    static constexpr UINT WM_PREVIEW_PLAY_BEGIN_BAR = 0x1f05;
    static constexpr UINT WM_PREVIEW_STOP_BAR = 0x1f07;

    // project: the project whose TV aspect shapes the picture.
    explicit CVideoPreviewContainerPage(CDVDProject& project, QWidget* parent = nullptr);
    ~CVideoPreviewContainerPage() override;

    BOOL OnInitDialog() override;

    // The album the sheet shows (played by Play).
    void SetAlbum(CDVDAlbumMovie* album) { m_album = album; }
    void Play();
    void Stop();
    CVideoPreviewPage* GetPreviewPage() const { return m_preview; }
    bool IsPlayEnabled() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void PlaceVideo();
    void SetState(int state);

    CDVDProject& m_project;
    CDVDAlbumMovie* m_album = nullptr;
    QPointer<CVideoPreviewPage> m_preview;
    QPointer<QWidget> m_playHost, m_stopHost;
    bool m_initialised = false;
};
