#include "controls/layout/SizerBar.h"

#include "platform/ui/ControlIds.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

// The drag mark is drawn on a transparent child of the parent that covers it
// and lets the mouse through: Qt widgets cannot paint over their siblings, and
// inverting what the screen shows is not possible with a compositing window
// system, so the mark is the bar's colour, darkened and half transparent.
class CSizerBar::Overlay : public QWidget {
public:
    Overlay(CSizerBar* bar, QWidget* parent)
        : QWidget(parent)
        , m_bar(bar)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(parent->rect());
    }
    QRect mark; // parent coordinates; empty: nothing shown

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (mark.isEmpty())
            return;
        QPainter p(this);
        m_bar->PaintDragBar(&p, mark);
    }

private:
    CSizerBar* m_bar;
};

CSizerBar::CSizerBar(QWidget* parent)
    : QWidget(parent)
{
}

CSizerBar::~CSizerBar()
{
    delete m_overlay;
}

BOOL CSizerBar::Create(QWidget* parent, CLayoutEngine* engine, UINT id, const QRect& rect, bool visible)
{
    if (!parent)
        return FALSE;
    m_engine = engine;
    setParent(parent);
    qfu::setControlId(this, int(id));
    setGeometry(rect);
    setVisible(visible);
    setFocusPolicy(Qt::ClickFocus);
    return TRUE;
}

int CSizerBar::IsHorizontal()
{
    if (!parentWidget())
        return 0;
    if (m_orientation < 0)
        m_orientation = width() > height() ? 1 : 0;
    return m_orientation;
}

void CSizerBar::SetBarColor(COLORREF colour)
{
    m_colour = colour;
    update();
}

void CSizerBar::PaintDragBar(QPainter* dc, const QRect& rect)
{
    QColor c(GetRValue(m_colour), GetGValue(m_colour), GetBValue(m_colour));
    c = c.darker(170);
    c.setAlpha(160);
    dc->fillRect(rect, c);
}

void CSizerBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(GetRValue(m_colour), GetGValue(m_colour), GetBValue(m_colour)));
}

void CSizerBar::enterEvent(QEnterEvent* event)
{
    setCursor(IsHorizontal() ? Qt::SizeVerCursor : Qt::SizeHorCursor);
    QWidget::enterEvent(event);
}

void CSizerBar::DrawDragBar()
{
    if (!parentWidget())
        return;
    if (!m_overlay)
        m_overlay = new Overlay(this, parentWidget());
    m_overlay->setGeometry(parentWidget()->rect());
    m_overlay->mark = m_dragging ? QRect(parentWidget()->mapFromGlobal(m_dragRect.topLeft()), m_dragRect.size()) : QRect();
    m_overlay->raise();
    m_overlay->show();
    m_overlay->update();
}

QPoint CSizerBar::Clamp(const QPoint& p) const
{
    int x = std::max(p.x(), int(m_limits.left));
    x = std::min(x, int(m_limits.right));
    int y = std::max(p.y(), int(m_limits.top));
    y = std::min(y, int(m_limits.bottom));
    return QPoint(x, y);
}

