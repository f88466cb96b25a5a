#pragma once
// CTimelineCtrl, the timeline of the album options page (control 1406): the
// photo album the page edits as two bands, the photo track (title, a
// transition and a photo per picture, credits) above the music track (the
// background-music clips placed in time). The user scrolls it, selects items,
// opens the options dialogs through the items' hot spots, drags a music clip
// onto a photo-track item to start it there, and drops transition effects of
// the page's effect list onto items.
//
// The control reads the album from the page registered in the window registry
// (or from the album source a test gives); it keeps no album pointer itself.
// Messages: WM_TIMELINE_REBUILD (rebuild at the next paint),
// WM_TIMELINE_MUSIC_CHANGED (reload the music track), WM_TIMELINE_SELECT_MUSIC,
// WM_TIMELINE_LOOP_MUSIC, WM_TIMELINE_SCROLL_TO_CURRENT. It sends its parent
// WM_TIMELINE_MUSIC_CHANGED after a clip was moved and WM_TIMELINE_EDIT_MUSIC
// when a clip is double-clicked.

#include "mediaplatform/audio/MusicPreviewPlayer.h"
#include "mediaplatform/audio/PreviewSchedule.h"
#include "platform/messages/Messages.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>

class CDVDAlbumImage;
class CDVDImage;
class CMusicTrack;
class CTLPhotoTrack;
class CTimelineItem;
class CTimelineTrack;
class QScrollBar;
struct _AUDIO_SOURCE;

// A music preview request: owner hears WM_MUSIC_PREVIEW_ENDED when it ends.
struct TLMUSICPREVIEW {
    QWidget* owner = nullptr;
    int startMs = 0;
    BOOL loop = TRUE;
    BOOL fade = TRUE;
    BOOL stop = FALSE;
};

struct TLHITTESTINFO {
    QPoint pt;                         // in: client coordinates
    CTimelineTrack* track = nullptr;   // out
    CTimelineItem* item = nullptr;     // out
};

class IAlbumEditorCore;

class CTimelineCtrl : public CMessageReceiver<QWidget> {
    Q_OBJECT
public:
    static constexpr int kControlId = 1406;
    static constexpr int kPhotoWidth = 100;
    static constexpr int kTransitionWidth = 60;
    static constexpr int kPage = 500;
    static constexpr int kAutoScrollZone = 33;
    static constexpr int kAutoScrollStep = 20;
    // wParam of the WM_TIMELINE_MUSIC_CHANGED the control sends its parent
    // after clips were moved (the parent's own reload requests carry 0).
    static constexpr WPARAM kFromTimeline = 1;

    // The timeline of site's photo albums (the editor whose photo editor a
    // double-clicked photo opens; none: the photo editor does not open).
    explicit CTimelineCtrl(QWidget* parent = nullptr, IAlbumEditorCore* site = nullptr);
    ~CTimelineCtrl() override;
    IAlbumEditorCore* EditorSite() const { return m_site; }

    // Sets up the tracks and the item pictures; transitionIcons are the
    // 40 x 30 icons of the catalogue, one per transition id.
    BOOL Init(const QList<QImage>& transitionIcons);

    // The album shown, from the source the owning page gives (none: no album).
    CDVDAlbumImage* Album() const;
    void SetAlbumSource(std::function<CDVDAlbumImage*()> source) { m_albumSource = std::move(source); }

    // The window told of clip moves, clip selections and edit requests
    // (default: the parent window).
    void SetNotifyWindow(QWidget* window) { m_notify = window; }
    QWidget* NotifyWindow() const { return m_notify ? m_notify.data() : parentWidget(); }

    BOOL HitTest(TLHITTESTINFO* info);
    void ScrollToImage(CDVDAlbumImage* album);
    void SelectNextPicture(CDVDAlbumImage* album);
    void ApplyTransitionToItem(CTimelineItem* item, int n, BOOL preview);
    // The message box "No photo or transition selected in the timeline!" when
    // no photo or transition item is selected.
    void ApplyTransitionToSelection(int n, BOOL preview);
    void ApplyTransitionToAll(int n);
    // Stops the preview (waiting for it), or starts it from the selected
    // photo-track item (the message "Already playing, please play again
    // later!" while one plays).
    void PreviewMusic(TLMUSICPREVIEW request);
    // What the preview plays for the album shown now.
    audio::PreviewInput PreviewInputFor(BOOL loop, BOOL fade) const;
    audio::CMusicPreviewPlayer& PreviewPlayer() { return *m_preview; }
    void UpdateScrollBar();
    void Rebuild();
    void ReloadMusic();
    void AddTitleItem(int seconds);
    void AddTransitionItem(CDVDImage* picture);
    void AddPhotoItem(CDVDImage* picture);
    void AddCreditItem(int seconds);
    void AddMusicItem(_AUDIO_SOURCE* source);

    CTLPhotoTrack* PhotoTrack() const { return m_photoTrack; }
    CMusicTrack* MusicTrack() const { return m_musicTrack; }
    int ScrollPos() const { return m_scrollPos; }
    int TotalWidth() const { return m_totalWidth; }
    // The drawing area (without the scroll bar).
    QRect ClientRect() const;
    const TLHITTESTINFO& LastHit() const { return m_hit; }
    QScrollBar* ScrollBar() const { return m_scrollBar; }
    bool IsRebuildPending() const { return m_rebuildPending; }
    bool IsDraggingClip() const { return m_clipDragging; }
    bool IsAutoScrolling(int direction) const;

    // Item pictures (cells of their strips) and the transition icons.
    QList<QImage> photoImages, transitionImages, musicImages, titleImages, creditImages;
    QList<QImage> transitionIcons;
    QImage annotationMark;

    // Shows the view position p (clamped to the scroll range).
    void SetScrollPos(int p);

signals:
    // The page's transition preview should play catalogue entry id.
    void previewTransition(int id);
    // A dialog opened from an item changed durations: the page shows the
    // new lengths.
    void durationsChanged();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    IAlbumEditorCore* m_site = nullptr;
    void LoadPictures();
    void AfterPhotoItemAdded();
    void EndClipDrag();
    void OnAutoScroll(int direction);

    int m_scrollPos = 0;
    int m_totalWidth = 0;
    TLHITTESTINFO m_hit;
    std::deque<CTimelineTrack*> m_tracks; // owned
    CMusicTrack* m_musicTrack = nullptr;
    CTLPhotoTrack* m_photoTrack = nullptr;
    bool m_clipDragging = false;
    bool m_clipDragArmed = false;
    CTimelineItem* m_draggedClip = nullptr;
    bool m_rebuildPending = false;
    QScrollBar* m_scrollBar = nullptr;
    QTimer m_scrollLeft;
    QTimer m_scrollRight;
    std::function<CDVDAlbumImage*()> m_albumSource;
    QPointer<QWidget> m_notify;
    std::unique_ptr<audio::CMusicPreviewPlayer> m_preview;
};
