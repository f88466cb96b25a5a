#include "uiframework/foundation/ThemeParts.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QPainter>
#include <QStyleOption>

#include <cstring>

namespace {

CUIFThemeSource g_source = CUIFThemeSource::None;
QPointer<QStyle> g_pinned;

// The classes a look may open; anything else stays null.
const char* const kClasses[] = {"TOOLBAR", "REBAR",    "BUTTON",      "STATUS",   "WINDOW",     "COMBOBOX",
                                "PROGRESS", "HEADER",  "SCROLLBAR",   "EXPLORERBAR", "TREEVIEW", "STARTPANEL",
                                "TASKBAND", "TASKBAR", "SPIN",        "TAB"};

bool Is(const char* a, const char* b)
{
    return std::strcmp(a, b) == 0;
}

// States 1 normal, 2 hot, 3 pressed, 4 disabled (5 default button) of the
// push-like parts.
QStyle::State PushState(int state)
{
    QStyle::State s = state == 4 ? QStyle::State_None : QStyle::State_Enabled;
    if (state == 2)
        s |= QStyle::State_MouseOver;
    if (state == 3)
        s |= QStyle::State_Sunken | QStyle::State_MouseOver;
    return s | QStyle::State_Raised;
}

// Check boxes: 1 to 4 unchecked normal, hot, pressed, disabled; 5 to 8 the same checked.
QStyle::State CheckState(int state)
{
    const bool checked = state >= 5;
    QStyle::State s = PushState(checked ? state - 4 : state) & ~QStyle::State_Raised;
    return s | (checked ? QStyle::State_On : QStyle::State_Off);
}

// Toolbar buttons: 1 normal, 2 hot, 3 pressed, 4 disabled, 5 checked, 6 hot and checked.
QStyle::State ToolState(int state)
{
    QStyle::State s = (state == 4 ? QStyle::State_None : QStyle::State_Enabled) | QStyle::State_AutoRaise;
    if (state == 2 || state == 6)
        s |= QStyle::State_MouseOver | QStyle::State_Raised;
    if (state == 3)
        s |= QStyle::State_Sunken;
    if (state == 5 || state == 6)
        s |= QStyle::State_On;
    return s;
}

void InitOption(QStyleOption& opt, const QRect& rect, QStyle::State state, const QWidget* widget)
{
    opt.rect = rect;
    opt.state = state;
    opt.direction = Qt::LeftToRight;
    opt.palette = widget ? widget->palette() : QGuiApplication::palette();
    opt.fontMetrics = widget ? widget->fontMetrics() : QFontMetrics(QGuiApplication::font());
}

void Arrow(QStyle* style, QPainter* dc, QStyle::PrimitiveElement arrow, const QStyleOption& base, const QWidget* w)
{
    QStyleOption opt(base);
    style->drawPrimitive(arrow, &opt, dc, w);
}

// A push-button face with an arrow on it (combo drop buttons, spin halves,
// the explorer bar's collapse buttons).
void ArrowButton(QStyle* style, QPainter* dc, const QStyleOption& opt, QStyle::PrimitiveElement arrow,
                 const QWidget* w, bool panel)
{
    if (panel) {
        QStyleOptionButton button;
        static_cast<QStyleOption&>(button) = opt;
        style->drawPrimitive(QStyle::PE_PanelButtonCommand, &button, dc, w);
    }
    Arrow(style, dc, arrow, opt, w);
}

// A window button: the style's title-bar icon on a tool panel when hot or pressed.
void WindowButton(QStyle* style, QPainter* dc, const QStyleOption& opt, QStyle::StandardPixmap icon, const QWidget* w)
{
    if (opt.state & (QStyle::State_MouseOver | QStyle::State_Sunken)) {
        QStyleOptionToolButton panel;
        static_cast<QStyleOption&>(panel) = opt;
        style->drawPrimitive(QStyle::PE_PanelButtonTool, &panel, dc, w);
    }
    const int side = std::min(opt.rect.width(), opt.rect.height()) - 2;
    const QIcon::Mode mode = opt.state & QStyle::State_Enabled ? QIcon::Normal : QIcon::Disabled;
    style->standardIcon(icon, &opt, w).paint(dc, QRect(0, 0, side, side).translated(opt.rect.center() - QPoint(side / 2, side / 2)),
                                             Qt::AlignCenter, mode);
}

BOOL DrawButtonClass(QStyle* style, QPainter* dc, int part, const QStyleOption& opt, const QWidget* w)
{
    QStyleOptionButton button;
    static_cast<QStyleOption&>(button) = opt;
    if (part == 1) {
        style->drawControl(QStyle::CE_PushButtonBevel, &button, dc, w);
        return TRUE;
    }
    if (part == 3) {
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &button, dc, w);
        return TRUE;
    }
    return FALSE;
}

