#include "uiframework/bars/CustomizeButton.h"

#include "uiframework/bars/CustomizeMenuButton.h"
#include "uiframework/bars/ToolBar.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/foundation/MenuGlyphs.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/bars/PopupMenu.h"

#include <QPainter>

UIF_IMPLEMENT_SERIAL(CCustomizeButton, CUIFToolbarMenuButton, 1)

namespace {
QSize GlyphSize()
{
    const int cell = CUIFMenuGlyphs::kCell * (GetToolbarOptions().largeIcons ? 2 : 1);
    return {cell, cell};
}
} // namespace

CCustomizeButton::CCustomizeButton()
{
    nID = UINT(-1);
}

CCustomizeButton::~CCustomizeButton()
{
    hiddenButtons.clear(); // the buttons stay with their bar
}

void CCustomizeButton::CopyFrom(const CUIFToolbarButton& src)
{
    CUIFToolbarMenuButton::CopyFrom(src);
    if (const auto* other = dynamic_cast<const CCustomizeButton*>(&src)) {
        customizeCommand = other->customizeCommand;
        customizeText = other->customizeText;
        collapsed = other->collapsed;
        popupRightAligned = other->popupRightAligned;
    }
}

void CCustomizeButton::OnChangeParentWnd(CUIFToolBar* bar)
{
    CUIFToolbarMenuButton::OnChangeParentWnd(bar);
    showText = FALSE;
    collapsed = FALSE;
}

QSize CCustomizeButton::OnCalculateSize(const QFontMetrics&, QSize sizeDefault, BOOL horz)
{
    if (collapsed)
        return {0, 0};
    if (strText.isEmpty())
        strText = UIFString(UIFStringId::ChevronLabel);
    if (parentBar && parentBar->IsFloating())
        return {0, 0}; // a floating bar shows all its buttons
    const int m = CUIFVisualManager::GetActiveManager()->GetChevronMargin();
    const QSize glyph = GlyphSize();
    return horz ? QSize(glyph.width() + 2 * m, sizeDefault.height()) : QSize(sizeDefault.width(), glyph.height() + 2 * m);
}

void CCustomizeButton::OnDraw(QPainter* dc, const QRect& r, CUIFImageStrip*, BOOL horz, BOOL customizeMode,
                              BOOL highlighted, BOOL, BOOL)
{
    horizontal = horz;
    CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
    const BOOL hot = highlighted || IsDroppedDown();
    look->OnFillButtonInterior(dc, this, r, hot ? ButtonDrawHighlighted : ButtonDrawRegular);
    const int m = look->GetChevronMargin();
    const QSize glyph = GlyphSize();
    if (customizeCommand > 0) {
        const QRect area = horz ? QRect(r.left(), r.bottom() - 2 * m - glyph.height() + 1, r.width(), 2 * m + glyph.height())
                                : QRect(r.left(), r.top(), 2 * m + glyph.width(), r.height());
        CUIFMenuGlyphs::DrawCentered(dc, horz ? CUIFMenuGlyphs::kArrowDown : CUIFMenuGlyphs::kArrowRight, area, glyph);
    }
    if (!hiddenButtons.isEmpty()) {
        const QRect area = horz ? QRect(r.left(), r.top(), r.width(), 2 * m + glyph.height())
                                : QRect(r.right() - 2 * m - glyph.width() + 1, r.top(), 2 * m + glyph.width(), r.height());
        CUIFMenuGlyphs::DrawCentered(dc, horz ? CUIFMenuGlyphs::kChevron : CUIFMenuGlyphs::kShowAll, area, glyph);
    }
    if (customizeMode)
        return;
    if ((nStyle & (TBBS_CHECKED | TBBS_PRESSED)) || IsDroppedDown())
        look->OnDrawButtonBorder(dc, this, r, ButtonDrawPressed);
    else if (highlighted && !(nStyle & (TBBS_CHECKED | TBBS_DISABLED | TBBS_INDETERMINATE)))
        look->OnDrawButtonBorder(dc, this, r, ButtonDrawHighlighted);
}

BOOL CCustomizeButton::OnClick(CUIFToolBar*, BOOL delay)
{
    if (delay)
        return FALSE;
    if (IsDroppedDown()) {
        OnCancelMode();
        return TRUE;
    }
    if (parentBar && parentBar->IsCustomizing())
        return TRUE; // the chevron does not open while customising
    m_menu = BuildChevronMenu();
    OpenPopupMenu();
    return TRUE;
}

CUIFMenu CCustomizeButton::BuildHiddenMenu() const
{
    CUIFMenu menu;
    for (int i = 0; i < hiddenButtons.size(); ++i) {
        const CUIFToolbarButton* b = hiddenButtons[i];
        if (b->IsSeparator()) {
            // No leading separator, none at the end.
            if (!menu.items.isEmpty() && i + 1 < hiddenButtons.size())
                menu.AddSeparator();
            continue;
        }
        const auto* sub = dynamic_cast<const CUIFToolbarMenuButton*>(b);
        const bool hasSubMenu = sub && sub->HasSubMenu();
        // A button without a command gives the menu nothing to run, unless it
        // drops a menu (a pure menu button has the id 0).
        if (b->nID == 0 && !hasSubMenu)
            continue;
        CUIFMenuItem& item = menu.AddCommand(b->nID, b->strText.section(u'\t', 0, 0));
        if (hasSubMenu) {
            item.id = CUIFMenuItem::kSubMenuId;
            item.subMenu = std::make_shared<CUIFMenu>(sub->GetMenu());
        }
        if (b->nStyle & TBBS_DISABLED)
            item.SetFlag(CUIFMenuItem::Disabled, true);
        if (b->nStyle & TBBS_CHECKED)
            item.SetFlag(CUIFMenuItem::Checked, true);
    }
    if (customizeCommand > 0) {
        if (!menu.items.isEmpty())
            menu.AddSeparator();
        if (parentBar && parentBar->HasAddRemoveButtons()) {
            // "Add or remove buttons" > the bar (its list fills when it
            // opens) and the customise entry.
            CUIFMenu addRemove;
            QString name = parentBar->windowTitle();
            if (name.isEmpty())
                name = QString::number(parentBar->GetBarId());
            addRemove.AddSubMenu(name, CUIFCustomizeMenuButton::PlaceholderFor(parentBar));
            addRemove.AddCommand(UINT(customizeCommand), customizeText);
            menu.AddSubMenu(UIFString(UIFStringId::AddOrRemoveButtons), addRemove);
        } else {
            menu.AddCommand(UINT(customizeCommand), customizeText);
        }
    }
    return menu;
}

CUIFPopupMenu* CCustomizeButton::CreatePopupMenu()
{
    auto* popup = new CUIFPopupMenu;
    popup->SuspendPersonalization();
    return popup;
}
