#include "uiframework/propgrid/ColorProp.h"

#include "platform/ui/GdiHelpers.h"
#include "platform/ui/PromptService.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/propgrid/PropList.h"
#include "uiframework/foundation/RectUtil.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>

UIF_IMPLEMENT_DYNAMIC(CUIFColorProp, CUIFProp)
UIF_IMPLEMENT_DYNAMIC(CUIFFileProp, CUIFProp)
UIF_IMPLEMENT_DYNAMIC(CUIFFontProp, CUIFProp)

namespace {

QString colourText(COLORREF c)
{
    return QString::asprintf("#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

// ---- colour ----------------------------------------------------------------

CUIFColorProp::CUIFColorProp(const QString& name, COLORREF colour, const QString& description, UserData data)
    : CUIFProp(name, CUIFVariant::I4(std::int32_t(colour)), description, data, QString(), QString(),
               QStringLiteral("#0123456789abcdefABCDEF"))
    , m_Color(colour)
{
    m_dwFlags = PROP_HAS_BUTTON;
}

void CUIFColorProp::SetColor(COLORREF colour)
{
    m_Color = colour;
    m_varValue = CUIFVariant::I4(std::int32_t(colour));
    Redraw();
    if (m_pWndInPlace)
        SetEditText(FormatProperty());
}

QString CUIFColorProp::FormatProperty()
{
    return colourText(m_Color);
}

BOOL CUIFColorProp::TextToVar(const QString& text)
{
    QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('#')))
        t.remove(0, 1);
    bool ok = false;
    const uint rgb = t.toUInt(&ok, 16);
    if (!ok || t.size() != 6)
        return FALSE;
    m_Color = RGB(int((rgb >> 16) & 0xff), int((rgb >> 8) & 0xff), int(rgb & 0xff));
    m_varValue = CUIFVariant::I4(std::int32_t(m_Color));
    return TRUE;
}

QRect CUIFColorProp::SwatchRect(const QRect& valueCell) const
{
    const int side = std::max(4, valueCell.height() - 6);
    return QRect(valueCell.left() + 4, valueCell.top() + (valueCell.height() - side) / 2, side, side);
}

void CUIFColorProp::OnDrawValue(QPainter* dc, QRect rect)
{
    const QRect swatch = SwatchRect(rect);
    dc->fillRect(swatch, UIFColor(m_Color));
    FrameRect(*dc, swatch, m_bEnabled ? theGlobalState.windowTextColor : theGlobalState.grayTextColor);
    rect.setLeft(swatch.x() + swatch.width() + 2);
    CUIFProp::OnDrawValue(dc, rect);
}

void CUIFColorProp::AdjustInPlaceEditRect(QRect& rectEdit, QRect& rectSpin)
{
    CUIFProp::AdjustInPlaceEditRect(rectEdit, rectSpin);
    // The edit starts where the value text does, after the swatch.
    const int divider = List()->GetListRect().left() + List()->GetLeftColumnWidth();
    const QRect cell = RectLTRB(divider + 1, m_Rect.top(), RectRight(m_Rect), RectBottom(m_Rect));
    const QRect swatch = SwatchRect(cell);
    rectEdit.setLeft(rectEdit.left() + swatch.width() + 2);
}

void CUIFColorProp::OnClickButton(QPoint)
{
    CUIFPropList* list = List();
    COLORREF colour = m_Color;
    m_bButtonIsDown = TRUE;
    Redraw();
    if (qfu::Prompts().ChooseColor(list, colour, m_strName))
        SetColor(colour);
    if (list && list->GetCurSel() == this) {
        list->CloseColorPopup();
        if (!m_pWndInPlace)
            list->setFocus(Qt::OtherFocusReason);
    } else {
        m_bButtonIsDown = FALSE;
        Redraw();
    }
}

// ---- file and folder -------------------------------------------------------

CUIFFileProp::CUIFFileProp(const QString& name, const QString& folder, UserData data, const QString& description)
    : CUIFProp(name, CUIFVariant::Bstr(folder), description, data)
    , m_bIsFolder(TRUE)
{
    m_dwFlags = PROP_HAS_BUTTON;
}

CUIFFileProp::CUIFFileProp(const QString& name, BOOL openFileDialog, const QString& fileName,
                           const QString& defaultExtension, const QString& filter, const QString& description,
                           UserData data)
    : CUIFProp(name, CUIFVariant::Bstr(fileName), description, data)
    , m_bIsFolder(FALSE)
    , m_bOpenFileDialog(openFileDialog)
    , m_strDefExt(defaultExtension)
    , m_strFilter(filter)
{
    m_dwFlags = PROP_HAS_BUTTON;
}

void CUIFFileProp::OnClickButton(QPoint)
{
    CUIFPropList* list = List();
    m_bButtonIsDown = TRUE;
    Redraw();
    const QString current = m_varValue.bstrVal;
    QString chosen;
    if (m_bIsFolder) {
        chosen = qfu::Prompts().BrowseFolder(list, m_strName, current);
    } else {
        qfu::FileDialogRequest request;
        request.title = m_strName;
        const QFileInfo info(current);
        request.folder = current.isEmpty() ? QString() : info.path();
        request.fileName = info.fileName();
        request.filters = qfu::ParseFileFilters(m_strFilter);
        request.defaultSuffix = m_strDefExt;
        const qfu::FileDialogAnswer answer =
            m_bOpenFileDialog ? qfu::Prompts().OpenFile(list, request) : qfu::Prompts().SaveFile(list, request);
        if (answer.accepted && !answer.files.isEmpty())
            chosen = answer.files.first();
    }
    m_bButtonIsDown = FALSE;
    if (!chosen.isEmpty())
        SetValue(CUIFVariant::Bstr(chosen));
    Redraw();
    if (list && !m_pWndInPlace && list->GetCurSel() == this)
        list->setFocus(Qt::OtherFocusReason);
}

// ---- font ------------------------------------------------------------------

CUIFFontProp::CUIFFontProp(const QString& name, const QFont& font, const QString& description, UserData data)
    : CUIFProp(name, CUIFVariant::Bstr(Describe(font)), description, data)
    , m_font(font)
{
    m_dwFlags = PROP_HAS_BUTTON;
    m_bAllowEdit = FALSE;
}

QString CUIFFontProp::Describe(const QFont& font)
{
    QStringList parts{font.family()};
    if (font.pointSizeF() > 0)
        parts << QStringLiteral("%1pt").arg(font.pointSizeF());
    else if (font.pixelSize() > 0)
        parts << QStringLiteral("%1px").arg(font.pixelSize());
    QStringList style;
    if (font.bold())
        style << QStringLiteral("Bold");
    if (font.italic())
        style << QStringLiteral("Italic");
    if (font.underline())
        style << QStringLiteral("Underline");
    if (!style.isEmpty())
        parts << style.join(QLatin1Char(' '));
    return parts.join(QStringLiteral(", "));
}

void CUIFFontProp::SetFont(const QFont& font)
{
    m_font = font;
    SetValue(CUIFVariant::Bstr(Describe(font)));
}

void CUIFFontProp::OnClickButton(QPoint)
{
    CUIFPropList* list = List();
    m_bButtonIsDown = TRUE;
    Redraw();
    QFont font = m_font;
    if (qfu::Prompts().ChooseFont(list, font, m_strName))
        SetFont(font);
    m_bButtonIsDown = FALSE;
    Redraw();
    if (list && !m_pWndInPlace && list->GetCurSel() == this)
        list->setFocus(Qt::OtherFocusReason);
}
