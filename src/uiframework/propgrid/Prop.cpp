// The property item's data, tree, values, layout and hit test. Its editing
// controls and reactions are in PropEdit.cpp, its drawing in PropDraw.cpp.

#include "uiframework/propgrid/Prop.h"

#include "uiframework/propgrid/PropList.h"
#include "uiframework/foundation/RectUtil.h"

#include <QByteArray>
#include <QLineEdit>

#include <charconv>
#include <cstdlib>

UIF_IMPLEMENT_DYNAMIC(CUIFProp, CUIFObject)

namespace {

// The runtime library's decimal conversion: leading blanks skipped, an
// optional sign, digits up to the first non-digit, 0 without digits.
long decimalPrefix(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return std::strtol(bytes.constData(), nullptr, 10);
}

// A number at the start of text (blanks already trimmed), 0 when there is none.
double numberPrefix(const QString& text)
{
    QByteArray bytes = text.toLatin1();
    const char* begin = bytes.constData();
    const char* end = begin + bytes.size();
    bool negative = false;
    if (begin != end && (*begin == '+' || *begin == '-')) {
        negative = *begin == '-';
        ++begin;
    }
    double value = 0.0;
    const auto result = std::from_chars(begin, end, value);
    if (result.ec != std::errc())
        return 0.0;
    return negative ? -value : value;
}

} // namespace

CUIFProp::CUIFProp(const QString& name, const CUIFVariant& value, const QString& description, UserData data,
                   const QString& editMask, const QString& editTemplate, const QString& validChars)
    : m_strName(name)
    , m_varValue(value)
    , m_varValueOrig(value)
    , m_dwData(data)
    , m_strDescr(description)
    , m_strEditMask(editMask)
    , m_strEditTempl(editTemplate)
    , m_strValidChars(validChars)
{
    m_bGroup = FALSE;
    m_bIsValueList = FALSE;
    Init();
    SetFlags();
    if (value.vt == VT_BOOL)
        m_bAllowEdit = FALSE;
}

CUIFProp::CUIFProp(const QString& groupName, UserData data, BOOL isValueList)
    : m_strName(groupName)
    , m_dwData(data)
{
    m_bGroup = TRUE;
    m_bIsValueList = isValueList;
    Init();
    SetFlags();
}

CUIFProp::~CUIFProp()
{
    for (CUIFProp* sub : m_lstSubItems)
        delete sub;
    m_lstSubItems.clear();
    OnDestroyWindow();
}

void CUIFProp::Init()
{
    m_pWndList = nullptr;
    m_bInPlaceEdit = FALSE;
    m_pWndInPlace = nullptr;
    m_pWndCombo = nullptr;
    m_pWndSpin = nullptr;
    m_Rect = QRect();
    m_rectButton = QRect();
    m_bButtonIsDown = FALSE;
    m_bExpanded = !m_bIsValueList;
    m_bEnabled = TRUE;
    m_pParent = nullptr;
    m_bNameIsCut = FALSE;
    m_bValueIsCut = FALSE;
    m_nMinValue = 0;
    m_nMaxValue = 0;
    m_bIsModified = FALSE;
    m_bAllowEdit = TRUE;
}

void CUIFProp::SetFlags()
{
    m_dwFlags = 0;
    if (m_varValue.vt == VT_BOOL)
        m_dwFlags = PROP_HAS_LIST;
}

BOOL CUIFProp::AddSubItem(CUIFProp* item)
{
    if (!item || !m_bGroup)
        return FALSE;
    if (CUIFPropList* list = item->m_pWndList) {
        for (CUIFProp* top : list->m_lstProps)
            if (top == item || top->IsSubItem(item))
                return FALSE;
    }
    item->m_pParent = this;
    m_lstSubItems.append(item);
    item->m_pWndList = m_pWndList;
    return TRUE;
}

CUIFProp* CUIFProp::GetSubItem(int index) const
{
    return (index >= 0 && index < m_lstSubItems.size()) ? m_lstSubItems[index] : nullptr;
}

BOOL CUIFProp::IsSubItem(const CUIFProp* item) const
{
    for (const CUIFProp* sub : m_lstSubItems)
        if (sub == item || sub->IsSubItem(item))
            return TRUE;
    return FALSE;
}

void CUIFProp::SetOwnerList(CUIFPropList* list)
{
    m_pWndList = list;
    for (CUIFProp* sub : m_lstSubItems)
        sub->SetOwnerList(list);
}

