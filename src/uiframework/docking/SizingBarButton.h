#pragma once
// One caption button of a docking bar's caption (a sizing bar's hide and
// expand buttons, a mini frame's close and pin buttons): where it is, whether
// it is pushed, under the mouse or hidden, and which glyph it shows. The look
// draws its face (OnDrawCaptionButton) and asks the button for its glyph
// (DrawGlyph), so every look frames the same glyphs.

#include "platform/core/WinTypes.h"

#include <QPoint>
#include <QRect>
#include <QSize>

class QPainter;

class CUIFSizingBarButton {
public:
    // The caption button's hit code (the bar's HTSIZINGBAR_ codes): 19 hide
    // (close), 9 expand; a mini frame's pin button uses 20.
    static constexpr int kHide = 19;
    static constexpr int kExpand = 9;
    static constexpr int kPin = 20;

    CUIFSizingBarButton() = default;
    explicit CUIFSizingBarButton(int hitCode) : hit(hitCode) {}

    // The glyph cell plus 5 each way; 0 x 0 while hidden.
    static QSize GetFullSize();
    QSize GetSize() const { return hidden ? QSize(0, 0) : GetFullSize(); }
    QRect GetRect() const { return QRect(pos, GetSize()); }

    // The glyph for the painter's pen colour (dark glyphs on a light face,
    // light ones when any channel of the colour is above 0xC0): the hide
    // button's cross, the expand button's arrows by orientation and state.
    // horzDock: the bar is docked at the top or bottom (for a pin: the frame
    // is rolled up); expanded: the bar has the whole row (for a pin: the
    // frame rolls up by itself).
    void DrawGlyph(QPainter* dc, QRect rect, BOOL horzDock, BOOL expanded, BOOL disabled) const;
    // The glyph index DrawGlyph draws (the table test reads it).
    int GlyphIndex(BOOL horzDock, BOOL expanded, BOOL disabled, BOOL light) const;

    // Draws the button through the current look: the pen colour is the grey
    // text colour when disabled, else black or white against textColor when
    // the button has one, else the caption's; restored afterwards.
    void Draw(QPainter* dc, BOOL horzDock, BOOL expanded, BOOL disabled);

    BOOL pushed = FALSE;
    BOOL focused = FALSE; // under the mouse
    int hit = -1;
    BOOL hidden = FALSE;
    COLORREF textColor = COLORREF(-1);
    QPoint pos;
};
