#include "PhotoLoader.h"
#include "platform/core/RegularFile.h"

#include "DecodeStop.h"
#include "ExifReader.h"
#include "LargeBuffers.h"
#include "PhotoDecode.h"
#include "platform/log/Log.h"

#include <QColor>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

QColor photoColorOf(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Rotates clockwise. Quarter turns are exact pixel moves; other angles are
// smooth and leave transparent corners for the caller's background.
QImage rotated(const QImage& image, int degrees)
{
    if (degrees == 0)
        return image;
    if (degrees % 90 == 0)
        return image.transformed(QTransform().rotate(degrees));
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .transformed(QTransform().rotate(degrees), Qt::SmoothTransformation);
}

} // namespace

QSize FitSizeInside(QSize picture, QSize box, bool enlarge)
{
    if (picture.isEmpty() || box.isEmpty())
        return picture;
    if (!enlarge && picture.width() <= box.width() && picture.height() <= box.height())
        return picture;
    const qint64 pw = picture.width(), ph = picture.height();
    const qint64 bw = box.width(), bh = box.height();
    // Compare pw/ph with bw/bh in integers so that equal aspects give no bars.
    if (pw * bh >= ph * bw) {
        const int h = int((ph * bw * 2 + pw) / (pw * 2));  // rounded
        return QSize(int(bw), qBound(1, h, int(bh)));
    }
    const int w = int((pw * bh * 2 + ph) / (ph * 2));
    return QSize(qBound(1, w, int(bw)), int(bh));
}

QImage LoadPhotoScaled(const QString& path, QSize maxSize, int* origW, int* origH)
{
    const DecodedPhoto d = DecodePhoto(path, maxSize);
    if (d.image.isNull()) {
        if (!DecodeStopRequested()) // a photo dropped on purpose is no error
            LogError("Cannot load picture %s: %s", qUtf8Printable(path), qUtf8Printable(d.error));
        return {};
    }
    if (origW)
        *origW = d.orientedSize.width();
    if (origH)
        *origH = d.orientedSize.height();
    return d.image;
}

QImage LoadPhotoFitted(const QString& path, QSize frame, COLORREF background, int rotationDegrees)
{
    return LoadPhotoFitted(path, frame, background, rotationDegrees, {});
}

