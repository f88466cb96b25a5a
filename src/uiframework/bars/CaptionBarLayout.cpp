// The caption bar's layout: its height and the places of the image, the
// button and the text, kept clear of each other.
#include "uiframework/bars/CaptionBar.h"

#include <QFontMetrics>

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

QRect CUIFCaptionBar::ClientRect() const
{
    return QRect(0, borderSize, width(), std::max(0, height() - 2 * borderSize));
}

QSize CUIFCaptionBar::GetImageSize() const
{
    if (m_images.GetCount() > 0)
        return m_images.GetImageSize();
    return m_icon.isNull() ? QSize(0, 0) : m_icon.size();
}

void CUIFCaptionBar::ClampToBounds(QRect& r, const QRect& bounds, int m, BOOL keepWidth) const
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

void CUIFCaptionBar::TrimAgainst(QRect& r, const QRect& obstacle, BOOL obstacleOnRight) const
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

void CUIFCaptionBar::RecalcLayout()
{
    const QFontMetrics fm(BarFont());
    const QSize image = GetImageSize();
    m_currentHeight = fixedHeight != -1 ? fixedHeight
                                        : borderSize + 2 * margin + std::max(image.height(), fm.height() + 2);
    const QRect client = ClientRect();
    if (client.isEmpty())
        return;
    const int H = client.height();
    const int midY = client.top() + H / 2;
    int leftX = client.left() + margin;
    int rightX = Right(client) - margin;
    int centreX = client.left() + client.width() / 2;
    BOOL imageCentred = FALSE, buttonCentred = FALSE, textCentred = FALSE;
    BOOL buttonImage = FALSE, textImage = FALSE, textButton = FALSE;
    const BOOL hasImage = !m_icon.isNull() || m_images.GetCount() > 0;
    const BOOL hasButton = !m_buttonText.isEmpty();
    const BOOL hasText = !m_text.isEmpty();
    m_imageRect = m_buttonRect = m_textRect = m_textDrawRect = QRect();

    if (hasImage) {
        const int top = image.height() < H ? midY - image.height() / 2 : client.top() + margin;
        const int bottom = m_stretchImage ? client.top() + H - margin : top + image.height();
        int left = 0, right = 0;
        switch (m_imageAlignment) {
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
            buttonImage = m_buttonAlignment == AlignLeft;
            textImage = m_textAlignment == AlignLeft;
            break;
        default:
            break;
        }
        m_imageRect = Edges(left, top, std::max(left, right), bottom);
    }
    if (hasButton) {
        const int w = fm.horizontalAdvance(QString(m_buttonText).remove(QLatin1Char('&'))) + 2 * spacing
                      + (IsButtonActive() ? 10 : 0);
        int left = 0;
        switch (m_buttonAlignment) {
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
            textButton = m_textAlignment == AlignLeft;
            break;
        default:
            return; // an alignment no element has: the layout ends here
        }
        m_buttonRect = Edges(left, client.top(), left + w, client.top() + H);
    }
    int textWidth = 0;
    if (hasText) {
        const QRect measured = fm.boundingRect(client, Qt::TextExpandTabs, m_text);
        textWidth = measured.width();
        const int th = measured.height();
        const int top = midY - th / 2;
        int left = 0;
        switch (m_textAlignment) {
        case AlignLeft: left = leftX; break;
        case AlignRight: left = rightX - textWidth; break;
        case AlignCenter:
            textCentred = TRUE;
            centreX -= textWidth / 2;
            break;
        default: return; // an alignment no element has: the layout ends here
        }
        m_textRect = Edges(left, top, left + textWidth, top + th);
        ClampToBounds(m_textRect, client, margin, FALSE);
        m_textDrawRect = m_textRect;
    }
    // The centred elements from the middle, in the order image, button, text.
    if (imageCentred) {
        m_imageRect.moveLeft(centreX);
        centreX += m_imageRect.width() + spacing;
    }
    if (buttonCentred) {
        m_buttonRect.moveLeft(centreX);
        centreX += m_buttonRect.width() + spacing;
    }
    if (textCentred) {
        m_textRect.moveLeft(centreX);
        m_textRect.setWidth(textWidth);
        ClampToBounds(m_textRect, client, margin, FALSE);
        m_textDrawRect = m_textRect;
    }
    if (hasImage)
        ClampToBounds(m_imageRect, client, margin, !m_stretchImage);
    QRect button = m_buttonRect;
    if (hasButton && hasImage)
        TrimAgainst(button, m_imageRect, buttonImage);
    if (hasButton)
        ClampToBounds(button, client, margin, FALSE);
    if (hasText) {
        TrimAgainst(m_textDrawRect, m_imageRect, textImage);
        TrimAgainst(m_textDrawRect, button, textButton);
    }
}
