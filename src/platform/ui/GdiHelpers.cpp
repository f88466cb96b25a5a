#include "platform/ui/GdiHelpers.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

COLORREF GetSysColor(int index)
{
    const QPalette pal = QGuiApplication::palette();
    QColor c;
    switch (index) {
    case COLOR_MENU: c = pal.color(QPalette::Window); break;
    case COLOR_WINDOW: c = pal.color(QPalette::Base); break;
    case COLOR_MENUTEXT: c = pal.color(QPalette::WindowText); break;
    case COLOR_WINDOWTEXT: c = pal.color(QPalette::Text); break;
    case COLOR_HIGHLIGHT: c = pal.color(QPalette::Highlight); break;
    case COLOR_HIGHLIGHTTEXT: c = pal.color(QPalette::HighlightedText); break;
    case COLOR_BTNFACE: c = pal.color(QPalette::Button); break;
    case COLOR_BTNSHADOW: c = pal.color(QPalette::Dark); break;
    case COLOR_GRAYTEXT: c = pal.color(QPalette::Disabled, QPalette::WindowText); break;
    case COLOR_BTNTEXT: c = pal.color(QPalette::ButtonText); break;
    case COLOR_BTNHIGHLIGHT: c = pal.color(QPalette::Light); break;
    case COLOR_3DDKSHADOW: c = pal.color(QPalette::Shadow); break;
    case COLOR_3DLIGHT: c = pal.color(QPalette::Midlight); break;
    case COLOR_ACTIVECAPTION:
    case COLOR_GRADIENTACTIVECAPTION:
    case COLOR_ACTIVEBORDER: c = pal.color(QPalette::Active, QPalette::Highlight); break;
    case COLOR_INACTIVECAPTION:
    case COLOR_GRADIENTINACTIVECAPTION:
    case COLOR_INACTIVEBORDER: c = pal.color(QPalette::Inactive, QPalette::Window); break;
    case COLOR_CAPTIONTEXT: c = pal.color(QPalette::Active, QPalette::HighlightedText); break;
    case COLOR_INACTIVECAPTIONTEXT: c = pal.color(QPalette::Inactive, QPalette::WindowText); break;
    case COLOR_WINDOWFRAME: c = pal.color(QPalette::Shadow); break;
    case COLOR_INFOTEXT: c = pal.color(QPalette::ToolTipText); break;
    case COLOR_INFOBK: c = pal.color(QPalette::ToolTipBase); break;
    case COLOR_HOTLIGHT: c = pal.color(QPalette::Link); break;
    default: c = pal.color(QPalette::Window); break;
    }
    return ToColorRef(c);
}

COLORREF LightenColor(COLORREF c, double f)
{
    if (!(f > 0.0 && f <= 1.0))
        return c;
    auto up = [f](int v) { return int(v + f * (255 - v)); };
    return RGB(up(GetRValue(c)), up(GetGValue(c)), up(GetBValue(c)));
}

COLORREF DarkenColor(COLORREF c, double f)
{
    if (!(f > 0.0 && f <= 1.0))
        return c;
    auto down = [f](int v) { return int(v - f * v); };
    return RGB(down(GetRValue(c)), down(GetGValue(c)), down(GetBValue(c)));
}

void FillSolidRect(QPainter& p, const QRect& r, COLORREF c)
{
    if (r.width() > 0 && r.height() > 0)
        p.fillRect(r, ToQColor(c));
}

void FrameRect(QPainter& p, const QRect& r, COLORREF c)
{
    Draw3dRect(p, r, c, c);
}

void Draw3dRect(QPainter& p, const QRect& r, COLORREF topLeft, COLORREF bottomRight)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    const QColor tl = ToQColor(topLeft), br = ToQColor(bottomRight);
    p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), tl);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), tl);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), br);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), br);
}

namespace {

// One ring of an edge: the light and dark halves drawn on the chosen sides.
void edgeRing(QPainter& p, const QRect& r, COLORREF tl, COLORREF br, UINT sides)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    if (sides & BF_TOP)
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1), ToQColor(tl));
    if (sides & BF_LEFT)
        p.fillRect(QRect(r.left(), r.top(), 1, r.height()), ToQColor(tl));
    if (sides & BF_BOTTOM)
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), ToQColor(br));
    if (sides & BF_RIGHT)
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), ToQColor(br));
}

} // namespace

void DrawEdge(QPainter& p, const QRect& r, UINT edge, UINT sides)
{
    QRect ring = r;
    const UINT outer = edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER);
    if (outer == BDR_RAISEDOUTER)
        edgeRing(p, ring, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW), sides);
    else if (outer == BDR_SUNKENOUTER)
        edgeRing(p, ring, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT), sides);
    if (outer)
        ring.adjust(sides & BF_LEFT ? 1 : 0, sides & BF_TOP ? 1 : 0, sides & BF_RIGHT ? -1 : 0,
                    sides & BF_BOTTOM ? -1 : 0);
    const UINT inner = edge & (BDR_RAISEDINNER | BDR_SUNKENINNER);
    if (inner == BDR_RAISEDINNER)
        edgeRing(p, ring, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW), sides);
    else if (inner == BDR_SUNKENINNER)
        edgeRing(p, ring, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT), sides);
}
