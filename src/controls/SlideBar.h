#pragma once
// CSlideBar: the position bar of the music trim dialog. A track picture
// stretched over the whole width, a range picture stretched over the selected
// part and a thumb at the position, each vertically centred on the bar's
// background colour. A left click moves the position there and posts
// WM_SLIDEBAR_CLICK (wParam the new position in per cent) to the parent;
// other mouse input does nothing.
//
// The owner hands the three pictures over (the skin's) and writes rangeStart,
// rangeEnd and total, in its own units, directly; SetPos repaints.

#include "platform/core/WinTypes.h"

#include <QImage>
#include <QWidget>

class CSlideBar : public QWidget {
    Q_OBJECT
public:
    explicit CSlideBar(QWidget* parent = nullptr);

    // Stores the position (per cent, not clamped) and repaints.
    void SetPos(int percent);
    int GetPos() const { return position; }
    // Missing pictures leave the bar its background only.
    void SetBitmaps(const QImage& track, const QImage& range, const QImage& thumb);

    // Where a click at x puts the position on a bar of the given width.
    static int PositionAt(int x, int width);

    COLORREF background = 0xD8E9EC;
    unsigned rangeStart = 0;
    unsigned rangeEnd = 0;
    unsigned total = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int position = 0;
    QImage m_track;
    QImage m_range;
    QImage m_thumb;
};
