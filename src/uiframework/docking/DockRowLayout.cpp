#include "uiframework/docking/DockRowLayout.h"

#include <algorithm>

// The margin a row with sizing bars keeps beside their minimums.
static constexpr int kSizingMargin = 2;

void CUIFDockRowLayout::Compute()
{
    extents.clear();
    QList<int> sizing, lengths, minima, others, otherExtents, otherMinima;
    QList<bool> shownFlags;
    int minimum = 0, sizingMinimum = 0;
    for (int i = 0; i < bars.size(); ++i) {
        const Bar& b = bars[i];
        extents << b.extent;
        if (!b.sizing) {
            others << i;
            otherExtents << b.extent;
            otherMinima << b.minimum;
            minimum += b.minimum;
            continue;
        }
        sizing << i;
        lengths << b.extent;
        minima << b.minimum;
        shownFlags << bool(b.shown);
        sizingMinimum += b.minimum;
    }
    if (!sizing.isEmpty())
        sizingMinimum += kSizingMargin;
    fits = minimum + sizingMinimum <= length || bars.size() <= 1;
    if (!fits) {
        extents.clear();
        return;
    }
    otherExtents = ShrinkToFit(otherExtents, otherMinima, length - sizingMinimum);
    int fixed = 0;
    for (int i = 0; i < others.size(); ++i) {
        extents[others[i]] = otherExtents[i];
        fixed += otherExtents[i];
    }
    if (sizing.isEmpty())
        return;
    lengths = FitLengths(lengths, minima, shownFlags, length - fixed);
    // A bar that has the row keeps it: the others at their minimum.
    int expanded = -1, rest = fixed;
    for (int i = 0; i < sizing.size(); ++i) {
        if (bars[sizing[i]].expanded && expanded < 0)
            expanded = i;
        else
            rest += minima[i];
    }
    if (expanded >= 0 && sizing.size() > 1)
        for (int i = 0; i < sizing.size(); ++i)
            lengths[i] = i == expanded ? length - rest : minima[i];
    for (int i = 0; i < sizing.size(); ++i)
        extents[sizing[i]] = lengths[i];
}

QList<int> CUIFDockRowLayout::ShrinkToFit(QList<int> extents, const QList<int>& minima, int room)
{
    int over = -room;
    for (int e : extents)
        over += e;
    for (int i = int(extents.size()) - 1; i >= 0 && over > 0; --i) {
        const int give = std::min(over, std::max(0, extents[i] - minima[i]));
        extents[i] -= give;
        over -= give;
    }
    return extents;
}

QList<int> CUIFDockRowLayout::FitLengths(QList<int> lengths, const QList<int>& minima, const QList<bool>& shown, int length)
{
    // One pixel at a time, in row order; bars just shown keep their length
    // while the others can give.
    auto sum = [&] {
        int s = 0;
        for (int l : lengths)
            s += l;
        return s;
    };
    BOOL spareShown = TRUE;
    while (sum() != length) {
        BOOL changed = FALSE;
        for (int i = 0; i < lengths.size(); ++i) {
            const int diff = length - sum();
            if (diff == 0)
                break;
            if (spareShown && shown[i])
                continue;
            if (diff < 0 && lengths[i] <= minima[i])
                continue;
            lengths[i] += diff > 0 ? 1 : -1;
            changed = TRUE;
        }
        if (!changed) {
            if (!spareShown)
                break; // every bar at its minimum
            spareShown = FALSE;
        }
    }
    return lengths;
}
