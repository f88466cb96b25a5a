#pragma once
// "Photo Configuration": the modal dialog in which the user edits the photos
// of the selected photo album one at a time: a list of the photos, the canvas
// with the current photo and its texts and clip art, and six pages
// (transition, pan and zoom, text, clip art, caption, image processing) under
// a tab strip. While the pan and zoom tab is shown the custom pan and zoom
// page takes the canvas's place; while a preview plays the album preview
// takes both places. Every edit goes straight into the project, so Done and
// Cancel close the dialog alike.

#include "datamodel/DataModelTypes.h"
#include "platform/core/WinTypes.h"
#include "platform/messages/Messages.h"

#include <QDialog>
#include <QList>

#include <array>

class AlbumPreviewDlg;
class CClipArtPage;
class CDVDAlbumImage;
class CDVDImage;
class CPanZoomCustomPage;
class CPhotoConfigPreviewPage;
class CPhotoDurationPage;
class CPhotoEditCanvas;
class CPhotoEditOperPanZoomPage;
class CPhotoEditOperProcessPage;
class CPhotoEditOperSubtitlePage;
class CPhotoTextPage;
class CTabStrip;
class CCoolButtonBar;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;

class CPhotoConfigDlg : public CMessageReceiver<QDialog> {
    Q_OBJECT
public:
    static constexpr int IDD = 299;
    static constexpr UINT WM_PHOTOCFG_SHOW_PAGE = 0x901;
    enum Page { PageTransition, PagePanZoom, PageText, PageClipArt, PageSubtitle, PageProcess, PageCount };
    enum Navigator { NavFirst, NavPrevious, NavNext, NavLast, NavRotateRight, NavRotateLeft, NavCount };

    // startFlag 0 opens the page last used, any other value the first page.
    CPhotoConfigDlg(int startFlag, QWidget* parent = nullptr);
    ~CPhotoConfigDlg() override;

    CDVDImage* GetCurrentImage() const { return m_current; }
    void SetCurrentImage(CDVDImage* photo) { m_current = photo; }
    // The album indices of the photos the caller selected; with two or more
    // the list shows only these.
    QList<int> m_photoSubset;
    // The album edited (none until set).
    void SetAlbum(CDVDAlbumImage* album) { m_album = album; }

    BOOL OnInitDialog();
    int DoModal();
    void FillList();
    // The idle pass: switches to the photo last selected in the list.
    void IdlePass();
    void SwitchToPhoto(CDVDImage* photo);
    void Navigate(int button);
    void ShowPage(int index);
    void RotateCurrent(int degrees);
    void StartPreview();
    void StopPreview();
    void RedrawItems();
    void UpdateNavigator();
    int ShownPage() const;
    // Closes as Done or Cancel do (everything is already stored).
    void Finish(int result);

    CPhotoEditCanvas* Canvas() const { return m_canvas; }
    QListWidget* PhotoList() const { return m_list; }
    CTabStrip* TabStrip() const { return m_tabs; }
    CPhotoDurationPage* DurationPage() const { return m_duration; }
    CPhotoEditOperPanZoomPage* PanZoomPage() const { return m_panZoom; }
    CPhotoTextPage* TextPage() const { return m_text; }
    CClipArtPage* ClipArtPage() const { return m_clipArt; }
    CPhotoEditOperSubtitlePage* SubtitlePage() const { return m_subtitle; }
    CPhotoEditOperProcessPage* ProcessPage() const { return m_process; }
    CPanZoomCustomPage* CustomPanZoomPage() const { return m_custom; }
    // The skin's navigator bar on control 1320.
    QWidget* NavigatorHost() const { return m_navHost; }
    bool IsNavigatorButtonEnabled(int button) const;
    QRect NavigatorButtonRect(int button) const;
    QPushButton* PreviewButton() const { return m_previewButton; }
    QPushButton* StopButton() const { return m_stopButton; }
    AlbumPreviewDlg* PreviewWindow() const { return m_preview; }
    const _DVDImageTextFont& TextFontRecord() const { return m_textFont; }

public slots:
    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CCoolButtonBar* navigatorBar() const;
    void enableNavigatorButton(int button, bool on);
    void setEditing(bool editing);
    int listCount() const;

    int m_startFlag;
    CDVDAlbumImage* m_album = nullptr;
    CDVDImage* m_current = nullptr;
    float m_textScale = 1.0f;
    _DVDImageTextFont m_textFont;
    int m_pendingRow = -1;
    int m_lastObjectCount = -1;
    bool m_finished = false;
    CPhotoEditCanvas* m_canvas = nullptr;
    QListWidget* m_list = nullptr;
    CTabStrip* m_tabs = nullptr;
    QStackedWidget* m_pages = nullptr;
    QStackedWidget* m_view = nullptr;
    CPhotoDurationPage* m_duration = nullptr;
    CPhotoEditOperPanZoomPage* m_panZoom = nullptr;
    CPhotoTextPage* m_text = nullptr;
    CClipArtPage* m_clipArt = nullptr;
    CPhotoEditOperSubtitlePage* m_subtitle = nullptr;
    CPhotoEditOperProcessPage* m_process = nullptr;
    CPanZoomCustomPage* m_custom = nullptr;
    AlbumPreviewDlg* m_preview = nullptr;
    CPhotoConfigPreviewPage* m_previewPage = nullptr;
    QWidget* m_navHost = nullptr;
    QPushButton* m_previewButton = nullptr;
    QPushButton* m_stopButton = nullptr;
    QPushButton* m_done = nullptr;
    QTimer* m_idle = nullptr;
};