int CUIFProp::GetDepth() const
{
    int depth = 0;
    for (const CUIFProp* p = m_pParent; p; p = p->m_pParent)
        ++depth;
    return depth;
}

BOOL CUIFProp::AreAncestorsExpanded() const
{
    for (const CUIFProp* p = m_pParent; p; p = p->m_pParent)
        if (!p->m_bExpanded)
            return FALSE;
    return TRUE;
}

int CUIFProp::GetExpandedRowCount() const
{
    if (!m_bExpanded)
        return 0;
    int count = 0;
    for (const CUIFProp* sub : m_lstSubItems)
        count += 1 + sub->GetExpandedRowCount();
    return count;
}

BOOL CUIFProp::AddOption(const QString& text, BOOL insertUnique)
{
    if (insertUnique && m_lstOptions.contains(text))
        return FALSE;
    m_lstOptions.append(text);
    m_dwFlags = PROP_HAS_LIST;
    return TRUE;
}

void CUIFProp::RemoveAllOptions()
{
    m_lstOptions.clear();
    m_dwFlags &= ~PROP_HAS_LIST;
}

QString CUIFProp::GetOption(int index) const
{
    return (index >= 0 && index < m_lstOptions.size()) ? m_lstOptions[index] : QString();
}

void CUIFProp::Enable(BOOL enable)
{
    if ((enable != FALSE) == (m_bEnabled != FALSE))
        return;
    m_bEnabled = enable ? TRUE : FALSE;
    if (m_pWndList && m_pWndList->IsCreated())
        m_pWndList->InvalidateClient(m_Rect);
}

void CUIFProp::AllowEdit(BOOL allow)
{
    m_bAllowEdit = allow ? TRUE : FALSE;
}

void CUIFProp::EnableSpinControl(BOOL enable, int min, int max)
{
    m_nMinValue = min;
    m_nMaxValue = max;
    if (enable)
        m_dwFlags |= PROP_HAS_SPIN;
    else
        m_dwFlags &= ~PROP_HAS_SPIN;
}

void CUIFProp::Expand(BOOL expand)
{
    if ((expand != FALSE) == (m_bExpanded != FALSE) || m_lstSubItems.isEmpty())
        return;
    m_bExpanded = expand ? TRUE : FALSE;
    if (m_pWndList && m_pWndList->IsCreated()) {
        m_pWndList->AdjustLayout();
        const QRect list = m_pWndList->GetListRect();
        m_pWndList->InvalidateClient(RectLTRB(list.left(), m_Rect.top(), RectRight(list), RectBottom(list)));
    }
}

void CUIFProp::SetName(const QString& name)
{
    m_strName = name;
    Redraw();
}

BOOL CUIFProp::IsSelected() const
{
    return (m_pWndList && m_pWndList->GetCurSel() == this) ? TRUE : FALSE;
}

void CUIFProp::SetValue(const CUIFVariant& value)
{
    if (m_varValue.vt != VT_EMPTY && m_varValue.vt != value.vt)
        return;
    const BOOL wasEditing = m_bInPlaceEdit;
    if (wasEditing)
        OnEndEdit();
    m_varValue = value;
    Redraw();
    if (wasEditing && m_pWndList)
        m_pWndList->BeginItemEdit(this, nullptr);
}

void CUIFProp::SetOriginalValue(const CUIFVariant& value)
{
    m_varValueOrig = value;
}

void CUIFProp::ResetOriginalValue()
{
    m_bIsModified = FALSE;
    SetValue(m_varValueOrig);
    for (CUIFProp* sub : m_lstSubItems)
        sub->ResetOriginalValue();
}

void CUIFProp::Redraw()
{
    if (!m_pWndList || !m_pWndList->IsCreated())
        return;
    m_pWndList->InvalidateClient(m_Rect);
    if (m_pParent && m_pParent->m_bIsValueList)
        m_pWndList->InvalidateClient(m_pParent->m_Rect);
    if (m_bIsValueList)
        for (CUIFProp* sub : m_lstSubItems)
            m_pWndList->InvalidateClient(sub->m_Rect);
}

