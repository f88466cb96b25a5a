#include "uiframework/foundation/MenuGlyphs.h"

#include "uiframework/foundation/GlobalState.h"

#include <QImage>
#include <QPainter>

namespace {

QImage g_strip;

enum class Arrow { Down, Up, Left, Right };

// A filled arrow of 7, 5, 3 and 1 pixels across, centred in the cell.
void drawArrow(QPainter& p, int cell, Arrow a, const QColor& colour)
{
    const int x0 = cell * CUIFMenuGlyphs::kCell;
    for (int i = 0; i < 4; ++i) {
        const int from = 1 + i, to = 7 - i, at = (a == Arrow::Down || a == Arrow::Right) ? 3 + i : 5 - i;
        if (a == Arrow::Down || a == Arrow::Up)
            p.fillRect(QRect(x0 + from, at, to - from + 1, 1), colour);
        else
            p.fillRect(QRect(x0 + at, from, 1, to - from + 1), colour);
    }
}

} // namespace

BOOL CUIFMenuGlyphs::Initialize()
{
    if (!g_strip.isNull())
        return TRUE;
    theGlobalState.EnsureInitialised();
    QImage strip(kCell * kCount, kCell, QImage::Format_ARGB32_Premultiplied);
    if (strip.isNull())
        return FALSE;
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    const QColor text = UIFColor(theGlobalState.buttonTextColor);
    const QColor grey = UIFColor(theGlobalState.grayTextColor);
    const struct {
        int cell;
        Arrow arrow;
        QColor colour;
    } glyphs[] = {
        {0, Arrow::Down, text},  {1, Arrow::Down, grey},   {2, Arrow::Left, text},
        {3, Arrow::Left, grey},  {16, Arrow::Up, text},    {17, Arrow::Up, grey},
        {19, Arrow::Right, text}, {20, Arrow::Right, grey},
        {28, Arrow::Down, UIFColor(theGlobalState.selectionTextColor)},
    };
    for (const auto& g : glyphs)
        drawArrow(p, g.cell, g.arrow, g.colour);
    p.end();
    g_strip = strip;
    return TRUE;
}

void CUIFMenuGlyphs::Draw(QPainter* dc, int glyph, const QPoint& pt, const QSize& size)
{
    if (!dc || glyph < 0 || glyph >= kCount || !Initialize())
        return;
    const QRect source(glyph * kCell, 0, kCell, kCell);
    const QSize target = (size.width() <= 0 || size.height() <= 0) ? QSize(kCell, kCell) : size;
    dc->drawImage(QRect(pt, target), g_strip, source);
}

void CUIFMenuGlyphs::DrawCentered(QPainter* dc, int glyph, const QRect& rect, QSize size)
{
    if (size.width() == 0 && size.height() == 0)
        size = QSize(kCell, kCell);
    const int dx = rect.width() - size.width();
    const int dy = rect.height() - size.height();
    // The remainder keeps the sign of the difference.
    Draw(dc, glyph, QPoint(rect.left() + dx / 2 + dx % 2, rect.top() + dy / 2 + dy % 2), size);
}

void CUIFMenuGlyphs::CleanUp()
{
    g_strip = QImage();
}

BOOL CUIFMenuGlyphs::IsInitialized()
{
    return g_strip.isNull() ? FALSE : TRUE;
}
