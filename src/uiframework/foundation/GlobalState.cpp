#include "uiframework/foundation/GlobalState.h"

#include "platform/ui/GdiHelpers.h"
#include "uiframework/foundation/Environment.h"
#include "uiframework/foundation/MenuGlyphs.h"
#include "uiframework/foundation/ThemeBase.h"
#include "uiframework/foundation/VisualManager.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QWidget>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>

CUIFGlobalState theGlobalState;

QColor UIFColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

namespace {

QPen solidPen(COLORREF c)
{
    QPen pen(UIFColor(c));
    pen.setWidth(1);
    pen.setCosmetic(true);
    return pen;
}

bool haveGuiApp()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// Watches the application for desktop colour and font changes: the record
// reloads, the current look recomputes its colours and every window repaints.
class DesktopChangeWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if ((t == QEvent::ApplicationPaletteChange || t == QEvent::ApplicationFontChange) &&
            watched == QCoreApplication::instance()) {
            if (t == QEvent::ApplicationPaletteChange)
                theGlobalState.ReloadSystemColors();
            else
                theGlobalState.UpdateFonts();
            CUIFVisualManager::OnDesktopChanged();
        }
        // A new application style, while the theme follows it: the looks'
        // theme handles open again on it (once per change: every widget
        // hears of it).
        if (t == QEvent::StyleChange && UIFGetThemeSource() == CUIFThemeSource::ApplicationStyle
            && UIFThemeStyle() != m_style) {
            m_style = UIFThemeStyle();
            CUIFThemeBase::SetThemeSource(CUIFThemeSource::ApplicationStyle);
        }
        return false;
    }

private:
    QPointer<QStyle> m_style;
};

QPointer<DesktopChangeWatch> g_watch;

} // namespace

CUIFGlobalState::CUIFGlobalState()
{
    // A static record is built before the application object; it fills
    // itself on first use (EnsureInitialised).
}

void CUIFGlobalState::EnsureInitialised()
{
    if (m_initialised || !haveGuiApp())
        return;
    m_initialised = TRUE;
    ReloadSystemColors();
    UpdateFonts();
    RefreshDesktopSettings();
    if (!g_watch) {
        g_watch = new DesktopChangeWatch;
        g_watch->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(g_watch);
    }
}

