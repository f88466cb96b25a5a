#include "uiframework/foundation/ThemeBase.h"

#include "platform/ui/GdiHelpers.h"
#include "uiframework/foundation/Button.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/VisualManager.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace {

// Theme states of push buttons.
constexpr int kNormal = 1, kHot = 2, kPressed = 3, kDisabled = 4;

} // namespace

int CUIFThemeBase::ButtonThemeState(const CUIFButton* button)
{
    if (!button->isEnabled())
        return kDisabled;
    if ((button->IsPushed() && button->IsHighlighted()) || button->isChecked())
        return kPressed;
    return button->IsHighlighted() ? kHot : kNormal;
}

CUIFThemeBase::CUIFThemeBase()
{
    OpenThemeHandles();
}

CUIFThemeBase::~CUIFThemeBase()
{
    CloseThemeHandles();
}

void CUIFThemeBase::SetThemeSource(CUIFThemeSource source, QStyle* pinned)
{
    UIFSetThemeSource(source, pinned);
    // Every look's handles follow (the classic and office looks use a few);
    // the current look recomputes what it reads from the theme.
    if (CUIFVisualManager* look = CUIFVisualManager::GetActiveManager()) {
        look->OpenThemeHandles();
        CUIFVisualManager::OnDesktopChanged();
    }
}

void CUIFThemeBase::OpenThemeHandles()
{
    CloseThemeHandles();
    toolbarTheme = UIFOpenThemeData("TOOLBAR");
    buttonTheme = UIFOpenThemeData("BUTTON");
    statusTheme = UIFOpenThemeData("STATUS");
    windowTheme = UIFOpenThemeData("WINDOW");
    rebarTheme = UIFOpenThemeData("REBAR");
    comboBoxTheme = UIFOpenThemeData("COMBOBOX");
    progressTheme = UIFOpenThemeData("PROGRESS");
    headerTheme = UIFOpenThemeData("HEADER");
    scrollBarTheme = UIFOpenThemeData("SCROLLBAR");
    explorerBarTheme = UIFOpenThemeData("EXPLORERBAR");
    treeViewTheme = UIFOpenThemeData("TREEVIEW");
    startPanelTheme = UIFOpenThemeData("STARTPANEL");
    taskBandTheme = UIFOpenThemeData("TASKBAND");
    taskBarTheme = UIFOpenThemeData("TASKBAR");
    spinTheme = UIFOpenThemeData("SPIN");
    tabTheme = UIFOpenThemeData("TAB");
}

void CUIFThemeBase::CloseThemeHandles()
{
    // A closed handle is released, so the field is cleared with it: a stale
    // one would point at freed memory.
    for (HTHEME* h : {&toolbarTheme, &rebarTheme, &statusTheme, &buttonTheme, &windowTheme, &comboBoxTheme,
                      &progressTheme, &headerTheme, &scrollBarTheme, &explorerBarTheme, &treeViewTheme,
                      &startPanelTheme, &taskBandTheme, &taskBarTheme, &spinTheme, &tabTheme}) {
        UIFCloseThemeData(*h);
        *h = nullptr;
    }
}

BOOL CUIFThemeBase::DrawPushButtonWinXP(QPainter* dc, QRect rect, CUIFButton* button, UINT)
{
    if (!buttonTheme || !button || !dc)
        return FALSE;
    const int state = ButtonThemeState(button);
    theGlobalState.PaintParentBackground(button, dc, &rect);
    return UIFDrawThemeBackground(buttonTheme, dc, 1, state, rect, button);
}

