#pragma once
// Where a preview's picture box goes: the largest box of the project's
// picture shape (16:9 or 4:3) in whole units that fits the available area
// less its margins, clamped to a range, centred (left 20 when it is wider
// than the area). The album preview pages and the video preview page place
// their pictures with it.

#include <QRect>
#include <QSize>

#include <climits>

struct PreviewBoxRule {
    int marginW = 128;
    int marginH = 0;
    int maxWide = 640;   // the widest 16:9 box
    int maxNarrow = 512; // the widest 4:3 box
};

// No margins and no upper bound: the largest box of the shape that fits the
// area (the photo configuration dialog's preview, in the canvas's place).
inline constexpr PreviewBoxRule kFillAreaPreviewRule{0, 0, INT_MAX, INT_MAX};

QRect PreviewBox(QSize available, bool wide, const PreviewBoxRule& rule = {});

// The size a slideshow preview draws its frames at for a display of size:
// at most 1024 wide and 768 high at the display's shape, the width rounded up
// to a multiple of 4.
QSize PreviewRenderSize(QSize display);

// The project's picture shape: 16:9 when its aspect correction is 2.
class CDVDProject;
bool IsWideProject(const CDVDProject* project);
