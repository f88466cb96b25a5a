#pragma once
// One row of a dock side laid out along its length, apart from any widget:
// the rule the side's layout and a dragged bar's landing outline share.
// Sizing bars share the row's length and bars of other kinds (toolbars) keep
// their own extent, giving up length from the last one back (down to their
// least) while the sizing bars lack their minimums. A row too short for every
// bar's minimum does not fit: its last bar has to wrap into a row of its own.
// The sizing bars are fitted one pixel at a time in row order, none below its
// minimum, bars just shown keeping their length while the others can give; a
// sizing bar that has the row (expanded) takes what the others leave at
// their minimums.

#include "platform/core/WinTypes.h"

#include <QList>

struct CUIFDockRowLayout {
    struct Bar {
        BOOL sizing = FALSE;   // a sizing bar, else one of another kind
        int extent = 0;        // its length along the row (another kind: its gripper included)
        int minimum = 0;       // the least length it takes
        BOOL shown = FALSE;    // a sizing bar just shown: keeps its length while others can give
        BOOL expanded = FALSE; // a sizing bar that has the row
    };

    // Inputs.
    QList<Bar> bars; // the row's visible bars in order
    int length = 0;  // the length the row shares

    // Outputs of Compute.
    BOOL fits = TRUE;    // FALSE: too short for every bar's minimum (the last bar wraps)
    QList<int> extents;  // each bar's length along the row (when it fits)

    void Compute();

    // The lengths a row's sizing bars take in length (see above).
    static QList<int> FitLengths(QList<int> lengths, const QList<int>& minima, const QList<bool>& shown, int length);
    // Extents shrunk from the last back, none below its minimum, until they
    // add up to at most room (or every one is at its minimum).
    static QList<int> ShrinkToFit(QList<int> extents, const QList<int>& minima, int room);
};
