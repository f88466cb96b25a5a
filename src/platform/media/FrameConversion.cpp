#include "platform/media/FrameConversion.h"

#include <QImage>
#include <QVideoFrame>
#include <QVideoFrameFormat>

void PrepareVideoFrameConversion()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    // A frame of the kind the decoders give (planar YUV), converted once.
    QVideoFrame frame(QVideoFrameFormat(QSize(16, 16), QVideoFrameFormat::Format_YUV420P));
    if (frame.map(QVideoFrame::WriteOnly))
        frame.unmap();
    (void)frame.toImage();
}
