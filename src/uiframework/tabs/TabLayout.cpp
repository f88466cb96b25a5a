#include "uiframework/tabs/TabLayout.h"

#include "uiframework/foundation/RectUtil.h"

#include <algorithm>

CUIFTabStyleFlags CUIFTabStyleFlags::FromStyle(int style)
{
    CUIFTabStyleFlags f;
    f.flat = style == 1 || style == 2;
    f.wideOverlap = style == 4;
    f.overlap = style == 5;
    f.halfOverlap = style == 6 || style == 7;
    f.sharedScrollBar = style == 2;
    f.scrollButtons = style != 0 && style != 6;
    f.hotTracking = style == 4;
    f.tooltips = !f.scrollButtons;
    return f;
}

CUIFTabLayout::CUIFTabLayout(int tabStyle, BOOL close, int loc)
    : style(std::clamp(tabStyle, 0, 7)), flags(CUIFTabStyleFlags::FromStyle(style)), closeButton(close),
      location(loc)
{
    if (flags.scrollButtons) {
        if (flags.flat)
            buttons << TabButtonFirst;
        buttons << TabButtonLeft << TabButtonRight;
        if (flags.flat)
            buttons << TabButtonLast;
        buttons << TabButtonClose;
    }
}

int CUIFTabLayout::GetVisibleTabsCount() const
{
    return int(std::count_if(tabs.begin(), tabs.end(), [](const CUIFTabRecord& r) { return r.visible; }));
}

BOOL CUIFTabLayout::IsStripHidden() const
{
    if (style == TabStyleFlatSharedScroll)
        return FALSE;
    const int visible = GetVisibleTabsCount();
    return (hideSingleTab && visible < 2) || (hideNoTabs && visible == 0);
}

BOOL CUIFTabLayout::HasImage(int tab) const
{
    return tab >= 0 && tab < tabs.size() && imageWidth > 0 && tabs[tab].image != -1;
}

int CUIFTabLayout::MeasureLabel(const CUIFTabRecord& rec) const
{
    if (rec.iconOnly || !measure)
        return 0;
    return measure(rec.label);
}

void CUIFTabLayout::OnSize(const QRect& clientRect)
{
    if (flags.sharedScrollBar) {
        const int space = clientRect.width() - 2 * borderSize - 4 * scrollBarExtent;
        if (space <= 2 * scrollBarExtent)
            scrollBarWidth = 0;
        else
            scrollBarWidth = space / 2 > 2 * scrollBarExtent ? space / 2 : space;
    }
    RecalcLayout(clientRect);
    if (IsScrolledOverlapping()) {
        scrollOffset = 0;
        firstVisibleTab = 0;
        EnsureTabVisible(activeTab);
    }
}

void CUIFTabLayout::RecalcLayout(const QRect& clientRect)
{
    client = clientRect;
    const BOOL hidden = IsStripHidden();
    const int stripHeight = hidden ? 0 : tabHeight;
    const int cl = client.x(), ct = client.y(), cr = RectRight(client), cb = RectBottom(client);
    int sl = cl + 2, sr = cr - 2, st = ct, sb = ct;

    int size = 0, room = 0;
    const int gap = 3;
    if (flags.scrollButtons) {
        size = stripHeight - 4;
        if (size <= glyphWidth + 6)
            size = glyphWidth + 6;
        if (!hidden)
            room = (int(buttons.size()) - (closeButton ? 0 : 1) - (windowListMode ? 1 : 0)) * (size + gap);
    }

    const int b = borderSize;
    if (flags.flat) {
        if (location == TabLocationTop) {
            st = ct + (b > 1 ? b - 1 : 0);
            sb = st + stripHeight;
        } else {
            sb = cb - (b > 1 ? b - 1 : 0);
            st = sb - stripHeight;
        }
        sl += room + 1;
        sr -= 1;
        BOOL collapsed = FALSE;
        if (client.height() < stripHeight + b) {
            sl = sr = 0;
            sb = st;
            collapsed = TRUE;
        }
        strip = RectLTRB(sl, st, sr, sb);
        const int y = st + (sb - st - size) / 2;
        PlaceButtons(cl + b + 1, y, size, collapsed ? 0 : size, hidden, gap);
    } else {
        if (location == TabLocationTop) {
            st = ct;
            sb = st + stripHeight;
        } else {
            sb = cb;
            st = sb - stripHeight;
        }
        if (flags.scrollButtons) {
            sr -= room;
            if (IsScrolledOverlapping() && !windowListMode) {
                sl += size;
                sr += size;
            }
        }
        strip = RectLTRB(sl, st, sr, sb);
        const int y = (st + sb) / 2 - size / 2;
        PlaceButtons(sr + 1, y, size, size, hidden, gap);
    }

    int al = cl, at = ct, ar = cr, ab = cb;
    if (b > 0) {
        al += b + 1;
        at += b + 1;
        ar -= b + 1;
        ab -= b + 1;
    }
    if (location == TabLocationTop)
        at = RectBottom(strip) + b;
    else
        ab = flags.flat ? strip.y() : strip.y() - b;
    if (flags.flat && b == 0) {
        al += 1;
        if (location == TabLocationTop)
            ab -= 1;
        else
            at += 1;
    }
    windowArea = RectLTRB(al, at, std::max(al, ar), std::max(at, ab));
    scrollBarRightLimit = RectRight(strip) - scrollBarExtent;

    PlaceScrollBar();
    LayoutTabs();
    UpdateScrollOffset();
}

