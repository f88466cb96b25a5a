#include "authoring/menu/engine/MenuPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace discmenu {

namespace {

QColor colourOf(COLORREF c, int alpha = 255)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c), alpha);
}

void paintThumbnail(QPainter& p, const MenuPage& page, const CMenuThumbnail& t)
{
    const ThumbnailStyle& s = page.thumbnailStyle;
    const QRectF r = t.RenderRect();
    p.save();
    p.translate(r.center());
    if (t.Rotation() != 0)
        p.rotate(t.Rotation());
    const QRectF local(-r.width() / 2, -r.height() / 2, r.width(), r.height());
    const double fw = s.frameWidth;
    const QRectF outer = local.adjusted(-fw, -fw, fw, fw);
    if (s.shadow) {
        // A soft shadow below and to the right: rings of falling opacity.
        p.setPen(Qt::NoPen);
        for (int i = 6; i >= 0; --i) {
            p.setBrush(QColor(0, 0, 0, 22 + 6 * (6 - i)));
            p.drawRoundedRect(outer.translated(5, 6).adjusted(-i, -i, i, i), 2 + i, 2 + i);
        }
    }
    if (fw > 0)
        p.fillRect(outer, colourOf(s.frameColour));
    p.drawImage(local, t.Picture());
    p.restore();
}

void paintText(QPainter& p, const CMenuText& t)
{
    const QString shown = t.DisplayText();
    if (shown.isEmpty())
        return;
    const QFont font = t.RenderFont();
    p.setFont(font);
    const QFontMetricsF fm(font);
    const QRectF r = t.RenderRect();
    const QPointF baseline(r.left(), r.top() + fm.ascent());
    if (t.HasShadow() && t.GetShadowSize() > 0) {
        p.setPen(colourOf(t.GetShadowColor(), 210));
        const double d = t.GetShadowSize();
        p.drawText(baseline + QPointF(d, d), shown);
    }
    p.setPen(colourOf(t.GetFontColor()));
    p.drawText(baseline, shown);
}

void paintPageButton(QPainter& p, const CMenuButton& b)
{
    const QRectF r = b.RenderRect();
    if (!b.Picture().isNull()) {
        const QSizeF s = QSizeF(b.Picture().size()).scaled(r.size(), Qt::KeepAspectRatio);
        const QRectF target(r.center().x() - s.width() / 2, r.center().y() - s.height() / 2, s.width(), s.height());
        p.drawImage(target, b.Picture());
        return;
    }
    // No picture: a ring with an arrow in the button's colour.
    const QColor c = colourOf(b.Colour());
    const double d = std::min(r.width(), r.height());
    const QRectF ring(r.center().x() - d / 2 + 2, r.center().y() - d / 2 + 2, d - 4, d - 4);
    p.setBrush(QColor(0, 0, 0, 90));
    p.setPen(QPen(c, std::max(2.0, d / 16)));
    p.drawEllipse(ring);
    const double a = d * 0.22;
    const double dir = b.GetButtonID() == CMenuButton::Next ? 1 : -1;
    QPainterPath arrow;
    arrow.moveTo(ring.center() + QPointF(dir * a, 0));
    arrow.lineTo(ring.center() + QPointF(-dir * a * 0.7, -a));
    arrow.lineTo(ring.center() + QPointF(-dir * a * 0.7, a));
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(arrow);
}

void setupPainter(QPainter& p, const MenuPage& page, QSize size)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setTransform(page.geometry.toOutput(size));
}

// A frame of width w drawn inside r.
void strokeInside(QPainter& p, const QRectF& r, double w, const QColor& c)
{
    p.fillRect(QRectF(r.left(), r.top(), r.width(), w), c);
    p.fillRect(QRectF(r.left(), r.bottom() - w, r.width(), w), c);
    p.fillRect(QRectF(r.left(), r.top() + w, w, r.height() - 2 * w), c);
    p.fillRect(QRectF(r.right() - w, r.top() + w, w, r.height() - 2 * w), c);
}

} // namespace

void PaintMenuBackground(QPainter& p, const MenuPage& page, const QImage* motionFrame)
{
    const QRectF all(QPointF(0, 0), QSizeF(page.geometry.renderSize()));
    const QImage& picture = motionFrame && !motionFrame->isNull() ? *motionFrame : page.background;
    if (picture.isNull())
        p.fillRect(all, colourOf(page.backgroundColour));
    else
        p.drawImage(all, picture);
}

