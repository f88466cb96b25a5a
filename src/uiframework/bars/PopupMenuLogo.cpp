// A popup menu's logo strip and the host it asks to draw it.
#include "uiframework/bars/PopupMenu.h"
#include "uiframework/bars/PopupMenuHost.h"

#include "uiframework/foundation/VisualManager.h"

CUIFPopupMenuHost* UIFPopupMenuHostOf(QWidget* widget)
{
    return widget ? dynamic_cast<CUIFPopupMenuHost*>(widget->window()) : nullptr;
}

void CUIFPopupMenu::SetMenuLogo(int size, int location)
{
    m_logoSize = std::max(0, size);
    m_logoLocation = location >= 0 && location <= 3 ? location : 0;
}

QMargins CUIFPopupMenu::LogoMargins() const
{
    switch (m_logoLocation) {
    case 1:
        return QMargins(0, 0, m_logoSize, 0);
    case 2:
        return QMargins(0, m_logoSize, 0, 0);
    case 3:
        return QMargins(0, 0, 0, m_logoSize);
    default:
        return QMargins(m_logoSize, 0, 0, 0);
    }
}

QRect CUIFPopupMenu::LogoRect() const
{
    if (m_logoSize <= 0)
        return QRect();
    const int across = m_logoSize + CUIFVisualManager::GetActiveManager()->GetPopupMenuBorderSize();
    const QRect menu(QPoint(0, 0), m_finalSize);
    switch (m_logoLocation) {
    case 1:
        return QRect(menu.right() + 1 - across, 0, across, menu.height());
    case 2:
        return QRect(0, 0, menu.width(), across);
    case 3:
        return QRect(0, menu.bottom() + 1 - across, menu.width(), across);
    default:
        return QRect(0, 0, across, menu.height());
    }
}

CUIFPopupMenuHost* CUIFPopupMenu::TopHost() const
{
    const CUIFPopupMenu* top = this;
    while (const CUIFPopupMenu* parent = top->GetParentPopup())
        top = parent;
    return UIFPopupMenuHostOf(top->m_parentWindow);
}
