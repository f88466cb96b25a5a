#include "uiframework/propgrid/GridHelpers.h"

CUIFInplaceCombo::CUIFInplaceCombo(QWidget* parent)
    : QComboBox(parent)
{
    // The list always opens below the box, never over it with the current
    // item under the cursor: the box sits just above the row's bottom edge,
    // so the list opens directly under the row.
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    setFocusPolicy(Qt::NoFocus);
}

void CUIFInplaceCombo::showPopup()
{
    m_bDropped = TRUE;
    QComboBox::showPopup();
}

void CUIFInplaceCombo::hidePopup()
{
    QComboBox::hidePopup();
    if (m_bDropped) {
        m_bDropped = FALSE;
        emit closeUp();
    }
}