void CUIFTabLayout::PlaceButtons(int x, int y, int size, int height, BOOL stripHidden, int gap)
{
    for (QRect& r : buttonRects)
        r = QRect();
    for (int i = 0; i < buttons.size(); ++i) {
        const int which = buttons[i];
        if (stripHidden || (which == TabButtonClose && !closeButton) || (i == 0 && windowListMode))
            continue;
        if (IsScrolledOverlapping() && i == 0) {
            buttonRects[which] = QRect(strip.x() - size - 1, y, size, height);
            continue;
        }
        buttonRects[which] = QRect(x, y, size, height);
        x += size + gap;
    }
}

void CUIFTabLayout::PlaceScrollBar()
{
    if (!flags.sharedScrollBar)
        return;
    const BOOL top = location == TabLocationTop;
    if (IsStripHidden()) {
        scrollBarRect = top ? strip.adjusted(0, 0, 0, -2) : strip.adjusted(0, 2, 0, 0);
        splitterRect = QRect();
        return;
    }
    if (scrollBarWidth < 2 * scrollBarExtent) {
        scrollBarRect = splitterRect = QRect();
        return;
    }
    const int st = strip.y(), sb = RectBottom(strip);
    QRect bar = RectLTRB(scrollBarRightLimit - scrollBarWidth, top ? st : st + 2, scrollBarRightLimit,
                         top ? sb - 2 : sb);
    QRect splitter = RectLTRB(bar.x() - 5, top ? st : st + 1, bar.x(), sb);
    const int lastRight = RectRight(buttonRects[TabButtonLast]);
    if (splitter.x() < lastRight)
        splitter = QRect();
    else
        strip.setRight(splitter.x() - 1);
    if (bar.x() < lastRight)
        bar = QRect();
    scrollBarRect = bar;
    splitterRect = splitter;
}

