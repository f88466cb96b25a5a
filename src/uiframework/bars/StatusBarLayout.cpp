// The status bar's layout: pane rectangles, the stretching pane, the grip.
#include "uiframework/bars/StatusBar.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <QStyle>

#include <algorithm>

namespace {
QRect Edges(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}
} // namespace

QRect CUIFStatusBar::InsideRect() const
{
    return rect().adjusted(0, kTopBorder, 0, 0);
}

void CUIFStatusBar::UpdateGrip()
{
    QWidget* w = window();
    const bool maximised = w->isMaximized() || w->isFullScreen();
    const bool sizable = w->minimumSize() != w->maximumSize();
    // At the window's bottom-right corner (bottom-left right to left).
    const QPoint corner = mapTo(w, QPoint(width(), height()));
    const bool atCorner = w == this || (corner.y() == w->height() && corner.x() == w->width());
    m_noGrip = maximised || !sizable || !atCorner;
}

void CUIFStatusBar::RecalcLayout()
{
    const QRect inside = InsideRect();
    const int left = inside.left(), top = inside.top(), bottom = inside.top() + inside.height();
    int right = inside.left() + inside.width();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 1;
    m_gripSize = scrollBar < inside.height() ? scrollBar : inside.height();
    const int g = m_noGrip ? 0 : m_gripSize;
    right -= g;
    const int limit = g == 0 ? right + 1 : right;

    int free = kPaneGap + (right - left);
    for (const CUIFStatusBarPane& pane : m_panes) {
        free -= pane.textWidth + pane.iconWidth + kPaneGap + 4;
        if (pane.textWidth > 0 && pane.iconWidth > 0)
            free -= 4;
    }
    int x = left;
    int lastRight = left;
    bool stretched = false;
    for (CUIFStatusBarPane& pane : m_panes) {
        if (x >= limit) {
            pane.rect = QRect();
            continue;
        }
        int w = pane.iconWidth + pane.textWidth + ((pane.textWidth > 0 && pane.iconWidth > 0) ? 4 : 0) + 4;
        if ((pane.style & SBPS_STRETCH) && !stretched && free > 0) {
            w += free;
            stretched = true;
        }
        const int paneRight = std::min(x + w, limit);
        pane.rect = Edges(x, top, paneRight, bottom);
        lastRight = paneRight;
        x = paneRight + kPaneGap;
    }
    m_gripRect = g > 0 ? Edges(lastRight, top, lastRight + std::min(g, kTopBorder + inside.height()), bottom) : QRect();
}

int CUIFStatusBar::HitTestPane(QPoint point) const
{
    for (int i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].rect.contains(point))
            return i;
    return -1;
}

BOOL CUIFStatusBar::IsInGrip(QPoint point) const
{
    if (!HasGrip())
        return FALSE;
    const QRect inside = InsideRect();
    const int w = std::min(m_gripSize - 1, inside.height());
    const QRect area(inside.left() + inside.width() - w, inside.top(), w, inside.height());
    return area.contains(point);
}

QSize CUIFStatusBar::sizeHint() const
{
    // One text line with the pane borders, at least an icon's height.
    int icon = 0;
    for (const CUIFStatusBarPane& pane : m_panes)
        icon = std::max(icon, pane.iconHeight);
    return QSize(200, kTopBorder + std::max(fontMetrics().height(), icon) + 6);
}

void CUIFStatusBar::resizeEvent(QResizeEvent* event)
{
    UpdateGrip();
    RecalcLayout();
    update();
    QWidget::resizeEvent(event);
}
