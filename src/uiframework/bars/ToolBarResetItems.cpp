// A toolbar's reset items: copies of its buttons right after it was built
// from its command ids and its reset hook ran, so a reset brings back what
// the program put in (a combo box stays a combo box), also after a restart
// (they are stored with the bar's state).
#include "uiframework/bars/ToolBar.h"

#include "uiframework/bars/CustomizeButton.h"
#include "uiframework/foundation/Registry.h"

namespace {
const char* const kResetItemsValue = "OrigResetItems";
} // namespace

void CUIFToolBar::TakeResetItems()
{
    qDeleteAll(m_resetItems);
    m_resetItems.clear();
    for (const CUIFToolbarButton* b : std::as_const(m_buttons))
        if (b != m_chevron)
            m_resetItems.append(CUIFToolbarButton::MakeCopy(*b));
}

BOOL CUIFToolBar::ReloadOriginalResource()
{
    if (m_resetItems.isEmpty()) {
        if (m_originalItems.isEmpty())
            return FALSE;
        SetButtons(QList<UINT>(m_originalItems));
    } else {
        RemoveAllButtonsButChevron();
        for (const CUIFToolbarButton* b : std::as_const(m_resetItems))
            InsertButton(*b);
    }
    UpdateLayout();
    update();
    return TRUE;
}

BOOL CUIFToolBar::SaveResetItems(CUIFRegistry& reg) const
{
    return !m_resetItems.isEmpty() && reg.WriteObjectList(kResetItemsValue, m_resetItems);
}

BOOL CUIFToolBar::LoadResetItems(CUIFRegistry& reg)
{
    QList<CUIFToolbarButton*> read;
    // Read as any stored buttons: only listed button classes are made, and
    // bytes that do not read leave the bar's reset items as they were.
    if (!reg.ReadObjectList(kResetItemsValue, read, UIF_RUNTIME_CLASS(CUIFToolbarButton)) || read.isEmpty()
        || read.contains(nullptr)) {
        qDeleteAll(read);
        return FALSE;
    }
    qDeleteAll(m_resetItems);
    m_resetItems.clear();
    for (CUIFToolbarButton* b : read) {
        if (dynamic_cast<CCustomizeButton*>(b)) {
            delete b; // a chevron is never a reset item
            continue;
        }
        b->nStyle &= ~(TBBS_PRESSED | TBBS_CHECKED);
        m_resetItems.append(b);
    }
    return TRUE;
}
