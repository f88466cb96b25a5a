#include "uiframework/bars/CaptionBarLayout.h"

#include <algorithm>

namespace {
QRect Edges(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}
int Right(const QRect& r)
{
    return r.left() + r.width();
}
} // namespace

void CUIFCaptionBarLayout::ClampToBounds(QRect& r, const QRect& bounds, int m, BOOL keepWidth)
{
    const int width = r.width();
    if (r.left() < bounds.left() + m) {
        r.setLeft(bounds.left() + m);
        if (keepWidth)
            r.setWidth(width);
    }
    if (Right(r) > Right(bounds) - m) {
        r.setRight(Right(bounds) - m - 1);
        if (keepWidth)
            r.setLeft(Right(r) - width);
    }
}

void CUIFCaptionBarLayout::TrimAgainst(QRect& r, const QRect& obstacle, BOOL obstacleOnRight) const
{
    if (r.isEmpty() || obstacle.isEmpty())
        return;
    const int L = obstacle.left() - spacing, R = Right(obstacle) + spacing;
    int left = r.left(), right = Right(r);
    if (L <= left && left <= R)
        left = R;
    if (L <= right && right <= R)
        right = L;
    if (left >= L && right <= R)
        right = left;
    if (left <= L && right >= R) {
        if (obstacleOnRight)
            right = L;
        else
            left = R;
    }
    if (obstacleOnRight ? left >= R : right <= L)
        left = right;
    r = Edges(left, r.top(), std::max(left, right), r.top() + r.height());
}

void CUIFCaptionBarLayout::Compute()
{
    imageRect = buttonRect = textRect = textDrawRect = QRect();
    const QSize image = imageSize;
    const int H = client.height();
    const int midY = client.top() + H / 2;
    int leftX = client.left() + margin;
    int rightX = Right(client) - margin;
    int centreX = client.left() + client.width() / 2;
    BOOL imageCentred = FALSE, buttonCentred = FALSE, textCentred = FALSE;
    BOOL buttonImage = FALSE, textImage = FALSE, textButton = FALSE;

    if (hasImage) {
        const int top = image.height() < H ? midY - image.height() / 2 : client.top() + margin;
        const int bottom = stretchImage ? client.top() + H - margin : top + image.height();
        int left = 0, right = 0;
        switch (imageAlignment) {
        case AlignLeft:
            left = leftX;
            right = leftX + image.width();
            leftX = right + spacing;
            break;
        case AlignRight:
            left = rightX - image.width();
            right = rightX;
            rightX = left - spacing;
            buttonImage = textImage = TRUE;
            break;
        case AlignCenter:
            imageCentred = TRUE;
            right = image.width(); // placed from the middle below
            centreX -= image.width() / 2;
            buttonImage = buttonAlignment == AlignLeft;
            textImage = textAlignment == AlignLeft;
            break;
        default:
            break;
        }
        imageRect = Edges(left, top, std::max(left, right), bottom);
    }
    if (hasButton) {
        const int w = buttonWidth;
        int left = 0;
        switch (buttonAlignment) {
        case AlignLeft:
            // The first thing on the left touches the edge.
            left = leftX == client.left() + margin ? client.left() : leftX;
            leftX = left + w + spacing;
            break;
        case AlignRight:
            left = rightX == Right(client) - margin ? Right(client) - w : rightX - w;
            rightX = left - spacing;
            textButton = TRUE;
            break;
        case AlignCenter:
            buttonCentred = TRUE;
            centreX -= w / 2;
            textButton = textAlignment == AlignLeft;
            break;
        default:
            return; // an alignment no element has: the layout ends here
        }
        buttonRect = Edges(left, client.top(), left + w, client.top() + H);
    }
    int textWidth = 0;
    if (hasText) {
        textWidth = textSize.width();
        const int th = textSize.height();
        const int top = midY - th / 2;
        int left = 0;
        switch (textAlignment) {
        case AlignLeft: left = leftX; break;
        case AlignRight: left = rightX - textWidth; break;
        case AlignCenter:
            textCentred = TRUE;
            centreX -= textWidth / 2;
            break;
        default: return; // an alignment no element has: the layout ends here
        }
        textRect = Edges(left, top, left + textWidth, top + th);
        ClampToBounds(textRect, client, margin, FALSE);
        textDrawRect = textRect;
    }
    // The centred elements from the middle, in the order image, button, text.
    if (imageCentred) {
        imageRect.moveLeft(centreX);
        centreX += imageRect.width() + spacing;
    }
    if (buttonCentred) {
        buttonRect.moveLeft(centreX);
        centreX += buttonRect.width() + spacing;
    }
    if (textCentred) {
        textRect.moveLeft(centreX);
        textRect.setWidth(textWidth);
        ClampToBounds(textRect, client, margin, FALSE);
        textDrawRect = textRect;
    }
    if (hasImage)
        ClampToBounds(imageRect, client, margin, !stretchImage);
    QRect button = buttonRect;
    if (hasButton && hasImage)
        TrimAgainst(button, imageRect, buttonImage);
    if (hasButton)
        ClampToBounds(button, client, margin, FALSE);
    if (hasText) {
        TrimAgainst(textDrawRect, imageRect, textImage);
        TrimAgainst(textDrawRect, button, textButton);
    }
}
