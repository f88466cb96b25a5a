// The property item's in-place editing: the plain or masked edit, the hidden
// combo box whose list offers the options, the spin control, and the
// reactions to clicks, characters and cursor queries that the grid passes on.

#include "uiframework/propgrid/Prop.h"

#include "platform/ui/ControlIds.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/ForwardedMouse.h"
#include "uiframework/foundation/GridHelpers.h"
#include "uiframework/propgrid/MaskEdit.h"
#include "uiframework/propgrid/PropList.h"
#include "uiframework/foundation/RectUtil.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

BOOL CUIFProp::IsTextEditedType() const
{
    switch (m_varValue.vt) {
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_BSTR:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_INT:
    case VT_UINT: return TRUE;
    default: return FALSE;
    }
}

QString CUIFProp::EditText() const
{
    return m_pWndInPlace ? m_pWndInPlace->text() : QString();
}

void CUIFProp::SetEditText(const QString& text)
{
    if (!m_pWndInPlace)
        return;
    if (auto* mask = qobject_cast<CUIFMaskEdit*>(m_pWndInPlace))
        mask->SetWindowText(text);
    else
        m_pWndInPlace->setText(text);
}

BOOL CUIFProp::OnEdit(const QPoint*)
{
    if (!HasValueField() || !m_pWndList)
        return FALSE;
    QRect rectEdit, rectSpin;
    AdjustInPlaceEditRect(rectEdit, rectSpin);
    BOOL defaultFormat = FALSE;
    m_pWndInPlace = CreateInPlaceEdit(rectEdit, defaultFormat);
    if (!m_pWndInPlace)
        return FALSE;
    if (defaultFormat)
        SetEditText(FormatProperty());

    if (m_dwFlags & PROP_HAS_LIST) {
        m_pWndCombo = CreateCombo(RectLTRB(rectEdit.left() - 4, m_Rect.top(), RectRight(m_Rect), RectBottom(m_Rect)));
        if (m_pWndCombo) {
            m_pWndCombo->setFont(m_pWndList->font());
            // The closed box ends one pixel below the row, so the list
            // opens directly under it.
            QRect box = m_pWndCombo->geometry();
            const int boxHeight = m_pWndCombo->sizeHint().height();
            box.setTop(m_pWndList->ClientToWidget(QPoint(0, RectBottom(m_Rect) + 1)).y() - boxHeight);
            box.setHeight(boxHeight);
            m_pWndCombo->setGeometry(box);
            if (m_varValue.vt == VT_BOOL) {
                m_lstOptions.append(m_pWndList->GetTrueText());
                m_lstOptions.append(m_pWndList->GetFalseText());
            }
            m_pWndCombo->addItems(m_lstOptions);
        }
    }
    if (m_dwFlags & PROP_HAS_SPIN)
        m_pWndSpin = CreateSpinControl(rectSpin);

    const bool bold = m_bIsModified && m_pWndList->IsMarkModifiedProperties();
    m_pWndInPlace->setFont(bold ? m_pWndList->GetBoldFont() : m_pWndList->font());
    m_pWndInPlace->setFocus(Qt::OtherFocusReason);
    m_bInPlaceEdit = TRUE;
    return TRUE;
}

void CUIFProp::AdjustButtonRect()
{
    const int row = m_pWndList ? m_pWndList->GetRowHeight() : 0;
    m_rectButton = RectLTRB(RectRight(m_Rect) - row + 3, m_Rect.top() + 1, RectRight(m_Rect), RectBottom(m_Rect));
}

void CUIFProp::AdjustInPlaceEditRect(QRect& rectEdit, QRect& rectSpin)
{
    CUIFPropList* list = m_pWndList;
    const int margin = (list->IsMarkModifiedProperties() && m_bIsModified) ? list->GetBoldEditMargin()
                                                                            : list->GetEditMargin();
    int left = list->GetListRect().left() + list->GetLeftColumnWidth() + 5 - margin;
    int right = RectRight(m_Rect);
    if (HasButton()) {
        AdjustButtonRect();
        right = m_rectButton.left();
    }
    if (!(m_dwFlags & PROP_HAS_SPIN)) {
        rectSpin = QRect();
    } else {
        const int row = list->GetRowHeight();
        rectSpin = RectLTRB(right - row, m_Rect.top() + 1, right, RectBottom(m_Rect));
        right = rectSpin.left();
    }
    rectEdit = RectLTRB(left, m_Rect.top() + 2, right, RectBottom(m_Rect) - 2);
}