BOOL DrawToolbarClass(QStyle* style, QPainter* dc, int part, int state, const QStyleOption& opt, const QWidget* w)
{
    if (part == 1) {
        // A flat toolbar button shows no face while plain or disabled.
        if (state == 1 || state == 4)
            return TRUE;
        QStyleOptionToolButton button;
        static_cast<QStyleOption&>(button) = opt;
        style->drawPrimitive(QStyle::PE_PanelButtonTool, &button, dc, w);
        return TRUE;
    }
    if (part == 5 || part == 6) {
        // 5: the upright line of a horizontal bar; 6: the level line of a vertical one.
        QStyleOption line(opt);
        line.state = part == 5 ? line.state | QStyle::State_Horizontal : line.state & ~QStyle::State_Horizontal;
        style->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &line, dc, w);
        return TRUE;
    }
    return FALSE;
}

BOOL DrawRebarClass(QStyle* style, QPainter* dc, int part, const QStyleOption& opt, const QWidget* w)
{
    if (part == 0) {
        dc->fillRect(opt.rect, opt.palette.window());
        QStyleOptionToolBar bar;
        static_cast<QStyleOption&>(bar) = opt;
        bar.state |= QStyle::State_Horizontal;
        style->drawControl(QStyle::CE_ToolBar, &bar, dc, w);
        return TRUE;
    }
    if (part == 1 || part == 2) {
        QStyleOption grip(opt);
        grip.state = part == 1 ? grip.state | QStyle::State_Horizontal : grip.state & ~QStyle::State_Horizontal;
        style->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &grip, dc, w);
        return TRUE;
    }
    return FALSE;
}