void CUIFTabLayout::LayoutTabs()
{
    someTabsHidden = FALSE;
    const int visibleCount = GetVisibleTabsCount();
    if (visibleCount == 0 || IsStripHidden() || tabHeight == 0)
        return;
    if (hideSingleTab && visibleCount <= 1) {
        for (CUIFTabRecord& rec : tabs) {
            rec.rect = QRect();
            rec.tooltip = FALSE;
        }
        return;
    }
    if (autoHideScrollButtons && !buttonsShown)
        strip.setLeft(borderSize);

    const int h = tabHeight;
    const int top = strip.y() + (location == TabLocationTop ? 2 : 0);
    const int bottom = RectBottom(strip) - 2 + (location == TabLocationTop ? 2 : 0);
    const int stripRight = RectRight(strip);
    int x = strip.x() - scrollOffset;
    int total = 0;
    BOOL firstSeen = FALSE;
    for (int i = 0; i < tabs.size(); ++i) {
        CUIFTabRecord& rec = tabs[i];
        if (!rec.visible) {
            rec.rect = QRect();
            rec.fullWidth = 0;
            rec.tooltip = FALSE;
            continue;
        }
        const int imageW = HasImage(i) ? imageWidth : 0;
        int width = MeasureLabel(rec) + 2 * kTabTextMargin + kTabImageMargin + imageW;
        int e = 0;
        if (style == TabStyle3DWideOverlap) {
            width += h + 2 * kTabImageMargin;
            e = h - kTabImageMargin - 1;
        } else if (style == TabStyle3DOverlap) {
            // The look starts an inactive tab's content a tab height in (past
            // the slope its left neighbour covers) and ends it 3 before the
            // right edge: the tab grows by both, less the text margins' spare.
            width += h - 1;
            e = h - kTabImageMargin - 1;
        } else if (flags.halfOverlap) {
            width += h / 2;
            e = h / 2;
        }
        rec.fullWidth = width;
        if (flags.halfOverlap) {
            // The natural width above is what shrinking to fit weighs; laid
            // whole, the tab has its label's room between its two slopes.
            width += 2 * HalfOverlapSlope(bottom - top) - h / 2;
        }
        QRect r = RectLTRB(x, top, x + width, bottom);
        if (windowListMode && RectRight(r) > stripRight) {
            // The first tab, or the active one with room for its start, is cut
            // at the strip's end; any other is dropped.
            const BOOL keep = !firstSeen || (i == activeTab && stripRight - r.x() >= e + 2 * kTabTextMargin);
            if (!keep) {
                rec.rect = QRect();
                rec.fullWidth = 0;
                rec.tooltip = FALSE;
                someTabsHidden = TRUE;
                continue;
            }
            r.setRight(stripRight - 1);
        }
        rec.rect = r;
        rec.tooltip = rec.alwaysTooltip || r.x() < strip.x() || RectRight(r) > stripRight;
        x += width - e + 1;
        total += width + 1 - (firstSeen ? e : 0);
        firstSeen = TRUE;
        if (flags.flat)
            rec.rect.setRight(rec.rect.right() + h / 2);
    }

    if (flags.scrollButtons)
        total += h / 2;
    else if (x < stripRight)
        total += h / 2;
    else
        ShrinkTabsToFit(visibleCount);
    totalTabsWidth = total;
}

void CUIFTabLayout::ShrinkTabsToFit(int visibleCount)
{
    const int h = tabHeight;
    const int stripWidth = strip.width();
    int f = 0;
    if (style == TabStyle3DHalfOverlap) {
        const int avail = stripWidth - h / 3;
        f = std::max(avail / visibleCount, imageWidth + h / 2);
    } else {
        f = stripWidth / visibleCount - 1;
    }
    int pool = 0, wide = 0;
    for (const CUIFTabRecord& rec : tabs) {
        if (!rec.visible)
            continue;
        if (rec.fullWidth < f)
            pool += f - rec.fullWidth;
        else
            ++wide;
    }
    if (wide > 0)
        f += pool / wide;

    const int top = strip.y() + (location == TabLocationTop ? 2 : 0);
    const int bottom = RectBottom(strip) - 2 + (location == TabLocationTop ? 2 : 0);
    int x = strip.x();
    for (int i = 0; i < tabs.size(); ++i) {
        CUIFTabRecord& rec = tabs[i];
        if (!rec.visible)
            continue;
        const int imageW = HasImage(i) ? imageWidth : 0;
        int width = 0;
        if (f < imageW + kTabImageMargin)
            width = (stripWidth + 2 * borderSize) / visibleCount;
        else if (rec.label.isEmpty() || rec.iconOnly)
            width = imageW + 2 * kTabTextMargin;
        else
            width = std::min(f, rec.fullWidth);
        if (style == TabStyle3DHalfOverlap)
            width += h / 2 - 1;
        rec.rect = RectLTRB(x, top, x + width, bottom);
        rec.tooltip = f < rec.fullWidth || rec.alwaysTooltip;
        x += width - (style == TabStyle3DHalfOverlap ? h / 2 : 0) + (pool > 0 ? 1 : 0);
    }
}

BOOL CUIFTabLayout::UpdateScrollOffset()
{
    if (!flags.scrollButtons) {
        scrollOffset = 0;
        return FALSE;
    }
    if (GetVisibleTabsCount() == 0) {
        if (autoHideScrollButtons)
            buttonsShown = FALSE;
        maxScrollOffset = scrollOffset = 0;
        return FALSE;
    }
    maxScrollOffset = std::max(0, strip.x() + totalTabsWidth - RectRight(strip));
    const int old = scrollOffset;
    scrollOffset = std::clamp(scrollOffset, 0, maxScrollOffset);
    if (autoHideScrollButtons)
        buttonsShown = scrollOffset > 0 || scrollOffset < maxScrollOffset;
    if (scrollOffset == old)
        return FALSE;
    LayoutTabs();
    return TRUE;
}