QLineEdit* CUIFProp::CreateInPlaceEdit(QRect rectEdit, BOOL& bDefaultFormat)
{
    if (!m_bIsValueList && !IsTextEditedType() && m_varValue.vt != VT_BOOL)
        return nullptr;
    QLineEdit* edit = nullptr;
    if (!m_strEditMask.isEmpty() || !m_strEditTempl.isEmpty() || !m_strValidChars.isEmpty()) {
        auto* mask = new CUIFMaskEdit(m_pWndList);
        if (!m_strEditMask.isEmpty() && !m_strEditTempl.isEmpty())
            mask->EnableMask(m_strEditMask, m_strEditTempl, QLatin1Char(' '));
        if (!m_strValidChars.isEmpty())
            mask->SetValidChars(m_strValidChars);
        edit = mask;
    } else {
        edit = new QLineEdit(m_pWndList);
    }
    edit->setFrame(false);
    edit->setReadOnly(!(m_bEnabled && m_bAllowEdit));
    qfu::setControlId(edit, IDC_PROPLIST_INPLACE);
    edit->setGeometry(m_pWndList->ClientToWidget(rectEdit));
    m_pWndInPlace = edit;
    UpdateInPlaceColors();
    edit->show();
    bDefaultFormat = TRUE;
    return edit;
}

QComboBox* CUIFProp::CreateCombo(QRect rect)
{
    auto* combo = new CUIFInplaceCombo(m_pWndList);
    qfu::setControlId(combo, IDC_PROPLIST_INPLACE);
    rect.setHeight(400);
    combo->setGeometry(m_pWndList->ClientToWidget(rect));
    combo->hide();
    return combo;
}

CUIFFlatSpinButton* CUIFProp::CreateSpinControl(QRect rectSpin)
{
    auto* spin = new CUIFFlatSpinButton(m_pWndList);
    qfu::setControlId(spin, IDC_PROPLIST_INPLACE);
    spin->setGeometry(m_pWndList->ClientToWidget(rectSpin));
    spin->SetBuddy(m_pWndInPlace);
    if (m_nMinValue != 0 || m_nMaxValue != 0)
        spin->SetRange32(m_nMinValue, m_nMaxValue);
    spin->show();
    return spin;
}

BOOL CUIFProp::OnEndEdit()
{
    m_bInPlaceEdit = FALSE;
    OnDestroyWindow();
    return TRUE;
}

void CUIFProp::OnDestroyWindow()
{
    // The controls may be in the middle of delivering a signal or event that
    // led here, so they are taken out of the grid's sight now and deleted
    // once the event loop gets back.
    auto retire = [this](QWidget* w) {
        if (!w)
            return;
        w->removeEventFilter(m_pWndList);
        w->disconnect(m_pWndList);
        if (w->hasFocus() && m_pWndList)
            m_pWndList->setFocus(Qt::OtherFocusReason);
        w->hide();
        w->deleteLater();
    };
    retire(m_pWndCombo);
    m_pWndCombo = nullptr;
    retire(m_pWndInPlace);
    m_pWndInPlace = nullptr;
    retire(m_pWndSpin);
    m_pWndSpin = nullptr;
    if (m_varValue.vt == VT_BOOL)
        m_lstOptions.clear();
}

void CUIFProp::OnClickButton(QPoint)
{
    if (!m_pWndCombo)
        return;
    m_bButtonIsDown = TRUE;
    Redraw();
    m_pWndCombo->setCurrentIndex(m_pWndCombo->findText(EditText(), Qt::MatchExactly | Qt::MatchCaseSensitive));
    if (auto* combo = qobject_cast<CUIFInplaceCombo*>(m_pWndCombo))
        combo->ShowDropDown();
    else
        m_pWndCombo->showPopup();
}

void CUIFProp::OnSelectCombo()
{
    if (!m_pWndCombo)
        return;
    const int index = m_pWndCombo->currentIndex();
    if (index < 0)
        return;
    SetEditText(m_pWndCombo->itemText(index));
    CommitEditText();
}

void CUIFProp::OnCloseCombo()
{
    m_bButtonIsDown = FALSE;
    Redraw();
    if (m_pWndInPlace)
        m_pWndInPlace->setFocus(Qt::OtherFocusReason);
}

BOOL CUIFProp::OnClickValue(int message, QPoint point)
{
    if (!m_pWndInPlace)
        return FALSE;
    const QPoint widgetPoint = m_pWndList->ClientToWidget(point);
    QWidget* target = m_pWndInPlace;
    if (m_pWndSpin && m_pWndSpin->geometry().contains(widgetPoint))
        target = m_pWndSpin;
    const QPointF local = target->mapFrom(m_pWndList, widgetPoint);
    const QPointF global = m_pWndList->mapToGlobal(QPointF(widgetPoint));
    const Qt::MouseButton button = message == MsgRButtonDown ? Qt::RightButton : Qt::LeftButton;
    // The press that began the edit places the caret; its release follows at
    // once, as the grid keeps the real one. Both are forwarded events: the
    // user's next click may be the second of a double click.
    qfu::SendForwardedMouse(target, QEvent::MouseButtonPress, local, global, button, button);
    qfu::SendForwardedMouse(target, QEvent::MouseButtonRelease, local, global, button, Qt::NoButton);
    return TRUE;
}

