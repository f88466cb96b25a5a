#pragma once
// The flicker-free drawing surface of the owner-drawn controls and a few small
// bitmap helpers shared by the timeline, its items and the album views.

#include "platform/core/WinTypes.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <memory>

class QPainter;

// A paint handler builds one over its painter, draws everything through it and
// lets it go out of scope: the destructor copies the finished picture onto the
// target in one go. Drawing code uses the target's own logical coordinates.
// Over a printing target (a printer or PDF writer) there is nothing to gain,
// so it draws straight onto the target and copies nothing.
class CBufferedDC {
public:
    // area empty: the target's clip box (or its whole device without a clip).
    explicit CBufferedDC(QPainter* target, const QRect& area = QRect());
    ~CBufferedDC();
    CBufferedDC(const CBufferedDC&) = delete;
    CBufferedDC& operator=(const CBufferedDC&) = delete;

    QPainter& dc() { return *m_draw; }
    QPainter* operator->() { return m_draw; }

    // FALSE when drawing goes straight to a printing target.
    BOOL IsOffScreen() const { return m_offScreen; }
    // The area drawn, in the target's logical coordinates.
    const QRect& Area() const { return m_area; }
    // The off-screen picture (null while printing).
    const QImage& Bitmap() const { return m_bitmap; }

private:
    QPainter* m_target;
    QRect m_area;
    QRect m_deviceArea;
    BOOL m_offScreen = TRUE;
    QImage m_bitmap;
    std::unique_ptr<QPainter> m_memory;
    QPainter* m_draw = nullptr;
};

// "mm:ss" below an hour, else "hh:mm:ss" (hours not limited to two digits).
void FormatMillisecondsClock(int ms, QString* out);

// Loads name (which may hold sub-folders, '\' or '/' separated) from the
// installation folder. FALSE leaves *bitmap as it was.
BOOL LoadBitmapFromExeFolder(const char* name, QImage* bitmap);

// Image n of a strip of images cx pixels wide; a null image when the strip
// holds no image n (or cx is not positive).
QImage CutBitmapFromStrip(const QImage& strip, int cx, int n);

// Copies image n of an image list into *out. FALSE (and *out untouched) when
// the list has no image n.
BOOL ImageListImageToBitmap(const QList<QImage>& list, int n, QImage* out);