void CUIFGlobalState::ReloadSystemColors()
{
    if (!haveGuiApp())
        return;
    isDarkHighContrast = (GetSysColor(COLOR_3DLIGHT) == RGB(255, 255, 255) && GetSysColor(COLOR_BTNFACE) == 0);
    isLightHighContrast = (GetSysColor(COLOR_3DDKSHADOW) == 0 && GetSysColor(COLOR_BTNFACE) == RGB(255, 255, 255));
    bitsPerPixel = GetUIFEnvironment().ColorDepth();

    faceColor = barFaceColor = GetSysColor(COLOR_BTNFACE);
    shadowColor = barShadowColor = GetSysColor(COLOR_BTNSHADOW);
    highlightColor = barHighlightColor = GetSysColor(COLOR_BTNHIGHLIGHT);
    buttonTextColor = barTextColor = GetSysColor(COLOR_BTNTEXT);
    darkShadowColor = barDarkShadowColor = GetSysColor(COLOR_3DDKSHADOW);
    lightColor = barLightColor = GetSysColor(COLOR_3DLIGHT);
    windowFrameColor = GetSysColor(COLOR_WINDOWFRAME);
    grayTextColor = GetSysColor(COLOR_GRAYTEXT);
    selectionColor = GetSysColor(COLOR_HIGHLIGHT);
    selectionTextColor = GetSysColor(COLOR_HIGHLIGHTTEXT);
    windowColor = GetSysColor(COLOR_WINDOW);
    windowTextColor = GetSysColor(COLOR_WINDOWTEXT);
    captionTextColor = GetSysColor(COLOR_CAPTIONTEXT);
    menuTextColor = GetSysColor(COLOR_MENUTEXT);
    activeCaptionColor = GetSysColor(COLOR_ACTIVECAPTION);
    inactiveCaptionColor = GetSysColor(COLOR_INACTIVECAPTION);
    activeCaptionGradientColor = GetSysColor(COLOR_GRADIENTACTIVECAPTION);
    inactiveCaptionGradientColor = GetSysColor(COLOR_GRADIENTINACTIVECAPTION);
    inactiveCaptionTextColor = GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    activeBorderColor = GetSysColor(COLOR_ACTIVEBORDER);
    inactiveBorderColor = GetSysColor(COLOR_INACTIVEBORDER);
    infoBackColor = GetSysColor(COLOR_INFOBK);
    infoTextColor = GetSysColor(COLOR_INFOTEXT);
    hotTextColor = isDarkHighContrast ? windowTextColor : GetSysColor(COLOR_HOTLIGHT);

    faceBrush = QBrush(UIFColor(faceColor));
    barFaceBrush = QBrush(UIFColor(barFaceColor));
    activeCaptionBrush = QBrush(UIFColor(activeCaptionColor));
    inactiveCaptionBrush = QBrush(UIFColor(inactiveCaptionColor));
    selectionBrush = QBrush(UIFColor(selectionColor));
    darkShadowBrush = QBrush(UIFColor(darkShadowColor));
    windowBrush = QBrush(UIFColor(windowColor));
    highlightSysBrush = QBrush(UIFColor(GetSysColor(COLOR_BTNHIGHLIGHT)));
    shadowSysBrush = QBrush(UIFColor(GetSysColor(COLOR_BTNSHADOW)));
    windowSysBrush = QBrush(UIFColor(GetSysColor(COLOR_WINDOW)));
    selectionPen = solidPen(selectionColor);
    barFacePen = solidPen(barFaceColor);
    barShadowPen = solidPen(barShadowColor);

    if (bitsPerPixel > 8) {
        // Half-way between face and highlight, per channel, truncating toward zero.
        auto mid = [](int face, int light) { return face + (light - face) / 2; };
        halftoneBrush = QBrush(QColor(mid(GetRValue(faceColor), GetRValue(highlightColor)),
                                      mid(GetGValue(faceColor), GetGValue(highlightColor)),
                                      mid(GetBValue(faceColor), GetBValue(highlightColor))));
    } else {
        // An 8 x 8 checker of face and highlight.
        QImage checker(8, 8, QImage::Format_RGB32);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                checker.setPixelColor(x, y, UIFColor(((x + y) % 2) ? highlightColor : faceColor));
        halftoneBrush = QBrush(checker);
    }
    // The glyphs are drawn again in the new colours on their next use.
    CUIFMenuGlyphs::CleanUp();
}

void CUIFGlobalState::UpdateFonts()
{
    if (!haveGuiApp())
        return;
    // The desktop's menu font is the base, as the framework's bars and menus
    // show text in it.
    regularFont = QApplication::font("QMenu");
    smallFont = regularFont;
    if (regularFont.pixelSize() > 0)
        smallFont.setPixelSize(qMax(1, int((regularFont.pixelSize() + 1) * (2.0 / 3.0))));
    else
        smallFont.setPointSizeF(regularFont.pointSizeF() * 2.0 / 3.0);
    tooltipFont = QApplication::font("QToolTip");
    underlineFont = regularFont;
    underlineFont.setUnderline(true);
    boldFont = regularFont;
    boldFont.setWeight(QFont::Bold);
    // The caption-button and size-box marks are drawn as glyphs; this font is
    // the regular one at the height of a menu check mark.
    QStyle* style = qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::style() : nullptr;
    glyphFont = regularFont;
    glyphFont.setPixelSize(qMax(1, (style ? style->pixelMetric(QStyle::PM_IndicatorHeight) : 13) - 1));
    // Text running down (rotated by the painter) and up, for vertical bars.
    vertDownFont = vertUpFont = regularFont;
    const QFont gui = QApplication::font();
    guiUnderlineFont = gui;
    guiUnderlineFont.setUnderline(true);
    guiBoldFont = gui;
    guiBoldFont.setWeight(QFont::Bold);
    const int icon = style ? style->pixelMetric(QStyle::PM_SmallIconSize) : 16;
    smallIconSize = QSize(icon, icon);
    MeasureFonts();
}