BOOL CUIFProp::OnDblClick(QPoint)
{
    if (!m_pWndInPlace)
        return FALSE;
    if (m_lstOptions.size() > 1) {
        const int at = m_lstOptions.indexOf(EditText());
        if (at < 0)
            return FALSE;
        SetEditText(m_lstOptions[(at + 1) % m_lstOptions.size()]);
        CommitEditText();
        return TRUE;
    }
    if (m_dwFlags & PROP_HAS_BUTTON) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QString before = FormatProperty();
        OnClickButton(QPoint(-1, -1));
        if (FormatProperty() != before && m_pWndList)
            m_pWndList->OnPropertyChanged(this);
        QApplication::restoreOverrideCursor();
        return TRUE;
    }
    return FALSE;
}

BOOL CUIFProp::OnSetCursor()
{
    if (m_bInPlaceEdit || !m_pWndList)
        return FALSE;
    if (m_bIsValueList || IsTextEditedType()) {
        m_pWndList->setCursor(Qt::IBeamCursor);
        return TRUE;
    }
    return FALSE;
}

BOOL CUIFProp::EndEditAfterStep()
{
    OnEndEdit();
    return FALSE;
}

BOOL CUIFProp::PushChar(UINT nChar)
{
    auto typeInto = [this](UINT c) {
        if (!m_pWndInPlace)
            return;
        SetEditText(QString());
        const QString text = QString(QChar(char16_t(c)));
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QCoreApplication::sendEvent(m_pWndInPlace, &key);
    };

    if (m_bIsValueList && m_bEnabled && m_bAllowEdit && nChar != '+' && nChar != '-') {
        typeInto(nChar);
        return TRUE;
    }
    bool stepOptions = false;
    if (!m_bIsValueList && IsTextEditedType()) {
        if (m_bEnabled && m_bAllowEdit) {
            typeInto(nChar);
            return TRUE;
        }
        // Enabled but not editable: the options are stepped; disabled: as
        // any other type.
        stepOptions = m_bEnabled != FALSE;
    }
    if (!stepOptions && m_bAllowEdit)
        return EndEditAfterStep();

    if (nChar == ' ') {
        OnDblClick(QPoint(-1, -1));
    } else if (m_lstOptions.size() > 1) {
        const int current = m_lstOptions.indexOf(EditText());
        if (current < 0)
            return FALSE;
        const QChar wanted = QChar(char16_t(nChar)).toUpper();
        for (int i = (current + 1) % m_lstOptions.size(); i != current; i = (i + 1) % m_lstOptions.size()) {
            const QString& option = m_lstOptions[i];
            if (!option.isEmpty() && option.at(0).toUpper() == wanted) {
                SetEditText(option);
                CommitEditText();
                break;
            }
        }
    }
    return EndEditAfterStep();
}

BOOL CUIFProp::OnCtlColor(QPalette& palette)
{
    const CUIFPropList* list = m_pWndList;
    BOOL changed = FALSE;
    const COLORREF text = list->GetCustomColor(CUIFPropList::ColorText);
    if (text != COLORREF(-1)) {
        palette.setColor(QPalette::Text, UIFColor(text));
        changed = TRUE;
    }
    if (list->HasBackgroundBrush()) {
        const COLORREF back = list->GetCustomColor(CUIFPropList::ColorBackground);
        if (back != COLORREF(-1))
            palette.setColor(QPalette::Base, UIFColor(back));
        return TRUE;
    }
    if ((IsTextEditedType() || m_varValue.vt == VT_BOOL) && (!m_bEnabled || !m_bAllowEdit)) {
        palette.setColor(QPalette::Base, UIFColor(theGlobalState.windowColor));
        return TRUE;
    }
    return changed;
}

void CUIFProp::UpdateInPlaceColors()
{
    if (!m_pWndInPlace || !m_pWndList)
        return;
    QPalette palette = m_pWndList->palette();
    if (OnCtlColor(palette))
        m_pWndInPlace->setPalette(palette);
}

BOOL CUIFProp::OnListKillFocus(QWidget*)
{
    return TRUE;
}

BOOL CUIFProp::OnEditKillFocus()
{
    return TRUE;
}

BOOL CUIFProp::HasButton() const
{
    return (m_dwFlags & (PROP_HAS_LIST | PROP_HAS_BUTTON)) ? TRUE : FALSE;
}

QString CUIFProp::GetNameTooltip()
{
    return QString();
}

QString CUIFProp::GetValueTooltip()
{
    return QString();
}

void CUIFProp::OnClickName(QPoint) {}
void CUIFProp::OnRightClickName(QPoint) {}
void CUIFProp::OnRightClickValue(QPoint, BOOL) {}
void CUIFProp::OnRectChanged(QRect) {}
void CUIFProp::OnSelect(CUIFProp*) {}
void CUIFProp::OnDeselect(CUIFProp*) {}
