#pragma once
// What every slideshow renderer draws from, made in one place: the album's
// frame plan (every random choice taken), its title, credit and theme players
// and the empty album's picture. The encoder and the preview both build their
// frames from this, through FramePipeline::drawFrame, so a preview shows
// exactly the frames a disc or file gets.

#include "render/slideshow/SlideshowPlan.h"

#include "mediaplatform/effects/EffectPlayer.h"

#include <QImage>
#include <QSize>

#include <memory>

class CDVDAlbumImage;

namespace slideshow {

struct FrameSources;
class PhotoStore;

struct SlideshowSetup {
    Plan plan;
    std::unique_ptr<effects::EffectPlayer> title, credit, theme;
    QImage placeholder; // the empty album's picture at the render size (albums without photos)

    // The sources of FramePipeline::drawFrame over this setup and photos.
    FrameSources sources(PhotoStore* photos) const;
};

// Builds the setup of album at renderSize. Its random choices come from a
// generator seeded with seed (the same seed gives the same plan; see makePlan).
// effectSize is the shape the title, credits and theme are laid out in: a
// disc's frame has pixels that are not square, so its effects are laid out in
// the picture's shape on screen and squeezed into the frame (empty: the
// render size).
std::unique_ptr<SlideshowSetup> makeSetup(CDVDAlbumImage& album, QSize renderSize, QSize photoSize, int fps,
                                          unsigned seed, QSize effectSize = QSize());

// The shape a frame of renderSize has on screen when its photos load at
// photoSize (the picture's shape on screen): renderSize's height, photoSize's
// proportions. The effect size of a disc's frame and of the previews.
QSize effectSizeFor(QSize renderSize, QSize photoSize);

// The frames per second of album's project (25 without a project).
int framesPerSecond(const CDVDAlbumImage& album);

} // namespace slideshow