BOOL CUIFTabLayout::IsButtonEnabled(int button) const
{
    if (flags.flat || !flags.scrollButtons || (button != TabButtonLeft && button != TabButtonRight))
        return TRUE;
    if (!IsScrolledOverlapping()) {
        if (button == TabButtonLeft)
            return scrollOffset > 0;
        return windowListMode || scrollOffset < maxScrollOffset;
    }
    if (tabs.isEmpty())
        return FALSE;
    if (button == TabButtonLeft)
        return firstVisibleTab > 0;
    return windowListMode ||
           (RectRight(tabs.last().rect) > RectRight(strip) && firstVisibleTab < int(tabs.size()) - 1);
}

int CUIFTabLayout::ScrollRightGlyph() const
{
    if (windowListMode)
        return someTabsHidden ? 42 : 24;
    return 26;
}

BOOL CUIFTabLayout::EnsureTabVisible(int tab, BOOL* moveToFront)
{
    if (moveToFront)
        *moveToFront = FALSE;
    if (tab < 0 || tab >= tabs.size())
        return FALSE;
    if (!flags.scrollButtons || strip.width() <= 0)
        return TRUE;
    CUIFTabRecord& rec = tabs[tab];
    const int stripRight = RectRight(strip);
    if (windowListMode) {
        if (rec.rect.x() >= stripRight || RectIsEmpty(rec.rect)) {
            MoveRecord(tab, 0);
            if (moveToFront)
                *moveToFront = TRUE;
        }
        return TRUE;
    }
    if (rec.rect.x() < strip.x()) {
        scrollOffset -= strip.x() - rec.rect.x();
        if (IsScrolledOverlapping())
            firstVisibleTab = tab;
    } else if (RectRight(rec.rect) <= stripRight || rec.rect.width() > strip.width()) {
        return TRUE;
    } else if (!IsScrolledOverlapping()) {
        scrollOffset += RectRight(rec.rect) - stripRight;
    } else {
        while (RectRight(rec.rect) > stripRight) {
            if (firstVisibleTab >= tabs.size())
                return FALSE;
            const int step = tabs[firstVisibleTab].rect.width() - (tabHeight - kTabImageMargin - 1);
            scrollOffset += step;
            rec.rect.translate(-step, 0);
            ++firstVisibleTab;
        }
    }
    LayoutTabs();
    UpdateScrollOffset();
    return TRUE;
}

BOOL CUIFTabLayout::ScrollCommand(int button)
{
    const int old = scrollOffset;
    const BOOL overlapping = IsScrolledOverlapping();
    switch (button) {
    case TabButtonLeft:
        if (!overlapping)
            scrollOffset -= 20;
        else if (firstVisibleTab > 0) {
            --firstVisibleTab;
            scrollOffset -= tabs[firstVisibleTab].rect.width() - (tabHeight - kTabImageMargin - 2);
        }
        break;
    case TabButtonRight:
        if (!overlapping)
            scrollOffset += 20;
        else if (firstVisibleTab < tabs.size()) {
            scrollOffset += tabs[firstVisibleTab].rect.width() - (tabHeight - kTabImageMargin - 1);
            ++firstVisibleTab;
        }
        break;
    case TabButtonFirst:
        scrollOffset = 0;
        break;
    case TabButtonLast:
        scrollOffset = maxScrollOffset;
        break;
    default:
        return FALSE;
    }
    scrollOffset = overlapping ? std::max(0, scrollOffset) : std::clamp(scrollOffset, 0, maxScrollOffset);
    if (scrollOffset == old)
        return FALSE;
    LayoutTabs();
    return TRUE;
}

