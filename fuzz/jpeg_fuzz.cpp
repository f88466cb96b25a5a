// The JPEG decoder over arbitrary bytes: the size from the header, a decode
// shrunk into part of a small picture, and the whole photo road for a
// thumbnail box (EXIF orientation, the other road for what the decoder
// refuses).

#include "FuzzSupport.h"

#include "platform/media/JpegDecoder.h"
#include "platform/media/PhotoDecode.h"
#include "platform/media/PhotoLoader.h"

#include <QByteArray>
#include <QImage>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ensureGuiApplication();
    QSize stored;
    // Headers may claim any size up to 65535 x 65535; the decoder's own
    // buffers follow it (a progressive file keeps every coefficient), which
    // is a memory limit, not a fault.
    if (ReadJpegSize(data, size, &stored) && qint64(stored.width()) * stored.height() <= 16 * 1024 * 1024) {
        if (stored.isEmpty())
            __builtin_trap();
        QImage target(80, 60, QImage::Format_RGB32);
        target.fill(0xFF123456u);
        const QSize area = FitSizeInside(stored, QSize(64, 48), false);
        DecodeJpegInto(data, size, target, QRect(QPoint(3, 2), area));
        // Nothing outside the area is written.
        if (target.pixel(0, 0) != 0xFF123456u || target.pixel(79, 59) != 0xFF123456u)
            __builtin_trap();
        const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
        const DecodedPhoto photo = DecodePhotoData(bytes, QSize(64, 64), "jpeg");
        if (!photo.image.isNull() && (photo.image.width() > 64 || photo.image.height() > 64))
            __builtin_trap();
    }
    return 0;
}
