#include "uiframework/foundation/GridHelpers.h"

#include <QApplication>
#include <QEvent>

CUIFInplaceCombo::CUIFInplaceCombo(QWidget* parent)
    : QComboBox(parent)
{
    // The list always opens below the box, never over it with the current
    // item under the cursor: the box sits just above the row's bottom edge,
    // so the list opens directly under the row.
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    setFocusPolicy(Qt::NoFocus);
}

void CUIFInplaceCombo::ShowDropDown()
{
    if (QApplication::mouseButtons() == Qt::NoButton) {
        showPopup();
        return;
    }
    if (!m_bDropOnRelease) {
        m_bDropOnRelease = TRUE;
        qApp->installEventFilter(this);
    }
}

bool CUIFInplaceCombo::eventFilter(QObject* watched, QEvent* event)
{
    if (m_bDropOnRelease && event->type() == QEvent::MouseButtonRelease) {
        m_bDropOnRelease = FALSE;
        qApp->removeEventFilter(this);
        // After the release has reached its widget.
        QMetaObject::invokeMethod(this, [this] { showPopup(); }, Qt::QueuedConnection);
    }
    return QComboBox::eventFilter(watched, event);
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
