#pragma once
// The outlook bar's layout maths, apart from any widget: the page buttons
// (the active page's button and those before it stacked at the top, the
// others at the bottom), the work area between them, the active page's
// shortcut buttons scrolled by whole buttons, the two scroll arrows and the
// splitter on the bar's inner edge. Coordinates are the bar's client
// coordinates.

#include "platform/core/WinTypes.h"

#include <QList>
#include <QRect>
#include <QSize>

struct CUIFOutlookBarLayout {
    enum Side { DockLeft, DockRight, DockTop, DockBottom, Floating };

    // Inputs.
    QRect client;
    Side side = DockLeft;
    BOOL resizable = FALSE;
    int pageButtonHeight = 20;
    int pageCount = 0;
    int activeIndex = -1;     // index of the active page in display order, -1: none
    QList<QSize> buttonSizes; // the active page's shortcut buttons
    int scrollOffset = 0;     // pixels scrolled along the buttons' axis
    int buttonSpacing = 2;    // gap before every shortcut button
    int arrowSide = 16;       // the scroll arrows' square side
    // Page buttons shown (-1: all); with a count, a bar docked at a side
    // shows the first count page buttons, the small toolbar (toolBarHeight
    // high) at the bottom and the page splitter above the lower stack.
    int visiblePageButtons = -1;
    int toolBarHeight = 0;
    static constexpr int kPageSplitterHeight = 5;

    // Outputs of Compute.
    QList<QRect> pageRects;
    QRect headerRect; // the page buttons before the work area
    QRect workArea;   // between the two page-button stacks, without the splitter
    QList<QRect> buttonRects;
    BOOL canScrollDown = FALSE;
    QRect splitterRect;
    QRect scrollUpRect, scrollDownRect; // empty when the arrow is not shown
    QRect pageSplitterRect, toolBarRect;  // empty without a page-button count

    // Buttons run left to right when the bar is docked at the top or bottom.
    BOOL IsHorizontal() const { return side == DockTop || side == DockBottom; }
    // The page-button count is in use (a count, docked at a side).
    BOOL LimitsPageButtons() const { return visiblePageButtons >= 0 && !IsHorizontal(); }
    void Compute();
    // The splitter band: 3 pixels on the inner edge (empty without resizable).
    static QRect SplitterRect(const QRect& client, Side side, BOOL resizable);
    // Index of the page button under the point, -1 for none.
    int PageAt(const QPoint& pt) const;
    // Index of the shortcut button under the point inside the work area, -1 for none.
    int ButtonAt(const QPoint& pt) const;
};
