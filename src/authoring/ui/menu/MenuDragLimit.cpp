#include "authoring/ui/menu/MenuDragLimit.h"

#include <algorithm>

namespace {

// The move along one axis: from the least that brings the near edge inside
// to the most that keeps the far edge inside (the other way round for texts
// larger than the picture).
int limitAxis(int pictureFirst, int pictureLast, int textsFirst, int textsLast, int moved)
{
    const int least = pictureFirst - textsFirst;
    const int most = pictureLast - textsLast;
    return std::clamp(moved, std::min(least, most), std::max(least, most));
}

} // namespace

QPoint LimitMenuDrag(const QRect& picture, const QRect& texts, QPoint moved)
{
    if (picture.isEmpty() || texts.isEmpty())
        return moved;
    return QPoint(limitAxis(picture.left(), picture.right(), texts.left(), texts.right(), moved.x()),
                  limitAxis(picture.top(), picture.bottom(), texts.top(), texts.bottom(), moved.y()));
}
