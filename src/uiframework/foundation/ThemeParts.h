#pragma once
// The desktop theme the looks draw through: the application's QStyle. A
// theme handle names one control class ("BUTTON", "TOOLBAR", ...) and holds
// the style it was opened on; drawing a part in a state is a QStyle
// primitive or control with the state mapped onto QStyle::State, a colour
// query answers from the style's palette, and the theme's name is the
// style's.
//
// Which style the handles open on is a process-wide choice
// (UIFSetThemeSource): none (the default: no handle opens, so every look
// draws its own parts), the application's current style (followed through
// style changes), or one style pinned by the caller (tests pin Fusion so
// pixels are stable). UI thread only.

#include "platform/core/WinTypes.h"

#include <QByteArray>
#include <QPointer>
#include <QRect>
#include <QStyle>

class QPainter;
class QWidget;

// A theme handle (null when the class is not open).
using HTHEME = void*;

enum class CUIFThemeSource { None, ApplicationStyle, PinnedStyle };

// Chooses the style the handles open on (pinned: not owned, must outlive its
// use). Handles opened before keep their style until reopened.
void UIFSetThemeSource(CUIFThemeSource source, QStyle* pinned = nullptr);
CUIFThemeSource UIFGetThemeSource();
// The style handles open on now; null: no theme.
QStyle* UIFThemeStyle();

// One open theme class.
struct CUIFThemeClass {
    QByteArray name;
    QPointer<QStyle> style;
};

// The handle of a theme class on the current theme style, null without one
// or for a class the layer does not know.
HTHEME UIFOpenThemeData(const char* themeClass);
void UIFCloseThemeData(HTHEME theme);
// The style of an open handle (null when closed or its style is gone).
QStyle* UIFThemeStyleOf(HTHEME theme);

// The style state a part's state number stands for (the class and part decide
// what the numbers mean); the table test reads this.
QStyle::State UIFThemeState(const char* themeClass, int part, int state);
// Draws one part of a class in a state into rect; FALSE when the handle is
// null, its style is gone or the class has no such part.
BOOL UIFDrawThemeBackground(HTHEME theme, QPainter* dc, int part, int state, const QRect& rect,
                            const QWidget* widget = nullptr);
// Theme colour properties answered from the style's palette: 3801 border
// colour, 3803 text colour, 3823 the face's fill colour (a value of exactly 1
// never comes back). FALSE for other properties or without a theme.
constexpr int TMT_BORDERCOLOR = 3801;
constexpr int TMT_TEXTCOLOR = 3803;
constexpr int TMT_FILLCOLORHINT = 3823;
BOOL UIFGetThemeColor(HTHEME theme, int part, int state, int property, COLORREF* colour);
// The current theme's file (the style's name) and colour scheme (the
// palette's: "dark" or "normalcolor"); FALSE without a theme.
BOOL UIFGetCurrentThemeName(QString* fileName, QString* colourName);
