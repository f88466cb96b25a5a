#pragma once
// The frame plan of one album's slideshow: which frame shows what. Made once
// on the renderer's thread before any frame is drawn (so every random choice -
// transitions, pan-and-zoom presets - is taken in one place and the frames
// themselves do not depend on which thread draws them).
//
// Timeline: the title's frames; for each photo i its transition frames
// (One(i) x fps) then its hold frames (Two(i) x fps); or, for an album
// without photos, 15 x fps frames of the built-in picture; then the credits.
// Each photo's movement spans its transition, its hold and the next photo's
// transition: (One(i) + Two(i) + One(i + 1)) x fps steps.

#include "platform/core/WinTypes.h"
#include "datamodel/PanZoomParams.h"
#include "mediaplatform/pellary/Transition.h"

#include <QSize>
#include <QString>

#include <vector>

class CDVDAlbumImage;
class CDVDImage;

namespace slideshow {

struct SlidePlan {
    CDVDImage* slide = nullptr;
    int transitionFrames = 0;   // One(i) x fps
    int holdFrames = 0;         // Two(i) x fps
    int outgoingOffset = 0;     // step of the previous movement at this transition's frame 0
    TransitionFactory factory = nullptr;
    _tagPanZoomWorkParamEx motion; // positions, steps, output size, colour, anti-flicker
};

enum class JobKind { Title, Transition, Hold, Placeholder, Credit };

struct FrameJob {
    JobKind kind = JobKind::Title;
    int slide = -1;       // Transition and Hold: the photo
    int k = 0;            // frame within the title, the credits, the placeholder, or the photo (frameInPhoto)
    int photoFrame = 0;   // frames since the first photo frame (the theme's clock)
};

struct Plan {
    QSize renderSize;
    QSize photoSize;
    int fps = 25;
    COLORREF background = 0;
    bool antiFlicker = false;
    int titleFrames = 0;
    int creditFrames = 0;
    int placeholderFrames = 0;  // 15 x fps for an album without photos
    std::vector<SlidePlan> slides;
    _tagPanZoomWorkParamEx blankMotion; // the blank picture before the first photo

    long long totalFrames() const { return m_starts.empty() ? 0 : m_starts.back(); }
    // What frame index shows (0 <= index < totalFrames()).
    FrameJob jobAt(long long index) const;
    // The first photo the frames from index on draw: the one a transition
    // starts from, else the one shown (a hold never needs the photo before
    // it, as a photo's transition comes before its hold); 0 in the title,
    // the last photo in the credits. Renderers that start at index load
    // from it.
    int firstPhotoFrom(long long index) const;
    // Frame index where photo i's frames begin.
    long long photoStart(int i) const { return m_starts[size_t(1 + i)]; }
    // Call after filling the counts: builds the index.
    void finish();

private:
    // Start of each segment: title, photos (or placeholder), credits, end.
    std::vector<long long> m_starts;
};

// The size frames are drawn at. TV modes (0 DVD, 2 SVCD) with cropping on
// shrink each side to (100 - percent) percent (truncated); every mode then
// widens the width to a multiple of 4. Modes 3 and 5 never crop.
QSize renderSizeFor(int mode, QSize frame, BOOL cropEnable, int cropPercent);

// The show in a frame of square pixels (a video file, a Blu-ray folder): a
// show keeps the shape it was made in, the project's TV aspect (wide: 16:9,
// else 4:3), in which its objects were placed, and is fitted whole into the
// frame, centred on bars where the frame has another shape. The width of a
// show narrower than the frame is a multiple of 4, its height even.
QSize showSizeIn(QSize frame, bool wide);

// The picture size a movement needs its photo at: the photo load size, grown
// so that the most zoomed-in view still has a picture pixel for every frame
// pixel (never beyond maxSide on the longer side).
QSize canvasSizeFor(const _tagPanZoomWorkParamEx& motion, QSize photoSize, QSize renderSize, int maxSide = 4096);

// Builds the plan of album. Its random choices (transitions, pan-and-zoom
// presets) come from a generator of its own seeded with seed: the same seed
// gives the same plan, whatever else runs beside it.
Plan makePlan(const CDVDAlbumImage& album, QSize renderSize, QSize photoSize, int fps, COLORREF background,
              bool antiFlicker, int titleFrames, int creditFrames, unsigned seed);

} // namespace slideshow
