#pragma once
// The parts of the buffered list that do not depend on which Qt view shows
// the rows, so that a page drawing its own views (the photo list's tiles and
// detail rows) shows the same hint as CBufferedListCtrl:
// - the state: whether a hint is wanted and its string id, and whether the
//   user is dragging the vertical scroll bar's thumb;
// - the layout: where a hint of a given size sits in the rows' area;
// - the painting: the grey hint in the view's own font.

#include "platform/core/WinTypes.h"

#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

struct CBufferedListState {
    BOOL scrolling = FALSE;   // the vertical thumb is being dragged
    BOOL emptyTextOn = FALSE; // draw the hint while the list has no rows
    UINT emptyTextId = 0;     // language string id of the hint

    void SetEmptyText(BOOL on, UINT id)
    {
        emptyTextOn = on;
        emptyTextId = id;
    }
    // The string id of the hint to draw over rowCount rows, 0 for none.
    UINT ShownHintId(int rowCount) const { return rowCount == 0 && emptyTextOn ? emptyTextId : 0; }
};

// The hint's grey (0x999999).
inline constexpr unsigned kBufferedListHintRgb = 0x999999;

// Where a hint of textSize sits in client: centred across, its middle on the
// middle of the client's height.
QRect BufferedListHintRect(const QRect& client, const QSize& textSize);

// Draws text as the hint over client with the painter's font (nothing for an
// empty text).
void PaintBufferedListHint(QPainter& painter, const QRect& client, const QString& text);
