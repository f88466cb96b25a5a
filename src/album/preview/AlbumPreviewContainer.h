#pragma once
// The album preview page (dialog 178), the fourth page of the photo-album
// sheet: the slideshow of the album selected in the album list in a box of
// the project's picture shape, three skinned buttons beside it (play from the
// beginning, play from the current picture, stop), and below it a position
// slider that seeks and a time display. Space (or a click on the picture)
// pauses and resumes.

#include "album/pages/AlbumPage.h"
#include "album/preview/AlbumPreviewDlg.h"

#include <QLabel>
#include <QPointer>
#include <QSlider>

class IAlbumEditorCore;
class IAlbumList;
class CCoolButtonBar;

class AlbumPreviewContainer : public CAlbumPage {
    Q_OBJECT
public:
    static constexpr int IDD = 178;
    static constexpr int kAreaId = 1497;
    static constexpr int kPlayBeginId = 1445, kPlayCurrentId = 1446, kStopId = 1447;
    static constexpr int kSliderId = 1013;
    static constexpr UINT WM_PREVIEW_PLAY_BEGIN_BAR = 0x1f05;
    static constexpr UINT WM_PREVIEW_PLAY_CURRENT_BAR = 0x1f06;
    static constexpr UINT WM_PREVIEW_STOP_BAR = 0x1f07;

    // The preview page of site's photo albums.
    // The editor's roles the page uses: the editor (project and document)
    // and the album list.
    AlbumPreviewContainer(IAlbumEditorCore& editor, IAlbumList& albums, QWidget* parent = nullptr);
    ~AlbumPreviewContainer() override;

    BOOL OnInitDialog() override;

    void ApplyAlbumSelection(int index, BOOL play);
    void PlayFromBeginning();
    void PlayFromCurrent();
    void StopAndReset();
    void TogglePause();
    void SetPlayingButtons(BOOL playing);
    BOOL IsPlaying() const { return m_playing; }

    AlbumPreviewDlg* GetPreviewWindow() const { return m_preview; }
    QRect PreviewRect() const;
    QSlider* GetSlider() const { return m_slider; }
    QLabel* GetTimeLabel() const { return m_time; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    IAlbumEditorCore& m_editor;
    IAlbumList& m_albums;
    void LayoutPreview();
    void PlayAlbumAt(int index, BOOL fromStart);
    int SelectedAlbumIndex() const;
    void ShowProgress(long long frame, long long total);
    void UpdateTimeText(long long frame, long long total);
    void ShowStoppedTime();

    QPointer<AlbumPreviewDlg> m_preview;
    QPointer<QWidget> m_area;
    QPointer<QWidget> m_barHosts[3];
    QPointer<QSlider> m_slider;
    QPointer<QLabel> m_time;
    BOOL m_visible = FALSE;
    BOOL m_playing = FALSE;
    bool m_initialised = false;
};
