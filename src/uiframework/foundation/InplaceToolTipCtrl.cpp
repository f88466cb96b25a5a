#include "uiframework/foundation/GridHelpers.h"

#include "platform/ui/GdiHelpers.h"
#include "uiframework/foundation/ForwardedMouse.h"
#include "uiframework/foundation/GlobalState.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

CUIFInplaceToolTipCtrl::CUIFInplaceToolTipCtrl()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setCursor(Qt::ArrowCursor);
    setMouseTracking(true);
}

BOOL CUIFInplaceToolTipCtrl::Create(QWidget* owner)
{
    m_pOwner = owner;
    // A popup of the owner's window: it goes away with it.
    setParent(owner ? owner->window() : nullptr, windowFlags());
    resize(0, 0);
    return TRUE;
}

void CUIFInplaceToolTipCtrl::Track(QRect cell, const QString& text)
{
    if (cell == m_rectLast && text == m_strText)
        return;
    m_rectLast = cell;
    m_strText = text;

    const QFontMetrics fm(font());
    QRect r = cell;
    const int width = fm.horizontalAdvance(text) + 2 * m_nTextMargin;
    if (m_pOwner && m_pOwner->layoutDirection() == Qt::RightToLeft)
        r.setLeft(r.x() + r.width() - width);
    else
        r.setWidth(width);

    QRect work;
    if (const QScreen* screen = QGuiApplication::screenAt(r.topLeft()))
        work = screen->availableGeometry();
    else if (const QScreen* primary = QGuiApplication::primaryScreen())
        work = primary->availableGeometry();
    if (!work.isEmpty()) {
        if (work.width() < r.width()) {
            r.setLeft(work.left());
            r.setWidth(work.width());
        } else if (r.x() + r.width() > work.x() + work.width()) {
            r.moveRight(work.right());
        } else if (r.left() < work.left()) {
            r.moveLeft(work.left());
        }
    }
    setGeometry(r);
    show();
    raise();
    repaint();
}

void CUIFInplaceToolTipCtrl::Deactivate()
{
    m_strText.clear();
    m_rectLast = QRect();
    hide();
}

void CUIFInplaceToolTipCtrl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const CUIFGlobalState& g = theGlobalState;
    const QRect r = rect();
    p.fillRect(r, UIFColor(g.infoBackColor));
    FrameRect(p, r, g.infoTextColor);
    p.setPen(UIFColor(g.infoTextColor));
    p.setFont(font());
    p.drawText(r.adjusted(m_nTextMargin, 0, -m_nTextMargin, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               m_strText);
}

void CUIFInplaceToolTipCtrl::Forward(QMouseEvent* event, bool hideFirst)
{
    if (hideFirst)
        hide();
    if (!m_pOwner)
        return;
    // The same screen point, seen by the owner: the click acts on the cell below.
    const QPointF global = event->globalPosition();
    qfu::SendForwardedMouse(m_pOwner, event->type(), m_pOwner->mapFromGlobal(global), global, event->button(),
                            event->buttons(), event->modifiers());
}

void CUIFInplaceToolTipCtrl::mousePressEvent(QMouseEvent* event)
{
    Forward(event, true);
}

void CUIFInplaceToolTipCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    Forward(event, true);
}

void CUIFInplaceToolTipCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    Forward(event, true);
}

void CUIFInplaceToolTipCtrl::mouseMoveEvent(QMouseEvent* event)
{
    Forward(event, false);
}
