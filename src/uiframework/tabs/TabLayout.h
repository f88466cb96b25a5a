#pragma once
// The tab window's state and layout maths, apart from any widget: the tab
// records, the style flags, the settings a host writes, and the algorithms
// that place the tab strip, the buttons, the window area and each tab, scroll
// the strip, find the tab under a point or the drop place of a dragged tab,
// and hand out the automatic tab colours. CUIFTabWnd owns one and turns its
// answers into child-window geometry and painting; tests drive it alone.
//
// Rectangles are Qt rectangles; the maths counts right and bottom edges as the
// first column and row outside (RectUtil.h's helpers). Label widths come from
// a measuring function the owner sets (the font's advance of the label).

#include "platform/core/WinTypes.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>

// Space around a label and an image inside a tab.
constexpr int kTabTextMargin = 4;
constexpr int kTabImageMargin = 4;

// The horizontal run of one sloped side of a half-overlapping tab (styles 6
// and 7) whose rectangle is rectHeight pixels high. The looks draw the outline
// with it and keep the label between the two slopes; the layout makes a tab
// at its full width that much wider on each side, so its label shows whole.
constexpr int HalfOverlapSlope(int rectHeight)
{
    return (rectHeight - 1) / 2 + 2;
}

// The eight looks of a tab window (the style given to CUIFTabWnd::Create).
enum TabStyle {
    TabStyle3D = 0,                // 3-D tabs that shrink to fit
    TabStyleFlat = 1,              // flat tabs, scroll buttons at the left
    TabStyleFlatSharedScroll = 2,  // flat tabs sharing the strip with a scroll bar
    TabStyle3DScrolled = 3,        // 3-D tabs with scroll buttons at the right
    TabStyle3DWideOverlap = 4,     // wide overlapping 3-D tabs
    TabStyle3DOverlap = 5,         // overlapping 3-D tabs
    TabStyle3DHalfOverlap = 6,     // half-overlapping tabs that shrink to fit
    TabStyle3DHalfOverlapScrolled = 7,
};

// Where the strip lies.
enum TabLocation { TabLocationBottom = 0, TabLocationTop = 1 };

// The buttons of a tab window, in creation order.
enum TabButton { TabButtonFirst = 0, TabButtonLeft = 1, TabButtonRight = 2, TabButtonLast = 3, TabButtonClose = 4 };

// What a style means, derived once at creation.
struct CUIFTabStyleFlags {
    BOOL flat = FALSE;
    BOOL wideOverlap = FALSE;
    BOOL overlap = FALSE;
    BOOL halfOverlap = FALSE;
    BOOL sharedScrollBar = FALSE;
    BOOL scrollButtons = FALSE;
    BOOL hotTracking = FALSE;
    BOOL tooltips = FALSE; // per-tab tooltips (the styles without scroll buttons)
    static CUIFTabStyleFlags FromStyle(int style);
};

// One tab.
struct CUIFTabRecord {
    QString label;
    int image = -1; // index into the tab images, -1 none (always -1 in flat styles)
    QRect rect;     // in the tab window, empty when the tab has no place
    BOOL visible = TRUE;
    QPointer<QWidget> window;
    int fullWidth = 0; // natural width from the last layout (0 hidden or dropped)
    COLORREF textColor = COLORREF(-1);
    COLORREF backColor = COLORREF(-1);
    BOOL iconOnly = FALSE;
    BOOL alwaysTooltip = FALSE;
    BOOL tooltip = FALSE; // the last layout gave the tab a tooltip (its label is cut)
};

class CUIFTabLayout {
public:
    explicit CUIFTabLayout(int style = TabStyle3D, BOOL closeButton = FALSE, int location = TabLocationBottom);

    // Creation choices (fixed for the window's life except the location).
    int style;
    CUIFTabStyleFlags flags;
    BOOL closeButton;
    int location;