void CUIFGlobalState::MeasureFonts()
{
    const QFontMetrics fm(regularFont);
    const int m = fm.height() < 15 ? 2 : 5;
    horzTextHeight = fm.height() + m;
    horzTextWidth = fm.maxWidth() + m;
    const QFontMetrics vm(vertDownFont);
    const int vmargin = vm.height() < 15 ? 2 : 5;
    vertTextHeight = vm.height() + vmargin;
    vertTextWidth = vm.maxWidth() + vmargin;
}

void CUIFGlobalState::RefreshDesktopSettings()
{
    if (!haveGuiApp())
        return;
    workArea = QRect();
    for (const QRect& area : GetUIFEnvironment().WorkAreas())
        workArea = workArea.united(area);
    // Menus open without animation: the desktop offers no such setting here.
    menuAnimation = FALSE;
    menuFade = FALSE;
}

COLORREF CUIFGlobalState::GetColor(int index) const
{
    switch (index) {
    case COLOR_ACTIVECAPTION: return activeCaptionColor;
    case COLOR_INACTIVECAPTION: return inactiveCaptionColor;
    case COLOR_WINDOW: return windowColor;
    case COLOR_WINDOWFRAME: return windowFrameColor;
    case COLOR_MENUTEXT: return menuTextColor;
    case COLOR_WINDOWTEXT: return windowTextColor;
    case COLOR_CAPTIONTEXT: return captionTextColor;
    case COLOR_ACTIVEBORDER: return activeBorderColor;
    case COLOR_INACTIVEBORDER: return inactiveBorderColor;
    case COLOR_HIGHLIGHT: return selectionColor;
    case COLOR_HIGHLIGHTTEXT: return selectionTextColor;
    case COLOR_BTNFACE: return faceColor;
    case COLOR_BTNSHADOW: return shadowColor;
    case COLOR_GRAYTEXT: return grayTextColor;
    case COLOR_BTNTEXT: return buttonTextColor;
    case COLOR_INACTIVECAPTIONTEXT: return inactiveCaptionTextColor;
    case COLOR_BTNHIGHLIGHT: return highlightColor;
    case COLOR_3DDKSHADOW: return darkShadowColor;
    case COLOR_3DLIGHT: return lightColor;
    default: return GetSysColor(index);
    }
}

void CUIFGlobalState::LoadSizeCursors()
{
    if (sizeCursorsLoaded)
        return;
    horzSizeCursor = QCursor(Qt::SplitHCursor);
    vertSizeCursor = QCursor(Qt::SplitVCursor);
    sizeCursorsLoaded = TRUE;
}

BOOL CUIFGlobalState::PaintParentBackground(QWidget* child, QPainter* dc, const QRect* clip)
{
    QWidget* parent = child ? child->parentWidget() : nullptr;
    if (!parent || !dc)
        return FALSE;
    QRect area = child->rect();
    if (clip)
        area &= *clip;
    // The parent's own drawing (its background and what it paints itself),
    // without its children, under the child's area.
    const QRect inParent = area.translated(child->mapTo(parent, QPoint(0, 0)));
    dc->save();
    dc->fillRect(area, parent->palette().brush(parent->backgroundRole()));
    parent->render(dc, area.topLeft(), QRegion(inParent), QWidget::DrawWindowBackground);
    dc->restore();
    return TRUE;
}

void CUIFGlobalState::CleanUp()
{
    halftoneBrush = QBrush();
    regularFont = boldFont = underlineFont = tooltipFont = QFont();
    guiBoldFont = guiUnderlineFont = vertDownFont = vertUpFont = glyphFont = QFont();
    if (g_watch) {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeEventFilter(g_watch);
        delete g_watch;
    }
    m_initialised = FALSE;
}
