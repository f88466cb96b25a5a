#pragma once
// The menu view's video page (dialog 381): plays a video album's clips, each
// from its in point to its out point, in the preview's place. When the last
// clip has ended it sends WM_VIDEO_PREVIEW_ENDED to its parent.

#include "controls/display/FrameDisplay.h"

#include <QElapsedTimer>

#include <memory>

class CClipPlayer;
class CDVDAlbumBase;

class CMenuVideoPreviewPage : public CFrameDisplay {
    Q_OBJECT
public:
    explicit CMenuVideoPreviewPage(QWidget* parent = nullptr);
    ~CMenuVideoPreviewPage() override;

    void Play(CDVDAlbumBase* album);
    void StopPlayback();
    bool IsPlaying() const;

protected:
    QRect FrameRect(const QSize& frameSize) const override;

private:
    std::unique_ptr<CClipPlayer> m_player;
    QElapsedTimer m_playing; // since the album began to play
};
