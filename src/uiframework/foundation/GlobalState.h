#pragma once
// The framework's one record of what depends on the desktop: the system
// colours and the brushes and pens made from them, the framework's fonts and
// their text metrics, the screen's colour depth and work area, and the two
// splitter cursors. Every framework drawing operation reads its colours,
// brushes and fonts from here (never from the palette directly), so a look
// and the controls agree on one set of colours.
//
// The record is filled on first use (a visual manager's construction, a
// framework control's initialisation) once the GUI application exists, and
// reloaded after a desktop colour or font change: once filled, it watches the
// application for palette and font changes, reloads itself, lets the current
// look recompute its colours and repaints every window. UI thread only.

#include "platform/core/WinTypes.h"

#include <QBrush>
#include <QCursor>
#include <QFont>
#include <QPen>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;
class QWidget;

class CUIFGlobalState {
public:
    CUIFGlobalState();

    // Loads colours and fonts the first time it is called with a GUI
    // application present; later calls do nothing.
    void EnsureInitialised();
    // Re-reads every colour, the colour depth and the high-contrast flags and
    // rebuilds the brushes and pens.
    void ReloadSystemColors();
    // Rebuilds the fonts and their text metrics.
    void UpdateFonts();
    // Recomputes the work area (union of all screens' available areas).
    void RefreshDesktopSettings();
    void MeasureFonts();
    // The record's colour for a system colour index (the first copies), or
    // the desktop's for an index the record does not keep.
    COLORREF GetColor(int index) const;
    // Loads the two splitter cursors on first use.
    void LoadSizeCursors();
    // Paints into dc what child's parent shows behind child (dc in child's
    // coordinates; clip, when given, limits the area). FALSE without a parent.
    BOOL PaintParentBackground(QWidget* child, QPainter* dc, const QRect* clip = nullptr);
    // Releases what the library clean-up must release (the halftone brush,
    // the derived fonts, the desktop-change watch); the record stays
    // readable and fills itself again on the next use.
    void CleanUp();
    // TRUE while the record is filled (between first use and clean-up).
    BOOL IsInitialised() const { return m_initialised; }

    // Colours (COLORREF 0x00BBGGRR).
    COLORREF faceColor = 0, shadowColor = 0, highlightColor = 0, buttonTextColor = 0;
    COLORREF windowFrameColor = 0, darkShadowColor = 0, lightColor = 0, grayTextColor = 0;
    COLORREF selectionColor = 0, selectionTextColor = 0, hotTextColor = 0;
    // Second copies of the button colours, used by bars and menus.
    COLORREF barFaceColor = 0, barShadowColor = 0, barHighlightColor = 0, barDarkShadowColor = 0;
    COLORREF barLightColor = 0, barTextColor = 0;
    COLORREF windowColor = 0, windowTextColor = 0, captionTextColor = 0, menuTextColor = 0;
    COLORREF activeCaptionColor = 0, inactiveCaptionColor = 0;
    COLORREF activeCaptionGradientColor = 0, inactiveCaptionGradientColor = 0;
    COLORREF inactiveCaptionTextColor = 0, activeBorderColor = 0, inactiveBorderColor = 0;
    COLORREF infoBackColor = 0, infoTextColor = 0;

    // Solid brushes of faceColor, selectionColor, the halftone rule,
    // darkShadowColor, the caption colours, windowColor and barFaceColor.
    QBrush faceBrush, selectionBrush, halftoneBrush, darkShadowBrush;
    QBrush activeCaptionBrush, inactiveCaptionBrush, windowBrush, barFaceBrush;
    // One-pixel solid pens.
    QPen selectionPen, barFacePen, barShadowPen;
    // Brushes of the desktop's button highlight, button shadow and window colours.
    QBrush highlightSysBrush, shadowSysBrush, windowSysBrush;

    // The property grid's column divider and description splitter cursors.
    QCursor horzSizeCursor, vertSizeCursor;
    BOOL sizeCursorsLoaded = FALSE;

    QFont regularFont, tooltipFont, boldFont, guiBoldFont, underlineFont, guiUnderlineFont;
    QFont vertDownFont, vertUpFont, smallFont, glyphFont;
    int horzTextHeight = 0, vertTextHeight = 0, horzTextWidth = 0, vertTextWidth = 0;
    QSize smallIconSize{16, 16};

    int bitsPerPixel = 32;
    BOOL isDarkHighContrast = FALSE;
    BOOL isLightHighContrast = FALSE;
    int maxTooltipWidth = -1;
    QRect workArea;
    BOOL menuAnimation = FALSE, menuFade = FALSE;
    // The bars take their high-colour images when this is set, the screen has
    // 16 bits or more and no high-contrast scheme is active.
    BOOL useHighColorImages = TRUE;
    // Assistive tools are served the framework's menus (popup menus and menu
    // bars with their items, and the item under the mouse as the focus);
    // off until the program switches it on.
    BOOL accessibilitySupport = FALSE;

private:
    BOOL m_initialised = FALSE;
};

extern CUIFGlobalState theGlobalState;

// The colour as Qt draws it.
QColor UIFColor(COLORREF c);
