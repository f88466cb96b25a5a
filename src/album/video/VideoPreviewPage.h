#pragma once
// CVideoPreviewPage (dialog 381): the video window of a video album. Plays
// the album's clips in order, each from its in point to its out point, into a
// CVideoFrameStatic, and tells its parent: WM_VIDEO_PREVIEW_STATE (1 playing,
// 2 stopped), WM_VIDEO_PREVIEW_STOPPED (repaint) and WM_VIDEO_PREVIEW_ENDED
// (the album played to its end). The disc-menu view uses it too (without the
// hint: flag 1).

#include "controls/video/VideoFrameStatic.h"
#include "platform/messages/Messages.h"

#include <QPointer>
#include <QWidget>

class CDVDAlbumBase;
class CDVDAlbumMovie;
namespace video {
class CClipPlayer;
}

class CVideoPreviewPage : public CMessageReceiver<QWidget> {
    Q_OBJECT
public:
    static constexpr int IDD = 381;

    explicit CVideoPreviewPage(BOOL noHint, QWidget* parent = nullptr);
    ~CVideoPreviewPage() override;

    // Plays album (a video album with clips; anything else is not played).
    // Nothing happens while it already plays.
    void Play(CDVDAlbumBase* album);
    void StopPlayback();
    BOOL IsPlaying() const;
    CDVDAlbumMovie* GetAlbum() const { return m_album; }
    CVideoFrameStatic* GetFrameStatic() const { return m_frame; }
    video::CClipPlayer* Player() const { return m_player; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    BOOL m_noHint;
    CDVDAlbumMovie* m_album = nullptr;
    QPointer<CVideoFrameStatic> m_frame;
    video::CClipPlayer* m_player = nullptr;
};
