#pragma once
// A static that shows one bitmap at its natural size and sizes itself to it:
// skin pictures, hint pictures and button-like images across the main window,
// the album and authoring pages and the photo editing dialogs. Without a
// bitmap it shows the button-face colour.

#include "platform/core/WinTypes.h"

#include <QFrame>
#include <QImage>

class CBitmapStatic : public QFrame {
    Q_OBJECT
public:
    explicit CBitmapStatic(QWidget* parent = nullptr);

    // Stores the bitmap. A null bitmap changes nothing else (no resize, no
    // repaint). Otherwise the control is resized, in place, so that its
    // client area (inside any frame) is exactly the bitmap; callers that
    // change the picture without changing its size repaint it themselves.
    void SetBitmap(const QImage& bitmap);
    const QImage& GetBitmap() const { return m_bitmap; }
    // The bitmap's size with the frame, so that a layout gives the control
    // its natural size (without a bitmap: QFrame's hint).
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_bitmap;
};