void PaintMenuOverlay(QPainter& p, const MenuPage& page)
{
    for (const CMenuObject* o : page.pointers) {
        if (const auto* t = dynamic_cast<const CMenuThumbnail*>(o))
            paintThumbnail(p, page, *t);
    }
    for (const CMenuObject* o : page.pointers) {
        if (const auto* t = dynamic_cast<const CMenuText*>(o))
            paintText(p, *t);
        else if (const auto* b = dynamic_cast<const CMenuButton*>(o))
            paintPageButton(p, *b);
    }
}

void PaintButtonHighlight(QPainter& p, const MenuPage& page, const MenuButtonArea& button, COLORREF colour,
                          bool solid)
{
    const double w = page.highlight.width;
    const QColor c = colourOf(colour, solid ? 255 : 255 * std::max(4, page.highlight.contrast) / 15);
    if (button.kind != MenuButtonArea::Album) {
        strokeInside(p, button.area, w, c);
        return;
    }
    if (!button.thumbnail.isEmpty())
        strokeInside(p, button.thumbnail, w, c);
    if (!button.text.isEmpty()) {
        // The line under the title: the text area less its margins.
        const QRectF t = button.text.adjusted(4, 2, -4, -(w + 4));
        p.fillRect(QRectF(t.left(), t.bottom() + 1, t.width(), w), c);
    }
    if (button.thumbnail.isEmpty() && button.text.isEmpty())
        strokeInside(p, button.area, w, c);
}

QImage RenderMenuPage(const MenuPage& page, QSize size, int highlightButton, const QImage* motionFrame)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    setupPainter(p, page, size);
    PaintMenuBackground(p, page, motionFrame);
    PaintMenuOverlay(p, page);
    if (highlightButton >= 0) {
        const std::vector<MenuButtonArea> buttons = page.Buttons();
        if (highlightButton < int(buttons.size()))
            PaintButtonHighlight(p, page, buttons[size_t(highlightButton)], page.highlight.colour, false);
    }
    return img;
}

QImage RenderMenuOverlay(const MenuPage& page, QSize size)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    setupPainter(p, page, size);
    PaintMenuOverlay(p, page);
    return img;
}

QImage RenderHighlightMask(const MenuPage& page, QSize size, COLORREF colour, const QTransform& after)
{
    QImage img(size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setTransform(page.geometry.toOutput(size) * after);
        for (const MenuButtonArea& b : page.Buttons())
            PaintButtonHighlight(p, page, b, colour, true);
    }
    // Two entries only: what spumux maps to the subpicture's colours.
    const QRgb solid = qRgba(GetRValue(colour), GetGValue(colour), GetBValue(colour), 255);
    QImage mask(size, QImage::Format_Indexed8);
    mask.setColorTable({qRgba(0, 0, 0, 0), solid});
    for (int y = 0; y < size.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        uchar* out = mask.scanLine(y);
        for (int x = 0; x < size.width(); ++x)
            out[x] = qAlpha(in[x]) >= 128 ? 1 : 0;
    }
    return mask;
}

QTransform LetterboxTransform(QSize size)
{
    return QTransform::fromScale(1, 0.75) * QTransform::fromTranslate(0, size.height() / 8.0);
}

std::vector<QRect> ButtonRectsAt(const MenuPage& page, QSize size, const QTransform& after)
{
    const QTransform t = page.geometry.toOutput(size) * after;
    std::vector<QRect> out;
    for (const MenuButtonArea& b : page.Buttons()) {
        const QRectF r = t.mapRect(b.area);
        int x0 = std::max(0, int(std::floor(r.left())));
        int y0 = std::max(0, int(std::floor(r.top())));
        int x1 = std::min(size.width() - 1, int(std::ceil(r.right())));
        int y1 = std::min(size.height() - 1, int(std::ceil(r.bottom())));
        y0 &= ~1;
        if ((y1 - y0 + 1) % 2)
            y1 = y1 + 1 < size.height() ? y1 + 1 : y1 - 1;
        out.push_back(QRect(QPoint(x0, y0), QPoint(x1, y1)));
    }
    return out;
}

} // namespace discmenu
