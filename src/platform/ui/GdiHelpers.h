#pragma once
// The small drawing vocabulary that the owner-drawn controls and the UI
// framework share: the system
// colours they paint with (taken from the application palette, since there is
// no system colour table here), COLORREF <-> QColor, and the few rectangle
// primitives (solid fills, one-pixel frames, 3-D edges) their looks are made of.

#include "platform/core/WinTypes.h"

#include <QColor>
#include <QRect>

class QPainter;

// System colour indexes, by the numbers the drawing code of the controls uses.
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;
constexpr int COLOR_INFOTEXT = 23;
constexpr int COLOR_INFOBK = 24;
constexpr int COLOR_HOTLIGHT = 26;
constexpr int COLOR_GRADIENTACTIVECAPTION = 27;
constexpr int COLOR_GRADIENTINACTIVECAPTION = 28;

// The colour of a system colour index, read from the application palette at
// each call (a palette change shows at the next drawing).
COLORREF GetSysColor(int index);

inline QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF ToColorRef(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// Each channel v becomes v + f x (255 - v) (lighten) or v - f x v (darken),
// truncated; f outside (0, 1] leaves the colour as it is.
COLORREF LightenColor(COLORREF c, double f);
COLORREF DarkenColor(COLORREF c, double f);

void FillSolidRect(QPainter& p, const QRect& r, COLORREF c);
// A one-pixel frame just inside r.
void FrameRect(QPainter& p, const QRect& r, COLORREF c);
// Top and left lines in topLeft, bottom and right in bottomRight, one pixel wide, inside r.
void Draw3dRect(QPainter& p, const QRect& r, COLORREF topLeft, COLORREF bottomRight);

// 3-D edges drawn inside a rectangle, as the system's edge drawing does.
constexpr UINT BDR_RAISEDOUTER = 0x1;
constexpr UINT BDR_SUNKENOUTER = 0x2;
constexpr UINT BDR_RAISEDINNER = 0x4;
constexpr UINT BDR_SUNKENINNER = 0x8;
constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr UINT BF_LEFT = 0x1;
constexpr UINT BF_TOP = 0x2;
constexpr UINT BF_RIGHT = 0x4;
constexpr UINT BF_BOTTOM = 0x8;
constexpr UINT BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
void DrawEdge(QPainter& p, const QRect& r, UINT edge, UINT sides);
