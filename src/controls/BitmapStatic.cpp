#include "controls/BitmapStatic.h"

#include "controls/GdiHelpers.h"

#include <QPainter>

CBitmapStatic::CBitmapStatic(QWidget* parent)
    : QFrame(parent)
{
}

void CBitmapStatic::SetBitmap(const QImage& bitmap)
{
    m_bitmap = bitmap;
    if (bitmap.isNull())
        return;
    const QRect client = contentsRect();
    resize(bitmap.width() + (width() - client.width()), bitmap.height() + (height() - client.height()));
    updateGeometry(); // a layout that holds it takes the new size
}

QSize CBitmapStatic::sizeHint() const
{
    if (m_bitmap.isNull())
        return QFrame::sizeHint();
    const QRect client = contentsRect();
    return m_bitmap.size() + QSize(width() - client.width(), height() - client.height());
}

void CBitmapStatic::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event); // the frame, when there is one
    QPainter p(this);
    const QRect client = contentsRect();
    if (m_bitmap.isNull()) {
        FillSolidRect(p, client, GetSysColor(COLOR_BTNFACE));
        return;
    }
    p.setClipRect(client);
    p.drawImage(client.topLeft(), m_bitmap);
}
