#include "platform/media/FrameConversion.h"

#include <QCoreApplication>
#include <QImage>
#include <QVideoFrame>
#include <QVideoFrameFormat>

void PrepareVideoFrameConversion()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    // Qt Multimedia converts frames through OpenGL only where widgets may
    // use it; the program's widgets are all drawn in software.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    // One conversion now, so whatever it sets up once is not paid on a
    // clip's first frame.
    QVideoFrame frame(QVideoFrameFormat(QSize(16, 16), QVideoFrameFormat::Format_YUV420P));
    if (frame.map(QVideoFrame::WriteOnly))
        frame.unmap();
    (void)frame.toImage();
}
