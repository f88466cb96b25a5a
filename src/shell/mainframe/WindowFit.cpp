#include "shell/mainframe/WindowFit.h"

#include <algorithm>

QSize FitMinimumSize(const QSize& wanted, const QRect& available)
{
    if (available.isEmpty())
        return wanted;
    return wanted.boundedTo(available.size());
}

QRect FitOnScreen(const QRect& wanted, const QRect& available, const QSize& least)
{
    const QSize size = least.isValid() ? wanted.size().expandedTo(least) : wanted.size();
    if (available.isEmpty())
        return QRect(wanted.topLeft(), size);
    QRect r(wanted.topLeft(), size.boundedTo(available.size()));
    r.moveLeft(std::clamp(r.left(), available.left(), available.right() - r.width() + 1));
    r.moveTop(std::clamp(r.top(), available.top(), available.bottom() - r.height() + 1));
    return r;
}

QRect FitFrameOnScreen(const QRect& wanted, const QMargins& frame, const QRect& available, const QSize& least)
{
    if (available.isEmpty())
        return FitOnScreen(wanted, available, least);
    const QRect inner = available.marginsRemoved(frame);
    return FitOnScreen(wanted, inner, FitMinimumSize(least, inner));
}