void CSizerBar::OnLButtonDown(const QPoint& p)
{
    QWidget* parent = parentWidget();
    if (!parent || !m_engine)
        return;
    m_dragging = TRUE;
    const bool horizontal = IsHorizontal();
    const QPoint q = horizontal ? QPoint(0, p.y()) : QPoint(p.x(), 0);
    m_start = m_last = q;
    m_dragRect = QRect(mapToGlobal(QPoint(0, 0)), size());
    DrawDragBar();
    m_savedFocus = QApplication::focusWidget();
    setFocus(Qt::MouseFocusReason);

    LAYOUTRULE* entry = m_engine->FindRule(qfu::controlId(this));
    LAYOUTRECT low{0, 0, 0, 0};
    if (entry && entry->prev && entry->next) {
        LAYOUTSIZES ps, ns;
        m_engine->ComputeSizes(&ps, entry->prev, parent);
        m_engine->ComputeSizes(&ns, entry->next, parent);
        const LAYOUTRECT& pr = entry->prev->rect;
        const LAYOUTRECT& nr = entry->next->rect;
        low.left = std::max(pr.left + ps.minimum.cx, nr.right - ns.maximum.cx);
        low.top = std::max(pr.top + ps.minimum.cy, nr.bottom - ns.maximum.cy);
        low.right = std::min(pr.left + ps.maximum.cx, nr.right - ns.minimum.cx);
        low.bottom = std::min(pr.top + ps.maximum.cy, nr.bottom - ns.minimum.cy);
    }
    // From the parent's client coordinates to the bar's.
    const QPoint origin = pos();
    low.left -= origin.x();
    low.right -= origin.x();
    low.top -= origin.y();
    low.bottom -= origin.y();
    const QPoint g = mapToGlobal(p);
    const LAYOUTRECT drag = LAYOUTRECT::FromQRect(m_dragRect);
    m_limits = {low.left + (g.x() - drag.left), low.top + (g.y() - drag.top), low.right - (drag.right - g.x()),
                low.bottom - (drag.bottom - g.y())};
}

QPoint CSizerBar::DragPoint(const QPoint& p)
{
    QPoint q = Clamp(p);
    if (IsHorizontal())
        q.setX(0);
    else
        q.setY(0);
    return q;
}

void CSizerBar::OnMouseMove(const QPoint& p)
{
    if (!m_dragging)
        return;
    const QPoint q = DragPoint(p);
    m_dragRect.translate(q.x() - m_last.x(), q.y() - m_last.y());
    m_last = q;
    DrawDragBar();
}

void CSizerBar::OnLButtonUp(const QPoint& p)
{
    if (!m_dragging)
        return;
    const QPoint q = DragPoint(p);
    const int dx = q.x() - m_start.x();
    const int dy = q.y() - m_start.y();
    EndDrag();
    LAYOUTNOTIFY n;
    n.id = qfu::controlId(this);
    n.code = LAYOUT_SPLITTER_MOVED;
    n.move.dx = dx;
    n.move.dy = dy;
    SendMessage(parentWidget(), RegisterLayoutMessage(), WPARAM(n.id), LPARAM(&n));
}

void CSizerBar::CancelDrag()
{
    if (m_dragging)
        EndDrag();
}

void CSizerBar::EndDrag()
{
    m_dragging = FALSE;
    DrawDragBar();
    if (m_overlay)
        m_overlay->hide();
    if (m_savedFocus)
        m_savedFocus->setFocus(Qt::OtherFocusReason);
    m_savedFocus = nullptr;
}

void CSizerBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(event->position().toPoint());
}

void CSizerBar::mouseMoveEvent(QMouseEvent* event)
{
    OnMouseMove(event->position().toPoint());
}

void CSizerBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(event->position().toPoint());
}

void CSizerBar::keyPressEvent(QKeyEvent* event)
{
    if (m_dragging && event->key() == Qt::Key_Escape) {
        CancelDrag();
        return;
    }
    QWidget::keyPressEvent(event);
}

CSizeableDlg::CSizeableDlg(LAYOUTRULE* table, QWidget* parent)
    : CMessageReceiver<QDialog>(parent)
    , m_engine(table)
{
}

void CSizeableDlg::resizeEvent(QResizeEvent* event)
{
    CMessageReceiver<QDialog>::resizeEvent(event);
    m_engine.LayoutDialog(this, rect());
}

QSize CSizeableDlg::minimumSizeHint() const
{
    LAYOUTSIZES sizes;
    const_cast<CLayoutEngine&>(m_engine).ComputeSizes(&sizes, m_engine.GetTable(), const_cast<CSizeableDlg*>(this));
    return QSize(sizes.minimum.cx, sizes.minimum.cy);
}
