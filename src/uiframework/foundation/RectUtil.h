#pragma once
// Rectangles given by their edges, with the right and bottom edges outside
// the rectangle (the first column and row past it), as the grid's layout rules
// count them. QRect stores the last pixel inside instead; these helpers keep
// the arithmetic in edge terms.

#include <QRect>

inline QRect RectLTRB(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

// The first column right of r.
inline int RectRight(const QRect& r)
{
    return r.x() + r.width();
}

// The first row below r.
inline int RectBottom(const QRect& r)
{
    return r.y() + r.height();
}

inline bool RectIsEmpty(const QRect& r)
{
    return r.width() <= 0 || r.height() <= 0;
}
