#include "uiframework/panes/OutlookBarToolBar.h"

#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/foundation/MenuGlyphs.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/panes/OutlookBar.h"

#include <QMouseEvent>
#include <QPainter>

UIF_IMPLEMENT_SERIAL(CUIFOutlookCustomizeButton, CCustomizeButton, 1)

void CUIFOutlookCustomizeButton::OnDraw(QPainter* dc, const QRect& r, CUIFImageStrip* images, BOOL horz,
                                        BOOL customizeMode, BOOL highlighted, BOOL, BOOL grayDisabledButtons)
{
    horizontal = horz;
    CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
    const BOOL hot = highlighted || IsDroppedDown();
    CUIFToolbarButton::OnDraw(dc, r, images, horz, customizeMode, hot, look->GetOutlookCustomizeButtonStyle(),
                              grayDisabledButtons);
    // The chevron has no hot border of its own; the look's style says whether it gets one here.
    if (hot && !customizeMode && look->GetOutlookCustomizeButtonStyle())
        look->OnDrawButtonBorder(dc, this, r, IsDroppedDown() ? ButtonDrawPressed : ButtonDrawHighlighted);
    // A chevron over a down arrow, the pair centred.
    const QSize glyph(CUIFMenuGlyphs::kCell, CUIFMenuGlyphs::kCell);
    const int top = r.top() + (r.height() - 2 * glyph.height()) / 2;
    const int left = r.left() + (r.width() - glyph.width()) / 2;
    CUIFMenuGlyphs::DrawCentered(dc, CUIFMenuGlyphs::kChevron, QRect(QPoint(left, top), glyph), glyph);
    CUIFMenuGlyphs::DrawCentered(dc, CUIFMenuGlyphs::kArrowDown, QRect(QPoint(left, top + glyph.height()), glyph),
                                 glyph);
}

void CUIFOutlookCustomizeButton::OnChangeParentWnd(CUIFToolBar* bar)
{
    CCustomizeButton::OnChangeParentWnd(bar);
    auto* small = dynamic_cast<CUIFOutlookBarToolBar*>(bar);
    outlookBar = small ? small->OutlookBar() : nullptr;
}

CUIFMenu CUIFOutlookCustomizeButton::BuildOutlookMenu() const
{
    CUIFMenu menu = BuildHiddenMenu();
    // The chevron's own command is one of the two appended below.
    for (int i = int(menu.items.size()) - 1; i >= 0; --i)
        if (!menu.items[i].IsSeparator() && menu.items[i].id == UINT(customizeCommand))
            menu.items.removeAt(i);
    while (!menu.items.isEmpty() && menu.items.last().IsSeparator())
        menu.items.removeLast();
    if (!menu.items.isEmpty())
        menu.AddSeparator();
    menu.AddCommand(kOutlookShowMoreButtons, UIFString(UIFStringId::OutlookShowMore))
        .SetFlag(CUIFMenuItem::Disabled, !outlookBar || !outlookBar->CanShowMorePageButtons());
    menu.AddCommand(kOutlookShowFewerButtons, UIFString(UIFStringId::OutlookShowFewer))
        .SetFlag(CUIFMenuItem::Disabled, !outlookBar || !outlookBar->CanShowFewerPageButtons());
    return menu;
}

CUIFOutlookBarToolBar::CUIFOutlookBarToolBar(CUIFOutlookBar* bar) : CUIFToolBar(bar, 0), m_bar(bar)
{
    SetLocked(TRUE); // built by the outlook bar: customise mode leaves it alone
    AllowLargeIcons(FALSE);
    auto* chevron = new CUIFOutlookCustomizeButton;
    chevron->customizeCommand = int(kOutlookShowFewerButtons);
    m_buttons.append(chevron);
    chevron->OnChangeParentWnd(this);
    m_chevron = chevron;
}

void CUIFOutlookBarToolBar::mouseMoveEvent(QMouseEvent* event)
{
    CUIFToolBar::mouseMoveEvent(event);
    if (HitTest(event->position().toPoint()) >= 0)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}
