#pragma once
// One album's slideshow as pictures for a preview on screen: the same plan,
// photos, transitions, pan and zoom, title, credits and theme as the encoder
// draws, one frame at a time at the size asked. Frames are cheapest in
// order (photos are prepared a little ahead on loader threads). Build it on
// the thread that owns the project; draw on one thread.

#include <QImage>
#include <QSize>

#include <memory>

class CDVDAlbumImage;

namespace slideshow {

class PreviewFrames {
public:
    // seed fixes the random choices (transitions, pan-and-zoom presets).
    PreviewFrames(CDVDAlbumImage& album, QSize renderSize, unsigned seed = 1);
    ~PreviewFrames();
    PreviewFrames(const PreviewFrames&) = delete;
    PreviewFrames& operator=(const PreviewFrames&) = delete;

    long long FrameCount() const;
    int FramesPerSecond() const;
    // Frame i (RGB32 at the render size).
    QImage Draw(long long i);

private:
    struct State;
    std::unique_ptr<State> d;
};

} // namespace slideshow
