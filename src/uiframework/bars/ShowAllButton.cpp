#include "uiframework/bars/ShowAllButton.h"

#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/bars/PopupMenu.h"
#include "uiframework/bars/PopupMenuBar.h"

UIF_IMPLEMENT_DYNCREATE(CUIFShowAllButton, CUIFToolbarMenuButton)

QSize CUIFShowAllButton::OnCalculateSize(const QFontMetrics&, QSize sizeDefault, BOOL)
{
    return {50, CUIFVisualManager::GetActiveManager()->GetShowAllMenuItemsHeight(sizeDefault)};
}

void CUIFShowAllButton::OnDraw(QPainter* dc, const QRect& r, CUIFImageStrip*, BOOL, BOOL customize,
                               BOOL highlighted, BOOL, BOOL)
{
    CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
    const BOOL pressed = (nStyle & (TBBS_CHECKED | TBBS_PRESSED)) != 0;
    const ButtonDrawState state = highlighted ? ButtonDrawHighlighted : pressed ? ButtonDrawPressed : ButtonDrawRegular;
    if (!noFill)
        look->OnFillButtonInterior(dc, this, r, customize ? ButtonDrawRegular : state);
    const QRect inner = r.adjusted(1, 1, -1, -1);
    look->OnDrawShowAllMenuItems(dc, inner, state);
    if (pressed)
        look->OnDrawButtonBorder(dc, this, inner, ButtonDrawPressed);
    else if (highlighted)
        look->OnDrawButtonBorder(dc, this, inner, ButtonDrawHighlighted);
}

BOOL CUIFShowAllButton::OnClick(CUIFToolBar* bar, BOOL delay)
{
    auto* popupBar = dynamic_cast<CUIFPopupMenuBar*>(parentBar ? parentBar : bar);
    if (!popupBar)
        return FALSE;
    if (!delay) {
        CUIFPopupMenu* popup = popupBar->GetPopup();
        if (!popup)
            return FALSE;
        popup->ShowAllCommands();
        return TRUE;
    }
    if (GetToolbarOptions().showAllMenusAfterDelay)
        popupBar->StartPopupMenuTimer(this, 2);
    return TRUE;
}

BOOL CUIFShowAllButton::OpenPopupMenu()
{
    return OnClick(parentBar, FALSE);
}

QString CUIFShowAllButton::GetTooltipText() const
{
    return UIFString(UIFStringId::MenuExpandTip).arg(UIFString(UIFStringId::KeyCtrl) + u'+' + UIFString(UIFStringId::KeyDown));
}