BOOL CUIFThemeBase::DrawStatusBarProgressWinXP(QPainter* dc, CUIFStatusBar*, QRect rect, int total, int current,
                                               COLORREF, COLORREF, COLORREF, BOOL showText)
{
    if (!progressTheme || !dc)
        return FALSE;
    UIFDrawThemeBackground(progressTheme, dc, 1, 0, rect);
    if (total == 0)
        return TRUE;
    QRect chunk = rect.adjusted(3, 3, -3, -3);
    chunk.setWidth(int(qint64(chunk.width()) * current / total));
    if (!chunk.isEmpty())
        UIFDrawThemeBackground(progressTheme, dc, 3, 0, chunk);
    if (showText) {
        dc->save();
        dc->setPen(UIFColor(theGlobalState.buttonTextColor));
        dc->drawText(rect, Qt::AlignCenter | Qt::TextSingleLine,
                     QStringLiteral("%1%").arg(int(qint64(current) * 100 / total)));
        dc->restore();
    }
    return TRUE;
}

BOOL CUIFThemeBase::DrawComboDropButtonWinXP(QPainter* dc, QRect rect, BOOL disabled, BOOL dropped,
                                             BOOL highlighted)
{
    if (!comboBoxTheme)
        return FALSE;
    const int state = disabled ? kDisabled : dropped ? kPressed : highlighted ? kHot : kNormal;
    UIFDrawThemeBackground(comboBoxTheme, dc, 1, state, rect);
    return TRUE;
}

BOOL CUIFThemeBase::DrawComboBorderWinXP(QPainter* dc, QRect rect, BOOL, BOOL dropped, BOOL highlighted)
{
    if (!windowTheme)
        return FALSE;
    if ((dropped || highlighted) && dc)
        FrameRect(*dc, rect.adjusted(1, 1, -1, -1), theGlobalState.selectionColor);
    return TRUE;
}

BOOL CUIFThemeBase::DrawCheckBoxWinXP(QPainter* dc, QRect rect, BOOL highlighted, BOOL checked, BOOL enabled)
{
    if (!buttonTheme)
        return FALSE;
    int state = 0;
    if (!enabled)
        state = checked ? 8 : 4;
    else if (highlighted)
        state = checked ? 6 : 2;
    else
        state = checked ? 5 : 1;
    UIFDrawThemeBackground(buttonTheme, dc, 3, state, rect);
    return TRUE;
}

int CUIFThemeBase::GetStandardWinXPTheme()
{
    QString file, colour;
    if (!UIFGetCurrentThemeName(&file, &colour))
        return -1;
    if (QFileInfo(file).completeBaseName().compare(QLatin1String("Luna"), Qt::CaseInsensitive) != 0)
        return 0;
    COLORREF face = 0;
    if (buttonTheme && (!UIFGetThemeColor(buttonTheme, 1, 0, TMT_FILLCOLORHINT, &face) || face == 1))
        return 0;
    if (colour.compare(QLatin1String("normalcolor"), Qt::CaseInsensitive) == 0)
        return 1;
    if (colour.compare(QLatin1String("homestead"), Qt::CaseInsensitive) == 0)
        return 2;
    if (colour.compare(QLatin1String("metallic"), Qt::CaseInsensitive) == 0)
        return 3;
    return 0;
}

BOOL CUIFThemeBase::DrawRebarWinXP(QPainter* dc, QWidget* bar, QRect rectClient)
{
    if (!dc)
        return FALSE;
    if (!rebarTheme || !bar) {
        dc->fillRect(rectClient, theGlobalState.barFaceBrush);
        return TRUE;
    }
    // One background over the work area of the bar's screen, so that
    // neighbouring bars continue each other's.
    const QPoint corner = bar->mapToGlobal(QPoint(rectClient.right(), rectClient.top()));
    const QScreen* screen = QGuiApplication::screenAt(corner);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    QRect work = screen ? screen->availableGeometry() : theGlobalState.workArea;
    work.moveTopLeft(bar->mapFromGlobal(work.topLeft()));
    QRect area = work;
    if (bar->isWindow()) {
        area.setLeft(rectClient.left());
        area.setTop(rectClient.top());
    }
    dc->save();
    dc->setClipRect(rectClient, Qt::IntersectClip);
    const BOOL drew = UIFDrawThemeBackground(rebarTheme, dc, 0, 0, area);
    dc->restore();
    return drew;
}
