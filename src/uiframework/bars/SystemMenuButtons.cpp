#include "uiframework/bars/SystemMenuButtons.h"

#include "uiframework/foundation/VisualManager.h"

#include <QPainter>

UIF_IMPLEMENT_SERIAL(CUIFToolbarSystemMenuButton, CUIFToolbarMenuButton, 1)
UIF_IMPLEMENT_SERIAL(CUIFToolbarMenuButtonsButton, CUIFToolbarButton, 1)

CUIFToolbarSystemMenuButton::CUIFToolbarSystemMenuButton(const CUIFMenu& systemMenu, const QIcon& icon)
    : CUIFToolbarMenuButton(0, systemMenu, -1, QString())
    , m_icon(icon)
{
    showText = FALSE;
}

void CUIFToolbarSystemMenuButton::CopyFrom(const CUIFToolbarButton& src)
{
    CUIFToolbarMenuButton::CopyFrom(src);
    if (const auto* other = dynamic_cast<const CUIFToolbarSystemMenuButton*>(&src))
        m_icon = other->m_icon;
}

QSize CUIFToolbarSystemMenuButton::OnCalculateSize(const QFontMetrics&, QSize sizeDefault, BOOL horizontal)
{
    return horizontal ? QSize(kIconSize + 4, sizeDefault.height()) : QSize(sizeDefault.width(), kIconSize + 4);
}

void CUIFToolbarSystemMenuButton::OnDraw(QPainter* dc, const QRect& r, CUIFImageStrip*, BOOL horz, BOOL, BOOL,
                                         BOOL, BOOL)
{
    horizontal = horz;
    if (m_icon.isNull())
        return;
    const QRect icon(r.left() + 2, r.top() + (r.height() - kIconSize) / 2, kIconSize, kIconSize);
    m_icon.paint(dc, icon);
}

void CUIFToolbarSystemMenuButton::Serialize(CUIFArchive&) {}

CUIFToolbarMenuButtonsButton::CUIFToolbarMenuButtonsButton(UINT command)
    : systemCommand(command)
{
    showText = FALSE;
    showImage = FALSE;
    locked = TRUE;
}

void CUIFToolbarMenuButtonsButton::CopyFrom(const CUIFToolbarButton& src)
{
    CUIFToolbarButton::CopyFrom(src);
    if (const auto* other = dynamic_cast<const CUIFToolbarMenuButtonsButton*>(&src))
        systemCommand = other->systemCommand;
}

QSize CUIFToolbarMenuButtonsButton::ButtonSize()
{
    // The desktop's menu-bar caption button (16 by 14 pixels inside the
    // 18-pixel menu square) with its raised edge.
    return {16, 14};
}

QSize CUIFToolbarMenuButtonsButton::OnCalculateSize(const QFontMetrics&, QSize, BOOL)
{
    return ButtonSize();
}

void CUIFToolbarMenuButtonsButton::OnDraw(QPainter* dc, const QRect& r, CUIFImageStrip*, BOOL horz, BOOL,
                                          BOOL highlighted, BOOL, BOOL)
{
    horizontal = horz;
    CUIFVisualManager::GetActiveManager()->OnDrawMenuSystemButton(dc, r, systemCommand, nStyle, highlighted);
}

void CUIFToolbarMenuButtonsButton::Serialize(CUIFArchive&) {}
