#include "uiframework/customize/ButtonImagePainter.h"

#include "uiframework/foundation/GlobalState.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {
using T = CUIFButtonImageTools;
bool IsShapeTool(int tool)
{
    return tool == T::Line || tool == T::Rectangle || tool == T::Ellipse;
}
} // namespace

CUIFButtonImagePainter::CUIFButtonImagePainter(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void CUIFButtonImagePainter::SetBitmap(QImage* bitmap)
{
    m_bitmap = bitmap;
    Recompute();
    update();
}

void CUIFButtonImagePainter::Recompute()
{
    if (!m_bitmap || m_bitmap->isNull()) {
        m_cell = QSize(0, 0);
        return;
    }
    m_cell = QSize(std::max(0, (width() - 1) / m_bitmap->width()), std::max(0, (height() - 1) / m_bitmap->height()));
}

void CUIFButtonImagePainter::resizeEvent(QResizeEvent*)
{
    Recompute();
}

QRect CUIFButtonImagePainter::GridRect() const
{
    if (!m_bitmap)
        return {};
    return QRect(1, 1, m_bitmap->width() * m_cell.width(), m_bitmap->height() * m_cell.height());
}

QPoint CUIFButtonImagePainter::CellCentre(QPoint pixel) const
{
    return {pixel.x() * m_cell.width() + 1 + m_cell.width() / 2, pixel.y() * m_cell.height() + 1 + m_cell.height() / 2};
}

QPoint CUIFButtonImagePainter::CellOf(QPoint point) const
{
    return T::CellAt(point, m_cell, m_bitmap ? m_bitmap->size() : QSize());
}

void CUIFButtonImagePainter::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    const CUIFGlobalState& g = theGlobalState;
    dc.fillRect(rect(), UIFColor(g.faceColor));
    if (!m_bitmap || m_cell.isEmpty())
        return;
    const QRect grid = GridRect();
    // Sunken frame just outside the grid.
    const QRect frame = grid.adjusted(-1, -1, 0, 0);
    dc.setPen(UIFColor(g.darkShadowColor));
    dc.drawLine(frame.topLeft(), frame.topRight());
    dc.drawLine(frame.topLeft(), frame.bottomLeft());
    dc.setPen(UIFColor(g.highlightColor));
    dc.drawLine(frame.bottomLeft() + QPoint(0, 1), frame.bottomRight() + QPoint(1, 1));
    dc.drawLine(frame.topRight() + QPoint(1, 0), frame.bottomRight() + QPoint(1, 1));
    dc.setPen(UIFColor(g.shadowColor));
    for (int x = 1; x < m_bitmap->width(); ++x)
        dc.drawLine(grid.left() + x * m_cell.width(), grid.top(), grid.left() + x * m_cell.width(), grid.bottom());
    for (int y = 1; y < m_bitmap->height(); ++y)
        dc.drawLine(grid.left(), grid.top() + y * m_cell.height(), grid.right(), grid.top() + y * m_cell.height());
    for (int y = 0; y < m_bitmap->height(); ++y)
        for (int x = 0; x < m_bitmap->width(); ++x) {
            const QRect cell(grid.left() + x * m_cell.width(), grid.top() + y * m_cell.height(), m_cell.width(),
                             m_cell.height());
            dc.fillRect(cell.adjusted(1, 1, -1, -1), UIFColor(T::ColorAt(*m_bitmap, {x, y})));
        }
    if (m_dragging && IsShapeTool(m_tool)) {
        // The rubber band through the cell centres, inside the grid.
        dc.setClipRect(grid);
        dc.setPen(QPen(UIFColor(g.buttonTextColor), std::min(m_cell.width(), m_cell.height())));
        dc.setBrush(Qt::NoBrush);
        const QPoint a = CellCentre(m_start), b = CellCentre(m_end);
        if (m_tool == T::Line)
            dc.drawLine(a, b);
        else if (m_tool == T::Rectangle)
            dc.drawRect(QRect(a, b).normalized());
        else
            dc.drawEllipse(QRect(a, b).normalized());
    }
}

void CUIFButtonImagePainter::mousePressEvent(QMouseEvent* e)
{
    if (!m_bitmap || m_cell.isEmpty() || e->button() != Qt::LeftButton)
        return;
    if (!GridRect().adjusted(1, 1, -1, -1).contains(e->position().toPoint()))
        return;
    const QPoint cell = CellOf(e->position().toPoint());
    m_dragging = TRUE;
    m_start = m_end = cell;
    if (m_tool == T::Pen && T::SetPixel(*m_bitmap, cell, m_color)) {
        update();
        emit changed();
    }
}

void CUIFButtonImagePainter::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_dragging || !(e->buttons() & Qt::LeftButton))
        return;
    const QPoint p = e->position().toPoint();
    const QPoint cell = CellOf(QPoint(std::clamp(p.x(), 0, width() - 1), std::clamp(p.y(), 0, height() - 1)));
    if (m_tool == T::Pen) {
        if (T::SetPixel(*m_bitmap, cell, m_color)) {
            update();
            emit changed();
        }
    } else if (IsShapeTool(m_tool) && cell != m_end) {
        m_end = cell;
        update();
    }
}

void CUIFButtonImagePainter::mouseReleaseEvent(QMouseEvent* e)
{
    if (!m_dragging || e->button() != Qt::LeftButton)
        return;
    m_dragging = FALSE;
    const QPoint p = e->position().toPoint();
    Finish(CellOf(QPoint(std::clamp(p.x(), 0, width() - 1), std::clamp(p.y(), 0, height() - 1))));
}

void CUIFButtonImagePainter::Finish(QPoint end)
{
    switch (m_tool) {
    case T::Pen:
        T::SetPixel(*m_bitmap, end, m_color);
        break;
    case T::Fill:
        T::FloodFill(*m_bitmap, end, m_color);
        break;
    case T::Line:
        T::DrawLine(*m_bitmap, m_start, end, m_color);
        break;
    case T::Rectangle:
        T::DrawRectangle(*m_bitmap, m_start, end, m_color);
        break;
    case T::Ellipse:
        T::DrawEllipse(*m_bitmap, m_start, end, m_color);
        break;
    case T::ColorPick:
        emit colorPicked(T::ColorAt(*m_bitmap, end));
        return;
    default:
        return;
    }
    update();
    emit changed();
}
