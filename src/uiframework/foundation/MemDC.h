#pragma once
// The double buffer a framework control paints into: an image of the
// control's area on which the painter's pixel effects (CUIFPainter) can read
// back what was drawn. The destructor copies the image to the target painter
// in one draw.

#include <QImage>
#include <QPainter>
#include <QRect>

class CUIFMemDC {
public:
    CUIFMemDC(QPainter& target, const QRect& rect);
    ~CUIFMemDC();
    CUIFMemDC(const CUIFMemDC&) = delete;
    CUIFMemDC& operator=(const CUIFMemDC&) = delete;

    // The painter to draw with (in the target's coordinates of rect).
    QPainter& GetDC() { return m_inUse ? m_painter : *m_target; }
    // FALSE when the buffer could not be made; GetDC then draws on the target.
    bool IsMemDC() const { return m_inUse; }

private:
    QPainter* m_target;
    QRect m_rect;
    QImage m_image;
    QPainter m_painter;
    bool m_inUse = false;
};