    QList<CUIFTabRecord> tabs;
    int activeTab = -1;

    // Metrics the owner fills in: tab height, tab image size, the scroll bar
    // extent (height of a horizontal bar, width of a vertical one) and the
    // glyph width of the buttons.
    int tabHeight = 0;
    int imageWidth = 0;
    int imageHeight = 0;
    int scrollBarExtent = 16;
    int glyphWidth = 9;
    std::function<int(const QString&)> measure;

    // Settings hosts write.
    int borderSize = 3;
    BOOL hideSingleTab = FALSE;
    BOOL hideNoTabs = FALSE;
    BOOL windowListMode = FALSE;
    BOOL autoHideScrollButtons = FALSE;
    BOOL autoColors = FALSE;
    BOOL defaultPalette = TRUE;

    // Layout results.
    QRect client;
    QRect strip;
    QRect windowArea;
    int scrollBarRightLimit = 0;
    QList<int> buttons;        // TabButton values in creation order
    QRect buttonRects[5];      // by TabButton (empty: hidden in place)
    BOOL buttonsShown = TRUE;  // with autoHideScrollButtons: shown while the strip scrolls
    int scrollOffset = 0;
    int maxScrollOffset = 0;
    int totalTabsWidth = 0;
    int firstVisibleTab = 0;   // scrolled overlapping styles
    BOOL someTabsHidden = FALSE;
    int scrollBarWidth = 0;    // shared scroll bar (style 2)
    QRect scrollBarRect;
    QRect splitterRect;

    // The palette of the automatic colours.
    QList<COLORREF> palette;

    // Styles 4 to 7 (scroll buttons at both ends, overlapping tabs).
    BOOL IsScrolledOverlapping() const { return style >= TabStyle3DWideOverlap; }
    int GetVisibleTabsCount() const;
    BOOL IsStripHidden() const;
    BOOL HasImage(int tab) const;

    // Places strip, buttons and window area in client, then the tabs.
    void RecalcLayout(const QRect& clientRect);
    // A new size: the shared scroll bar's width, then RecalcLayout.
    void OnSize(const QRect& clientRect);
    void PlaceScrollBar();
    void LayoutTabs();
    // Clamps the offset; TRUE when it changed (the tabs are laid again).
    BOOL UpdateScrollOffset();
    // Whether a button is enabled (non-flat styles follow the scrolling; the
    // others always are).
    BOOL IsButtonEnabled(int button) const;
    // The glyph the scroll-right button shows.
    int ScrollRightGlyph() const;
    // Scrolls the strip so the tab is seen; FALSE out of range. In
    // window-list mode a tab without a place moves to the front (moved is
    // set; the owner moves its record).
    BOOL EnsureTabVisible(int tab, BOOL* moveToFront = nullptr);
    // A scroll button's command; TRUE when the offset changed.
    BOOL ScrollCommand(int button);

    // The tab under a point of the window, -1 none.
    int GetTabFromPoint(const QPoint& pt) const;
    // The drop place while a tab is dragged to x; -1 when it does not change.
    int DragTargetAt(int x, int currentTarget) const;
    // Moves the record at source to the drop place target (the window's
    // activeTab follows it); TRUE when something moved.
    BOOL ApplyDrop(int source, int target);
    // Moves a record to a new index (-1: the end), keeping the active record.
    void MoveRecord(int index, int newPosition);

    // The tab's background colour: its own, else with automatic colours the
    // palette entry by index (-1 when the palette is empty), -1 out of range.
    COLORREF GetTabBackColor(int tab) const;
    BOOL HasTabColors() const;
    // Refills the palette for a colour depth (with the default palette only).
    void BuildAutoColors(int bitsPerPixel);

private:
    int MeasureLabel(const CUIFTabRecord& rec) const;
    void ShrinkTabsToFit(int visibleCount);
    void PlaceButtons(int x, int y, int size, int height, BOOL stripHidden, int gap);
};