BOOL DrawExplorerBarClass(QStyle* style, QPainter* dc, int part, const QStyleOption& opt, const QWidget* w)
{
    const bool special = part >= 9;
    switch (part) {
    case 1:
        dc->fillRect(opt.rect, opt.palette.window());
        return TRUE;
    case 5:
    case 9:
        dc->fillRect(opt.rect, opt.palette.color(special ? QPalette::AlternateBase : QPalette::Base));
        return TRUE;
    case 8:
    case 12: {
        // The group head: a button face, in the highlight colour for a special group.
        QStyleOptionButton head;
        static_cast<QStyleOption&>(head) = opt;
        if (special)
            head.palette.setColor(QPalette::Button, opt.palette.color(QPalette::Highlight));
        style->drawPrimitive(QStyle::PE_PanelButtonCommand, &head, dc, w);
        return TRUE;
    }
    case 6:
    case 7:
    case 10:
    case 11: {
        QStyleOption button(opt);
        if (special)
            button.palette.setColor(QPalette::ButtonText, opt.palette.color(QPalette::HighlightedText));
        const bool collapse = part == 6 || part == 10;
        ArrowButton(style, dc, button, collapse ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, w,
                    (opt.state & QStyle::State_MouseOver) != 0);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

BOOL DrawPart(QStyle* style, const char* cls, QPainter* dc, int part, int state, const QStyleOption& opt,
              const QWidget* w)
{
    if (Is(cls, "BUTTON"))
        return DrawButtonClass(style, dc, part, opt, w);
    if (Is(cls, "TOOLBAR"))
        return DrawToolbarClass(style, dc, part, state, opt, w);
    if (Is(cls, "REBAR"))
        return DrawRebarClass(style, dc, part, opt, w);
    if (Is(cls, "EXPLORERBAR"))
        return DrawExplorerBarClass(style, dc, part, opt, w);
    if (Is(cls, "STATUS")) {
        if (part == 0)
            dc->fillRect(opt.rect, opt.palette.window());
        else if (part == 1)
            style->drawPrimitive(QStyle::PE_FrameStatusBarItem, &opt, dc, w);
        return part == 0 || part == 1;
    }
    if (Is(cls, "WINDOW")) {
        const QStyle::StandardPixmap icon = part == 16   ? QStyle::SP_TitleBarMinButton
                                            : part == 22 ? QStyle::SP_TitleBarNormalButton
                                                         : QStyle::SP_TitleBarCloseButton;
        if (part != 16 && part != 19 && part != 20 && part != 22)
            return FALSE;
        WindowButton(style, dc, opt, icon, w);
        return TRUE;
    }
    if (Is(cls, "COMBOBOX") && part == 1) {
        ArrowButton(style, dc, opt, QStyle::PE_IndicatorArrowDown, w, true);
        return TRUE;
    }
    if (Is(cls, "SPIN") && part >= 1 && part <= 4) {
        static const QStyle::PrimitiveElement arrows[] = {QStyle::PE_IndicatorArrowUp, QStyle::PE_IndicatorArrowDown,
                                                          QStyle::PE_IndicatorArrowRight, QStyle::PE_IndicatorArrowLeft};
        ArrowButton(style, dc, opt, arrows[part - 1], w, true);
        return TRUE;
    }
    if (Is(cls, "PROGRESS") && (part == 1 || part == 3)) {
        QStyleOptionProgressBar bar;
        static_cast<QStyleOption&>(bar) = opt;
        bar.state |= QStyle::State_Horizontal | QStyle::State_Enabled;
        bar.minimum = 0;
        bar.maximum = 100;
        bar.progress = 100;
        style->drawControl(part == 1 ? QStyle::CE_ProgressBarGroove : QStyle::CE_ProgressBarContents, &bar, dc, w);
        return TRUE;
    }
    if (Is(cls, "HEADER") && part == 1) {
        QStyleOptionHeader header;
        static_cast<QStyleOption&>(header) = opt;
        header.orientation = Qt::Horizontal;
        header.position = QStyleOptionHeader::Middle;
        style->drawControl(QStyle::CE_HeaderSection, &header, dc, w);
        return TRUE;
    }
    if (Is(cls, "SCROLLBAR") && part == 10) {
        QStyleOptionSizeGrip grip;
        static_cast<QStyleOption&>(grip) = opt;
        grip.corner = Qt::BottomRightCorner;
        style->drawControl(QStyle::CE_SizeGrip, &grip, dc, w);
        return TRUE;
    }
    if (Is(cls, "TREEVIEW") && part == 2) {
        style->drawPrimitive(QStyle::PE_IndicatorBranch, &opt, dc, w);
        return TRUE;
    }
    return FALSE;
}

} // namespace

void UIFSetThemeSource(CUIFThemeSource source, QStyle* pinned)
{
    g_source = source == CUIFThemeSource::PinnedStyle && !pinned ? CUIFThemeSource::None : source;
    g_pinned = source == CUIFThemeSource::PinnedStyle ? pinned : nullptr;
}

CUIFThemeSource UIFGetThemeSource()
{
    return g_source;
}

QStyle* UIFThemeStyle()
{
    switch (g_source) {
    case CUIFThemeSource::PinnedStyle:
        return g_pinned;
    case CUIFThemeSource::ApplicationStyle:
        // A style exists only in a widget application.
        return qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::style() : nullptr;
    default:
        return nullptr;
    }
}

HTHEME UIFOpenThemeData(const char* themeClass)
{
    QStyle* style = UIFThemeStyle();
    if (!style || !themeClass)
        return nullptr;
    for (const char* known : kClasses)
        if (Is(known, themeClass))
            return new CUIFThemeClass{QByteArray(known), style};
    return nullptr;
}

void UIFCloseThemeData(HTHEME theme)
{
    delete static_cast<CUIFThemeClass*>(theme);
}

QStyle* UIFThemeStyleOf(HTHEME theme)
{
    return theme ? static_cast<CUIFThemeClass*>(theme)->style.data() : nullptr;
}

QStyle::State UIFThemeState(const char* themeClass, int part, int state)
{
    if (Is(themeClass, "BUTTON") && part == 3)
        return CheckState(state);
    if (Is(themeClass, "TOOLBAR"))
        return ToolState(state);
    if (Is(themeClass, "TREEVIEW"))
        return QStyle::State_Enabled | QStyle::State_Children | (state == 2 ? QStyle::State_Open : QStyle::State_None);
    if (state == 0)
        return QStyle::State_Enabled;
    return PushState(state);
}

BOOL UIFDrawThemeBackground(HTHEME theme, QPainter* dc, int part, int state, const QRect& rect, const QWidget* widget)
{
    QStyle* style = UIFThemeStyleOf(theme);
    if (!style || !dc)
        return FALSE;
    // Nothing to draw: the style would paint an empty part through a null
    // pixmap of its cache ("QPainter::begin: Paint device returned engine
    // == 0"), as a header's filler past its last column did.
    if (rect.isEmpty())
        return TRUE;
    const char* cls = static_cast<CUIFThemeClass*>(theme)->name.constData();
    QStyleOption opt;
    InitOption(opt, rect, UIFThemeState(cls, part, state), widget);
    dc->save();
    const BOOL drew = DrawPart(style, cls, dc, part, state, opt, widget);
    dc->restore();
    return drew;
}

BOOL UIFGetThemeColor(HTHEME theme, int part, int state, int property, COLORREF* colour)
{
    (void)part;
    (void)state;
    if (!UIFThemeStyleOf(theme) || !colour)
        return FALSE;
    const QPalette pal = QGuiApplication::palette();
    const QByteArray& cls = static_cast<CUIFThemeClass*>(theme)->name;
    QColor c;
    switch (property) {
    case TMT_BORDERCOLOR:
        c = pal.color(QPalette::Mid);
        break;
    case TMT_TEXTCOLOR:
        c = pal.color(cls == "TOOLBAR" || cls == "BUTTON" ? QPalette::ButtonText : QPalette::WindowText);
        break;
    case TMT_FILLCOLORHINT:
        c = pal.color(QPalette::Button);
        break;
    default:
        return FALSE;
    }
    *colour = RGB(c.red(), c.green(), c.blue());
    return TRUE;
}

BOOL UIFGetCurrentThemeName(QString* fileName, QString* colourName)
{
    QStyle* style = UIFThemeStyle();
    if (!style)
        return FALSE;
    if (fileName)
        *fileName = style->name();
    if (colourName)
        *colourName = QGuiApplication::palette().color(QPalette::Window).lightness() < 128 ? QStringLiteral("dark")
                                                                                            : QStringLiteral("normalcolor");
    return TRUE;
}
