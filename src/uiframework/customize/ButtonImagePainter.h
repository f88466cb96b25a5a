#pragma once
// The button image editor's magnified paint area: one cell per image pixel
// on a sunken grid, drawn into with the active tool (CUIFButtonImageTools).
// It edits the image it is given (not owned) and says so through changed();
// the colour pick tool reports through colorPicked(). The line, rectangle and
// ellipse tools show a rubber band through the cell centres while the left
// button is down and draw into the image when it is released.

#include "platform/core/WinTypes.h"
#include "uiframework/customize/ButtonImageTools.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

class CUIFButtonImagePainter : public QWidget {
    Q_OBJECT
public:
    explicit CUIFButtonImagePainter(QWidget* parent = nullptr);

    // The image to edit (null: none, size 0); cells follow from the size.
    void SetBitmap(QImage* bitmap);
    QImage* GetBitmap() const { return m_bitmap; }
    void SetColor(COLORREF color) { m_color = color; }
    COLORREF GetColor() const { return m_color; }
    void SetTool(int tool) { m_tool = tool; }
    int GetTool() const { return m_tool; }
    QSize GetCellSize() const { return m_cell; }
    // The grid: image size times cell size, one pixel in from the top-left.
    QRect GridRect() const;
    // The widget point at the centre of an image pixel's cell.
    QPoint CellCentre(QPoint pixel) const;

signals:
    void changed();
    void colorPicked(COLORREF color);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void Recompute();
    QPoint CellOf(QPoint point) const;
    void Finish(QPoint end);

    QImage* m_bitmap = nullptr;
    COLORREF m_color = RGB(0, 0, 0);
    int m_tool = CUIFButtonImageTools::Pen;
    QSize m_cell;
    BOOL m_dragging = FALSE;
    QPoint m_start, m_end; // the shape's cells while dragging
};
