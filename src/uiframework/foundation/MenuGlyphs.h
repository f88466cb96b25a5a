#pragma once
// The framework's built-in 9 x 9 glyphs (arrows, check mark, radio dot,
// caption buttons, chevrons), drawn by index from one process-wide image
// strip. The strip is drawn on first use in the current text colours on a
// magenta key and emptied after a colour change and by the library clean-up,
// so the next glyph drawn shows the current colours.
//
// Indexes (the one after a normal glyph is its disabled form where noted):
//   0/1 down arrow, 2/3 right arrow, 4 right arrow on a selected row,
//   6/7 check mark, 8/9 minimise, 10/11 restore, 12/13 close, 14/15 maximise,
//   16/17 up arrow, 18 show-all mark (double down chevron), 19/20 left arrow,
//   21 chevron (double right), 22/23 radio dot, 24/25 menu button's down
//   arrow, 26/27 menu button's right arrow, 28 down arrow on a selected
//   (dropped) button, 29/30/31 minimise, restore and close on a pressed
//   highlighted button, 32/33 scroll to first and to last (bar and arrows),
//   34 scroll left (filled, 39 its disabled form), 42 the window list with
//   tabs left out (a down arrow under a bar), 43 left arrow and 44 up arrow
//   on a selected (dark) face. Other indexes draw nothing.
// Glyph 2 points right everywhere (sub-menu marks, menu buttons, horizontal
// spins); the left arrow is 19.

#include "platform/core/WinTypes.h"

#include <QPoint>
#include <QRect>
#include <QSize>

class CUIFImageStrip;
class QPainter;

class CUIFMenuGlyphs {
public:
    static constexpr int kCell = 9;
    static constexpr int kCount = 45;

    static constexpr int kArrowDown = 0;
    static constexpr int kArrowRight = 2;
    static constexpr int kArrowRightSelected = 4;
    static constexpr int kCheck = 6;
    static constexpr int kMinimize = 8;
    static constexpr int kRestore = 10;
    static constexpr int kClose = 12;
    static constexpr int kMaximize = 14;
    static constexpr int kArrowUp = 16;
    static constexpr int kShowAll = 18;
    static constexpr int kArrowLeft = 19;
    static constexpr int kChevron = 21;
    static constexpr int kRadio = 22;
    static constexpr int kMenuButtonDown = 24;
    static constexpr int kMenuButtonRight = 26;
    static constexpr int kArrowDownSelected = 28;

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
    // The strip itself (for a button that draws glyphs as its image).
    static CUIFImageStrip& Strip();
};
