#pragma once
// The largest values the data model holds. The project file reader brings
// every number inside these (and logs it), so that a damaged or hostile file
// can neither overflow the time arithmetic nor start an encode that never
// ends; the editors' own ranges lie inside them.

#include <cstdint>

namespace qfu::limits {

// Seconds of one slide's transition and of its photo (the editors offer
// 0..99 and 0..199).
inline constexpr int kMaxTransitionSeconds = 99;
inline constexpr int kMaxPhotoSeconds = 199;
// Seconds of an album's title or credits effect (the editor offers 1..90).
inline constexpr int kMaxEffectSeconds = 90;
// Seconds of a fixed-length disc menu.
inline constexpr int kMaxMenuSeconds = 3600;
// Milliseconds of any sound or video file, position or length in it: a day.
inline constexpr std::int64_t kMaxMediaMs = 24LL * 3600 * 1000;
// Slides of one album and music clips of one album or slide.
inline constexpr int kMaxSlidesPerAlbum = 10000;
inline constexpr int kMaxClipsPerList = 1000;
// Positions and sizes in reference units of the TV frame, font sizes, shadow
// offsets and the like: far beyond any frame, far below overflow.
inline constexpr int kMaxCoordinate = 100000;
// Pixels of a picture's or a clip's side.
inline constexpr int kMaxPictureSide = 65535;
// Frame rate terms of a clip.
inline constexpr int kMaxRateTerm = 1000000;
// Pan and zoom: offsets in percent of the frame, zoom in percent, rotation in degrees.
inline constexpr double kMaxPan = 1000.0;
inline constexpr double kMinZoom = 1.0;
inline constexpr double kMaxZoom = 10000.0;
inline constexpr double kMaxRotate = 3600.0;
// A clip's display aspect ratio (width / height); outside it the clip's own
// is probed again.
inline constexpr double kMinAspect = 0.1;
inline constexpr double kMaxAspect = 10.0;

} // namespace qfu::limits