int CUIFTabLayout::GetTabFromPoint(const QPoint& pt) const
{
    if (!strip.contains(pt))
        return -1;
    if (IsScrolledOverlapping() && activeTab >= 0 && activeTab < tabs.size() && tabs[activeTab].visible &&
        tabs[activeTab].rect.contains(pt)) {
        // The active tab lies over its neighbours, except near its sloped
        // left edge, where the previous tab shows.
        if (activeTab == 0)
            return activeTab;
        const QRect& r = tabs[activeTab].rect;
        const int height = r.height();
        const int dx = pt.x() - r.x(), dy = pt.y() - r.y();
        if (pt.x() >= r.x() + height || 2 * (dx * dx + dy * dy) >= height * height)
            return activeTab;
        for (int i = activeTab - 1; i >= 0; --i)
            if (tabs[i].visible)
                return i;
        return activeTab;
    }
    for (int i = 0; i < tabs.size(); ++i)
        if (tabs[i].visible && tabs[i].rect.contains(pt))
            return i;
    return -1;
}

int CUIFTabLayout::DragTargetAt(int x, int currentTarget) const
{
    for (int i = 0; i < tabs.size(); ++i) {
        const CUIFTabRecord& rec = tabs[i];
        if (!rec.visible)
            continue;
        const int half = rec.rect.x() + rec.rect.width() / 2;
        if (x >= rec.rect.x() && x < half && i != currentTarget)
            return i;
        if (x >= half && x < RectRight(rec.rect) && i + 1 != currentTarget)
            return i + 1;
    }
    return -1;
}

BOOL CUIFTabLayout::ApplyDrop(int source, int target)
{
    if (source < 0 || source >= tabs.size() || target < 0 || target > tabs.size() || source == target)
        return FALSE;
    tabs.insert(target, tabs[source]);
    if (source < target) {
        tabs.removeAt(source);
        activeTab = target - 1;
    } else {
        tabs.removeAt(source + 1);
        activeTab = target;
    }
    return TRUE;
}

void CUIFTabLayout::MoveRecord(int index, int newPosition)
{
    if (index < 0 || index >= tabs.size() || index == newPosition)
        return;
    const QWidget* activeWindow = activeTab >= 0 && activeTab < tabs.size() ? tabs[activeTab].window.data() : nullptr;
    const int activeBefore = activeTab;
    const CUIFTabRecord rec = tabs[index];
    if (newPosition < 0 || newPosition >= tabs.size()) {
        tabs.append(rec);
        tabs.removeAt(index);
    } else {
        tabs.removeAt(index);
        tabs.insert(newPosition, rec);
    }
    // The active record keeps its place in the order of records.
    if (activeBefore == index)
        activeTab = (newPosition < 0 || newPosition >= tabs.size()) ? int(tabs.size()) - 1 : newPosition;
    else if (activeBefore >= 0 && activeWindow) {
        for (int i = 0; i < tabs.size(); ++i)
            if (tabs[i].window == activeWindow)
                activeTab = i;
    } else if (activeBefore >= 0) {
        int shifted = activeBefore;
        if (index < activeBefore && (newPosition < 0 || newPosition >= activeBefore))
            --shifted;
        else if (index > activeBefore && newPosition >= 0 && newPosition <= activeBefore)
            ++shifted;
        activeTab = shifted;
    }
}

COLORREF CUIFTabLayout::GetTabBackColor(int tab) const
{
    if (tab < 0 || tab >= tabs.size())
        return COLORREF(-1);
    const COLORREF own = tabs[tab].backColor;
    if (own != COLORREF(-1) || !autoColors)
        return own;
    // An empty palette has no entry to repeat.
    if (palette.isEmpty())
        return COLORREF(-1);
    return palette[tab % palette.size()];
}

BOOL CUIFTabLayout::HasTabColors() const
{
    for (int i = 0; i < tabs.size(); ++i)
        if (GetTabBackColor(i) != COLORREF(-1))
            return TRUE;
    return FALSE;
}

void CUIFTabLayout::BuildAutoColors(int bitsPerPixel)
{
    if (!defaultPalette)
        return;
    palette.clear();
    if (bitsPerPixel <= 8) {
        palette << RGB(0, 255, 0) << RGB(0, 255, 255) << RGB(255, 0, 255) << RGB(192, 192, 192) << RGB(255, 255, 0);
    } else {
        palette << RGB(148, 175, 230) << RGB(255, 219, 117) << RGB(189, 205, 159) << RGB(240, 158, 159)
                << RGB(186, 166, 225) << RGB(154, 191, 180) << RGB(247, 182, 131) << RGB(213, 164, 187);
    }
}
