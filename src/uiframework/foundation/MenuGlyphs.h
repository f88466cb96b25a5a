#pragma once
// The framework's small 9 x 9 glyphs (arrows of drop-down and spin buttons,
// ...), drawn by index. The strip is made on first use in the current text
// colours and emptied after a colour change, so the next glyph drawn shows
// the new colours.
//
// Indexes: 0 down arrow, 1 down arrow disabled, 2 left arrow, 3 left arrow
// disabled, 16 up arrow, 17 up arrow disabled, 19 right arrow, 20 right arrow
// disabled, 28 down arrow in the selection text colour (a dropped button).
// Other indexes draw nothing.

#include "platform/core/WinTypes.h"

#include <QPoint>
#include <QRect>
#include <QSize>

class QPainter;

class CUIFMenuGlyphs {
public:
    static constexpr int kCell = 9;
    static constexpr int kCount = 40;

    // Makes the strip when it is empty; FALSE when it cannot be made.
    static BOOL Initialize();
    // The glyph at pt, scaled to size (0 x 0: the cell size).
    static void Draw(QPainter* dc, int glyph, const QPoint& pt, const QSize& size = QSize(0, 0));
    // The glyph centred in rect (an odd remainder goes to the right and down).
    static void DrawCentered(QPainter* dc, int glyph, const QRect& rect, QSize size = QSize(0, 0));
    // Empties the strip (after a colour change and at the library clean-up).
    static void CleanUp();
    // TRUE while the strip is made.
    static BOOL IsInitialized();
};