QImage LoadPhotoFitted(const QString& path, QSize frame, COLORREF background, int rotationDegrees,
                       const std::function<void(QImage&)>& adjust)
{
    if (frame.isEmpty())
        return {};
    const int degrees = ((rotationDegrees % 360) + 360) % 360;
    // Decode at the size the frame needs once the rotation is applied.
    QSize decodeBox = frame;
    if (degrees == 90 || degrees == 270) {
        decodeBox = frame.transposed();
    } else if (degrees % 90 != 0) {
        const int d = int(std::ceil(std::hypot(double(frame.width()), double(frame.height()))));
        decodeBox = QSize(d, d);
    }
    QImage photo = rotated(LoadPhotoScaled(path, decodeBox), degrees);
    if (photo.isNull())
        return {};

    const QSize fit = FitSizeInside(photo.size(), frame, true);
    QImage out = NewLargeImage(frame, QImage::Format_RGB32);
    if (out.isNull())
        return {};
    out.fill(photoColorOf(background));
    if (fit != photo.size())
        photo = photo.scaled(fit, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (adjust)
        adjust(photo);
    QPainter painter(&out);
    painter.drawImage(QPoint((frame.width() - fit.width()) / 2, (frame.height() - fit.height()) / 2), photo);
    return out;
}

namespace {

// Where the picture's coded data starts: the first start-of-scan segment
// after the header segments (whose lengths are skipped, so an EXIF
// thumbnail's own markers do not count). -1 when there is none.
qint64 firstScan(QFile& file)
{
    qint64 at = 2;
    for (;;) {
        file.seek(at);
        const QByteArray m = file.read(4);
        if (m.size() < 2 || quint8(m[0]) != 0xFF)
            return -1;
        const quint8 kind = quint8(m[1]);
        if (kind == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (kind == 0xDA)
            return at;
        if (kind == 0x01 || (kind >= 0xD0 && kind <= 0xD7)) {
            at += 2;
            continue;
        }
        if (m.size() < 4)
            return -1;
        at += 2 + ((quint8(m[2]) << 8) | quint8(m[3]));
    }
}

} // namespace

bool PhotoFileEndsEarly(const QString& path)
{
    QFile file(path);
    if (!qfu::IsRegularFile(path) || !file.open(QIODevice::ReadOnly))
        return false;
    if (file.read(2) != QByteArray("\xFF\xD8", 2)) // not a JPEG: nothing to say
        return false;
    const qint64 scan = firstScan(file);
    if (scan < 0)
        return true;
    // The end marker after the coded data: first in the last 64 KiB
    // (cameras append less), then, only when it is not there (a phone's
    // motion photo appends its video), anywhere after the scan's start. The
    // coded data never holds it: a 0xFF there is followed by 0x00 or a
    // restart marker.
    const QByteArray eoi("\xFF\xD9", 2);
    constexpr qint64 kTail = 64 * 1024;
    file.seek(std::max(scan, file.size() - kTail));
    if (file.read(kTail).contains(eoi))
        return false;
    file.seek(scan);
    return !file.readAll().contains(eoi);
}

QSize ReadPhotoSize(const QString& path)
{
    if (!qfu::IsRegularFile(path))
        return {};
    QImageReader reader(path);
    const QSize stored = reader.size();
    if (stored.isValid() && !stored.isEmpty())
        return (reader.transformation() & QImageIOHandler::TransformationRotate90) ? stored.transposed()
                                                                                   : stored;
    // Formats that only know their size after decoding.
    const DecodedPhoto d = DecodePhoto(path, QSize());
    return d.image.isNull() ? QSize() : d.orientedSize;
}

QDateTime ReadExifDate(const QString& path)
{
    ExifSummary exif;
    if (!ReadExifFromFile(path, &exif))
        return {};
    return ParseExifDate(exif.dateTimeOriginal);
}

QDateTime ParseExifDate(const QString& stored)
{
    if (stored.isEmpty())
        return {};
    // Cameras write local time without a zone; unset fields are blanks or zeros.
    QDateTime when = QDateTime::fromString(stored, QStringLiteral("yyyy:MM:dd HH:mm:ss"));
    when.setTimeSpec(Qt::LocalTime);
    return when.isValid() ? when : QDateTime();
}

QImage FitExifThumbnail(const QByteArray& thumbnailJpeg, int orientation, QSize photoSize, QSize box)
{
    if (thumbnailJpeg.isEmpty() || !photoSize.isValid() || photoSize.isEmpty() || !box.isValid() || box.isEmpty())
        return {};
    const DecodedPhoto small = DecodePhotoData(thumbnailJpeg, QSize(), "jpeg");
    if (small.image.isNull())
        return {};
    const QImage upright = ApplyTransformation(small.image, TransformationOfExifOrientation(orientation));
    const QSize want = FitSizeInside(photoSize, box, false);
    const QSize have = FitSizeInside(upright.size(), box, false);
    // Proportions: cameras store 4:3 thumbnails with black bars for photos of
    // other shapes; such a thumbnail fits the box differently.
    if (std::abs(want.width() - have.width()) > 1 || std::abs(want.height() - have.height()) > 1)
        return {};
    if (upright.width() < want.width() || upright.height() < want.height())
        return {};
    return upright.size() == want ? upright : upright.scaled(want, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool CreateBlankImage(const QString& path, COLORREF colour, int w, int h)
{
    if (w <= 0 || h <= 0)
        return false;
    QImage image(w, h, QImage::Format_RGB32);
    if (image.isNull())
        return false;
    image.fill(photoColorOf(colour));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "JPG", 95) || !file.commit()) {
        LogError("Cannot write blank picture %s: %s", qUtf8Printable(path),
                 qUtf8Printable(file.errorString()));
        return false;
    }
    return true;
}

QImage MakeThumbnail(const QString& path, QSize box)
{
    if (box.isEmpty())
        return {};
    return LoadPhotoScaled(path, box);
}
