#pragma once
// The desktop-theme part in front of every visual manager: theme handles for
// the control classes a look can ask the desktop to draw (push buttons, check
// boxes, combo boxes, progress bars, rebars, ...) and the operations that
// draw a part through them. Each operation answers whether it drew; FALSE
// tells the caller to draw the part itself, so every look works without a
// theme.
//
// The theme is the application's QStyle (ThemeParts.h): a handle opens per
// class while a theme style is chosen (UIFSetThemeSource); without one no
// handle opens, every drawing operation answers FALSE (the rebar background
// is filled with the bar face colour) and GetStandardWinXPTheme answers -1.

#include "uiframework/foundation/RuntimeClass.h"
#include "uiframework/foundation/ThemeParts.h"

#include <QRect>

class CUIFButton;
class CUIFStatusBar;
class QPainter;
class QWidget;

class CUIFThemeBase : public CUIFObject {
public:
    CUIFThemeBase();
    ~CUIFThemeBase() override;
    CUIFThemeBase(const CUIFThemeBase&) = delete;
    CUIFThemeBase& operator=(const CUIFThemeBase&) = delete;

    // Closes and opens every handle again (after a theme change).
    void OpenThemeHandles();
    // Closes every open handle and clears it.
    void CloseThemeHandles();
    // Chooses where every look's handles open (see ThemeParts.h) and reopens
    // the current look's, which then recomputes its colours; everything repaints.
    static void SetThemeSource(CUIFThemeSource source, QStyle* pinned = nullptr);

    virtual BOOL DrawPushButtonWinXP(QPainter* dc, QRect rect, CUIFButton* button, UINT itemState);
    virtual BOOL DrawStatusBarProgressWinXP(QPainter* dc, CUIFStatusBar* bar, QRect rect, int total, int current,
                                            COLORREF barColor, COLORREF barEnd, COLORREF textColor, BOOL showText);
    virtual BOOL DrawComboDropButtonWinXP(QPainter* dc, QRect rect, BOOL disabled, BOOL dropped, BOOL highlighted);
    virtual BOOL DrawComboBorderWinXP(QPainter* dc, QRect rect, BOOL disabled, BOOL dropped, BOOL highlighted);
    virtual BOOL DrawCheckBoxWinXP(QPainter* dc, QRect rect, BOOL highlighted, BOOL checked, BOOL enabled);
    // -1 no theme, 0 another theme, 1 to 3 the standard colour schemes.
    virtual int GetStandardWinXPTheme();
    // The background of a bar docked in a rebar (the bar face colour without
    // a theme).
    virtual BOOL DrawRebarWinXP(QPainter* dc, QWidget* bar, QRect rectClient);

    HTHEME toolbarTheme = nullptr, rebarTheme = nullptr, buttonTheme = nullptr, statusTheme = nullptr;
    HTHEME windowTheme = nullptr, comboBoxTheme = nullptr, progressTheme = nullptr, headerTheme = nullptr;
    HTHEME scrollBarTheme = nullptr, explorerBarTheme = nullptr, treeViewTheme = nullptr, startPanelTheme = nullptr;
    HTHEME taskBandTheme = nullptr, taskBarTheme = nullptr, spinTheme = nullptr, tabTheme = nullptr;

    // The theme state of a framework button: 4 disabled, 3 pressed (pushed
    // while hot, or checked), 2 hot, 1 normal.
    static int ButtonThemeState(const CUIFButton* button);
    // The style the handles were opened on (null: none open).
    QStyle* GetThemeStyle() const { return UIFThemeStyleOf(windowTheme); }
};
