#include "controls/dropdown/DropDownButton.h"

#include "controls/GdiHelpers.h"
#include "controls/dropdown/DropDownPopup.h"
#include "platform/ui/ControlIds.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

namespace {

constexpr COLORREF kDefault = COLORREF(-1);

} // namespace

CDropDownButton::CDropDownButton(QWidget* parent)
    : CMessageReceiver<QAbstractButton>(parent)
{
}

CDropDownButton::~CDropDownButton() = default; // the popup is a child

BOOL CDropDownButton::Create(const QString& text, const QRect& rect, QWidget* parent, UINT id, COLORREF normalFill,
                             COLORREF hotFill, COLORREF textColour, COLORREF reserved, const QFont* font,
                             COLORREF listBackground, COLORREF frameColour)
{
    if (!parent)
        return FALSE;
    if (normalFill == kDefault) {
        m_normalFill = 0xCDD9DD;
        m_hotFill = 0xD9E5E9;
    } else {
        m_normalFill = normalFill;
        m_hotFill = hotFill;
    }
    m_frameColour = frameColour;
    m_textColour = textColour == kDefault ? 0 : textColour;
    m_reserved = reserved == kDefault ? 0 : reserved;
    if (font) {
        setFont(*font);
    } else {
        QFont f = this->font();
        f.setPixelSize(12);
        f.setWeight(QFont::Normal);
        setFont(f);
    }
    if (parentWidget() != parent)
        setParent(parent);
    setGeometry(rect);
    setText(text);
    m_id = id;
    qfu::setControlId(this, int(id));
    delete m_popup;
    m_popup = new CDropDownPopup(this);
    m_popup->GetListBox()->SetListFont(this->font());
    m_popup->GetListBox()->SetBackgroundColor(listBackground);
    show();
    return TRUE;
}

CDropDownListBox* CDropDownButton::GetListBox() const
{
    return m_popup ? m_popup->GetListBox() : nullptr;
}

int CDropDownButton::WidthFor(const QString& text) const
{
    // The text starts 5 in and ends 10 before the arrow, which is an 'M'
    // wide and 5 in from the right (see paintEvent).
    const QFontMetrics fm(font());
    return fm.horizontalAdvance(text) + fm.horizontalAdvance(QLatin1Char('M')) + 15;
}

QSize CDropDownButton::sizeHint() const
{
    return QSize(WidthFor(text()), QFontMetrics(font()).height() + 4);
}

void CDropDownButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    FillSolidRect(p, r, m_hot ? m_hotFill : m_normalFill);
    FrameRect(p, r, m_frameColour);

    p.setFont(font());
    const QFontMetrics fm(font());
    const int mw = fm.horizontalAdvance(QLatin1Char('M'));
    const int mh = fm.height();
    const int th = fm.height();
    // An upward triangle at the right, a little above the middle.
    const int x = r.width() - mw - 5;
    const int y = (r.height() - th) / 2 + mh / 3;
    const QPolygon arrow({QPoint(x + mw / 2, y), QPoint(x + mw - 1, y + mw / 2), QPoint(x, y + mw / 2)});
    p.setPen(ToQColor(m_textColour));
    p.setBrush(ToQColor(m_textColour));
    p.drawPolygon(arrow);

    const QRect textRect(5, 0, qMax(0, r.width() - mw - 10 - 5), r.height());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
               fm.elidedText(text(), Qt::ElideRight, textRect.width()));
    // Tab stops here: a dotted frame shows where the keyboard is.
    if (hasFocus()) {
        p.setPen(QPen(ToQColor(m_textColour), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(2, 2, -3, -3));
    }
}

void CDropDownButton::SetHot(BOOL hot)
{
    if (m_hot == hot)
        return;
    m_hot = hot;
    repaint();
}

void CDropDownButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    if (m_hot || (m_popup && m_popup->isVisible()))
        return;
    SetHot(TRUE);
    // The main window shows the button's prompt in its status bar.
    PostMessage(window(), WM_SETMESSAGESTRING, m_id, 0);
}

void CDropDownButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    if (!m_popup || !m_popup->isVisible())
        SetHot(FALSE);
}

void CDropDownButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        m_open = FALSE;
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    SetHot(FALSE);
    if (m_popup && m_popup->isVisible()) {
        if (!m_popup->geometry().contains(event->globalPosition().toPoint())) {
            m_popup->hide();
            m_open = FALSE;
        }
    } else if (m_open) {
        m_open = FALSE; // this click already closed the list
    } else {
        OpenPopup();
        m_open = TRUE;
    }
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void CDropDownButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_open = FALSE;
    mousePressEvent(event);
}

void CDropDownButton::focusInEvent(QFocusEvent* event)
{
    QAbstractButton::focusInEvent(event);
    if (m_popup && m_popup->isVisible())
        m_popup->GetListBox()->setFocus();
}

void CDropDownButton::OpenPopup()
{
    if (!m_popup)
        return;
    CDropDownListBox* list = m_popup->GetListBox();
    const QRect b(mapToGlobal(QPoint(0, 0)), size());
    int h = m_maxListHeight;
    if (list->GetCount() > 0 && list->GetCount() * list->GetItemHeight() < h)
        h = list->GetCount() * list->GetItemHeight();
    const int w = m_listWidth > 0 ? m_listWidth : width();
    // The list shows h pixels inside a one-pixel border, next to the button.
    const QRect outer = m_listAbove ? QRect(b.left(), b.top() - (h + 2), w, h + 2)
                                    : QRect(b.left(), b.bottom() + 1, w, h + 2);
    m_popup->setAttribute(Qt::WA_NoMouseReplay, false);
    m_popup->setGeometry(outer);
    if (list->GetCount() > 0)
        list->scrollToTop();
    m_popup->show();
}

void CDropDownButton::OnPopupHidden()
{
    // However the list closed, the next click on the button opens it again.
    m_open = FALSE;
    update();
}

LRESULT CDropDownButton::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, const QVariant& payload)
{
    if (message == WM_DROPDOWN_SELECTED) {
        const int index = int(wParam);
        CDropDownListBox* list = GetListBox();
        if (m_showChoiceAsText && list) {
            setText(list->GetText(index));
            repaint();
        }
        PostMessage(parentWidget(), WM_DROPDOWN_SELECTED, m_id, LPARAM(index));
        PostMessage(window(), WM_DROPDOWN_SELECTED, m_id, LPARAM(index));
        if (list)
            list->SetCommittedIndex(index);
        m_open = FALSE;
        return 0;
    }
    if (message == WM_DROPDOWN_SHOWN) {
        m_open = BOOL(wParam);
        return SendMessage(parentWidget(), WM_DROPDOWN_SHOWN, wParam, lParam);
    }
    return CMessageReceiver<QAbstractButton>::OnMessage(message, wParam, lParam, payload);
}
