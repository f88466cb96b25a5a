#pragma once
// The caption bar's layout maths, apart from the widget: the places of the
// image, the button and the text on one row of the bar's client rectangle,
// each aligned left, right or centred (the centred ones from the middle in
// the order image, button, text), kept inside the margins and clear of each
// other (the text's drawing rectangle gives way to the image and the button,
// the button to the image). The widget measures; this places.

#include "platform/core/WinTypes.h"

#include <QRect>
#include <QSize>

struct CUIFCaptionBarLayout {
    enum Alignment { AlignLeft = 1, AlignRight = 2, AlignCenter = 3 };

    // Inputs.
    QRect client;
    int margin = 4;
    int spacing = 4;
    BOOL hasImage = FALSE;
    QSize imageSize;
    BOOL stretchImage = FALSE; // the image as tall as the client less the margins
    int imageAlignment = AlignLeft;
    BOOL hasButton = FALSE;
    int buttonWidth = 0;       // the label's width with its padding
    int buttonAlignment = AlignRight;
    BOOL hasText = FALSE;
    QSize textSize;            // the text measured in the client
    int textAlignment = AlignLeft;

    // Outputs of Compute. An alignment none of the three has ends the
    // layout at the button or the text, leaving the rest empty.
    QRect imageRect, buttonRect, textRect, textDrawRect;

    void Compute();

private:
    // Keeps r inside bounds less m (keepWidth: moved rather than cut).
    static void ClampToBounds(QRect& r, const QRect& bounds, int m, BOOL keepWidth);
    // Cuts r clear of obstacle and spacing, on the side away from it.
    void TrimAgainst(QRect& r, const QRect& obstacle, BOOL obstacleOnRight) const;
};
