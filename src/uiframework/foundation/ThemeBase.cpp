#include "uiframework/foundation/ThemeBase.h"

#include "uiframework/foundation/GlobalState.h"

#include <QPainter>

CUIFThemeBase::CUIFThemeBase()
{
    OpenThemeHandles();
}

CUIFThemeBase::~CUIFThemeBase()
{
    CloseThemeHandles();
}

HTHEME CUIFThemeBase::OpenThemeData(const char*)
{
    // No desktop theme of parts and states exists here (see the header).
    return nullptr;
}

void CUIFThemeBase::OpenThemeHandles()
{
    CloseThemeHandles();
    toolbarTheme = OpenThemeData("TOOLBAR");
    buttonTheme = OpenThemeData("BUTTON");
    statusTheme = OpenThemeData("STATUS");
    windowTheme = OpenThemeData("WINDOW");
    rebarTheme = OpenThemeData("REBAR");
    comboBoxTheme = OpenThemeData("COMBOBOX");
    progressTheme = OpenThemeData("PROGRESS");
    headerTheme = OpenThemeData("HEADER");
    scrollBarTheme = OpenThemeData("SCROLLBAR");
    explorerBarTheme = OpenThemeData("EXPLORERBAR");
    treeViewTheme = OpenThemeData("TREEVIEW");
    startPanelTheme = OpenThemeData("STARTPANEL");
    taskBandTheme = OpenThemeData("TASKBAND");
    taskBarTheme = OpenThemeData("TASKBAR");
    spinTheme = OpenThemeData("SPIN");
    tabTheme = OpenThemeData("TAB");
}

void CUIFThemeBase::CloseThemeHandles()
{
    // Handles here are never open, so there is nothing to release; they are
    // cleared so that no caller sees a stale one.
    for (HTHEME* h : {&toolbarTheme, &rebarTheme, &statusTheme, &buttonTheme, &windowTheme, &comboBoxTheme,
                      &progressTheme, &headerTheme, &scrollBarTheme, &explorerBarTheme, &treeViewTheme,
                      &startPanelTheme, &taskBandTheme, &taskBarTheme, &spinTheme, &tabTheme})
        *h = nullptr;
}

BOOL CUIFThemeBase::DrawPushButtonWinXP(QPainter*, QRect, CUIFButton*, UINT)
{
    return FALSE; // buttonTheme is never open
}

BOOL CUIFThemeBase::DrawStatusBarProgressWinXP(QPainter*, CUIFStatusBar*, QRect, int, int, COLORREF, COLORREF,
                                               COLORREF, BOOL)
{
    return FALSE;
}

BOOL CUIFThemeBase::DrawComboDropButtonWinXP(QPainter*, QRect, BOOL, BOOL, BOOL)
{
    return FALSE;
}

BOOL CUIFThemeBase::DrawComboBorderWinXP(QPainter*, QRect, BOOL, BOOL, BOOL)
{
    return FALSE;
}

BOOL CUIFThemeBase::DrawCheckBoxWinXP(QPainter*, QRect, BOOL, BOOL, BOOL)
{
    return FALSE;
}

int CUIFThemeBase::GetStandardWinXPTheme()
{
    return -1;
}

BOOL CUIFThemeBase::DrawRebarWinXP(QPainter* dc, QWidget*, QRect rectClient)
{
    if (dc)
        dc->fillRect(rectClient, theGlobalState.barFaceBrush);
    return TRUE;
}