void CUIFProp::UpdateModified()
{
    const BOOL modified = IsValueChanged();
    if ((modified != FALSE) == (m_bIsModified != FALSE) && !m_bIsValueList)
        return;
    m_bIsModified = modified;
    if (m_pParent && m_pParent->m_bIsValueList) {
        if (modified) {
            m_pParent->m_bIsModified = TRUE;
        } else {
            BOOL any = FALSE;
            for (const CUIFProp* sibling : m_pParent->m_lstSubItems)
                any = any || sibling->m_bIsModified;
            m_pParent->m_bIsModified = any;
        }
    }
    for (CUIFProp* sub : m_lstSubItems)
        sub->UpdateModified();
    if (!m_pWndList || !m_pWndList->IsMarkModifiedProperties())
        return;

    OnRectChanged(m_Rect);
    if (m_pWndInPlace) {
        m_pWndInPlace->setFont(m_bIsModified ? m_pWndList->GetBoldFont() : m_pWndList->font());
        // The text keeps starting where the drawn value starts in either font.
        int delta = m_pWndList->GetBoldEditMargin() - m_pWndList->GetEditMargin();
        if (m_bIsModified)
            delta = -delta;
        QRect r = m_pWndInPlace->geometry();
        const int right = r.x() + r.width();
        r.setLeft(r.left() + delta);
        int newRight = right;
        if (HasButton()) {
            AdjustButtonRect();
            newRight = m_pWndList->ClientToWidget(m_rectButton).left();
        }
        r.setWidth(newRight - r.left());
        m_pWndInPlace->setGeometry(r);
    }
    Redraw();
}

QString CUIFProp::FormatProperty()
{
    if (m_bIsValueList) {
        QStringList parts;
        for (CUIFProp* sub : m_lstSubItems)
            parts << sub->FormatProperty();
        const QChar sep = m_pWndList ? m_pWndList->GetListDelimiter() : QLatin1Char(',');
        return parts.join(QString(sep) + QLatin1Char(' '));
    }
    const CUIFVariant& v = m_varValue;
    switch (v.vt) {
    case VT_I2: return QString::asprintf("%d", int(v.iVal));
    case VT_I4: return QString::asprintf("%ld", long(v.lVal));
    case VT_INT: return QString::asprintf("%ld", long(v.intVal));
    case VT_R4: return QString::asprintf("%f", double(v.fltVal));
    case VT_R8: return QString::asprintf("%lf", v.dblVal);
    case VT_BSTR: return v.bstrVal;
    case VT_BOOL:
        if (!m_pWndList)
            return v.boolVal ? QStringLiteral("True") : QStringLiteral("False");
        return v.boolVal ? m_pWndList->GetTrueText() : m_pWndList->GetFalseText();
    case VT_UI1: return v.bVal ? QString(QChar(v.bVal)) : QString();
    case VT_UI2: return QString::asprintf("%u", unsigned(v.uiVal));
    case VT_UI4: return QString::asprintf("%u", unsigned(v.ulVal));
    case VT_UINT: return QString::asprintf("%u", unsigned(v.uintVal));
    default: return QStringLiteral("*** error ***");
    }
}

BOOL CUIFProp::TextToVar(const QString& text)
{
    CUIFVariant& v = m_varValue;
    switch (v.vt) {
    case VT_I2: v.iVal = std::int16_t(decimalPrefix(text)); return TRUE;
    case VT_UI2: v.uiVal = std::uint16_t(decimalPrefix(text)); return TRUE;
    case VT_I4: v.lVal = std::int32_t(decimalPrefix(text)); return TRUE;
    case VT_INT: {
        const std::int32_t n = std::int32_t(decimalPrefix(text));
        v = CUIFVariant::I4(n);
        return TRUE;
    }
    case VT_UI4: v.ulVal = std::uint32_t(decimalPrefix(text)); return TRUE;
    case VT_UINT: v.uintVal = std::uint32_t(decimalPrefix(text)); return TRUE;
    case VT_R4: {
        const QString t = text.trimmed();
        v.fltVal = t.isEmpty() ? 0.0f : float(numberPrefix(t));
        return TRUE;
    }
    case VT_R8: {
        const QString t = text.trimmed();
        v.dblVal = t.isEmpty() ? 0.0 : numberPrefix(t);
        return TRUE;
    }
    case VT_BSTR: v.bstrVal = text; return TRUE;
    case VT_BOOL: {
        QString t = text;
        while (!t.isEmpty() && t.back().isSpace())
            t.chop(1);
        const QString trueText = m_pWndList ? m_pWndList->GetTrueText() : QStringLiteral("True");
        v.boolVal = (t == trueText) ? VARIANT_TRUE : VARIANT_FALSE;
        return TRUE;
    }
    case VT_UI1: {
        const QByteArray bytes = text.toUtf8();
        v.bVal = bytes.isEmpty() ? 0 : std::uint8_t(bytes[0]);
        return TRUE;
    }
    default: return FALSE;
    }
}

BOOL CUIFProp::CommitEditText()
{
    if (!m_pWndInPlace)
        return FALSE;
    const QString text = m_pWndInPlace->text();
    const bool changed = text != FormatProperty();
    BOOL result = TRUE;
    if (m_bIsValueList) {
        const QChar sep = m_pWndList ? m_pWndList->GetListDelimiter() : QLatin1Char(',');
        QString rest = text;
        for (int i = 0; !rest.isEmpty() && i < m_lstSubItems.size(); ++i) {
            const int at = rest.indexOf(sep);
            const QString token = at < 0 ? rest : rest.left(at);
            rest = at < 0 ? QString() : rest.mid(at + 1);
            m_lstSubItems[i]->TextToVar(token.trimmed());
        }
    } else {
        result = TextToVar(text);
        if (!result)
            return FALSE;
    }
    if (changed && m_pWndList)
        m_pWndList->OnPropertyChanged(this);
    return result;
}

BOOL CUIFProp::IsValueChanged() const
{
    const CUIFVariant& a = m_varValue;
    const CUIFVariant& b = m_varValueOrig;
    if (a.vt != b.vt)
        return FALSE;
    switch (a.vt) {
    case VT_I2:
    case VT_UI2: return a.uiVal != b.uiVal;
    case VT_I4:
    case VT_INT:
    case VT_UI4:
    case VT_UINT: return a.ulVal != b.ulVal;
    case VT_R4: return double(a.fltVal) != double(b.fltVal);
    case VT_R8: return a.dblVal != b.dblVal;
    case VT_BSTR: return a.bstrVal != b.bstrVal;
    case VT_BOOL: return (a.boolVal != 0) != (b.boolVal != 0);
    case VT_UI1: return a.bVal != b.bVal;
    default: return FALSE;
    }
}

void CUIFProp::Reposition(int& y)
{
    const QRect old = m_Rect;
    CUIFPropList* list = m_pWndList;
    if (!list)
        return;
    const BOOL alphabetic = list->IsAlphabeticMode();
    BOOL shown = AreAncestorsExpanded() || alphabetic;
    if (alphabetic && m_pParent && m_pParent->m_bIsValueList && !AreAncestorsExpanded())
        shown = FALSE;
    const CUIFPropListLayout& layout = list->GetLayout();
    const int row = layout.rowHeight;
    if (shown) {
        m_Rect = layout.RowRect(y, CUIFPropListLayout::Indent(alphabetic, m_bIsValueList, GetDepth(), row));
        if (!RectIsEmpty(m_rectButton))
            m_rectButton = RectLTRB(m_rectButton.left(), m_Rect.top() + 1, RectRight(m_rectButton), RectBottom(m_Rect));
        y += row;
    } else {
        m_Rect = QRect();
        m_rectButton = QRect();
    }
    for (CUIFProp* sub : m_lstSubItems)
        sub->Reposition(y);
    OnRectChanged(old);
}

void CUIFProp::AddToFlatList(QList<CUIFProp*>& list)
{
    if (m_bGroup && !m_bIsValueList) {
        m_Rect = QRect();
        for (CUIFProp* sub : m_lstSubItems)
            sub->AddToFlatList(list);
        return;
    }
    for (int i = 0; i < list.size(); ++i) {
        if (m_pWndList && m_pWndList->CompareItems(list[i], this) > 0) {
            list.insert(i, this);
            return;
        }
    }
    list.append(this);
}

CUIFProp* CUIFProp::HitTest(QPoint point, int* area)
{
    if (!m_Rect.contains(point)) {
        for (CUIFProp* sub : m_lstSubItems)
            if (CUIFProp* hit = sub->HitTest(point, area))
                return hit;
        return nullptr;
    }
    if (area) {
        const int divider = m_pWndList ? m_pWndList->GetListRect().left() + m_pWndList->GetLeftColumnWidth() : 0;
        if (m_bGroup && point.x() < m_Rect.left() + (m_pWndList ? m_pWndList->GetRowHeight() : 0))
            *area = PropAreaExpandBox;
        else if (HasValueField() && point.x() > divider)
            *area = PropAreaValue;
        else
            *area = PropAreaName;
    }
    return this;
}
