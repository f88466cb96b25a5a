#include "PhotoDecode.h"
#include "platform/core/RegularFile.h"

#include "DecodeStop.h"
#include "ExifReader.h"
#include "JpegDecoder.h"
#include "LargeBuffers.h"
#include "PhotoLoader.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTransform>

#include <memory>
#include <mutex>
#include <vector>

namespace {

// A file buffer per thread, reused from photo to photo: fresh memory is slow
// to touch here (a page fault per 4 KiB), and loaders read many photos in a
// row. Buffers above this size are released after use.
constexpr size_t kKeptBufferBytes = 64u << 20;
// Larger files are not read into memory for the JPEG road (QImageReader
// streams them instead).
constexpr qint64 kMaxBufferedFile = qint64(1) << 30;

// A buffer whose bytes are not cleared when it grows: the file read writes
// every byte used, and clearing (and, with a vector, copying the old bytes
// on growth) cost each new loader thread megabytes of memory traffic for
// nothing.
class ReusedBuffer {
public:
    unsigned char* reserve(size_t bytes)
    {
        if (m_size < bytes) {
            m_data.reset(AllocateLargeBuffer(bytes));
            m_size = m_data ? bytes : 0;
        }
        return m_data.get();
    }
    unsigned char* data() const { return m_data.get(); }
    void releaseIfLarge()
    {
        if (m_size > kKeptBufferBytes) {
            m_data.reset();
            m_size = 0;
        }
    }

private:
    struct Free {
        void operator()(unsigned char* block) const { FreeLargeBuffer(block); }
    };
    std::unique_ptr<unsigned char, Free> m_data;
    size_t m_size = 0;
};

ReusedBuffer& threadBuffer()
{
    thread_local ReusedBuffer buffer;
    return buffer;
}

QImage to32Bit(QImage image)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return image;
    default:
        return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                             : QImage::Format_RGB32);
    }
}

QSize orientedOf(QSize stored, QImageIOHandler::Transformations t)
{
    return (t & QImageIOHandler::TransformationRotate90) ? stored.transposed() : stored;
}

// The JPEG road: decoded band by band at the smallest DCT scale that covers
// the target, each band shrunk into the final picture as it comes.
bool decodeJpeg(const unsigned char* data, size_t size, QSize box, DecodedPhoto* out)
{
    QSize stored;
    if (!ReadJpegSize(data, size, &stored))
        return false;
    ExifSummary exif;
    ReadExifFromJpeg(data, size, &exif);
    const auto t = TransformationOfExifOrientation(exif.orientation);
    const QSize oriented = orientedOf(stored, t);
    const QSize target = box.isEmpty() ? oriented : FitSizeInside(oriented, box, false);
    QImage image = NewLargeImage(orientedOf(target, t), QImage::Format_RGB32);
    if (image.isNull() || !DecodeJpegInto(data, size, image, image.rect(), &out->error)) {
        out->image = QImage();
        return false;
    }
    out->image = ApplyTransformation(image, t);
    if (out->image.isNull())
        return false;
    out->orientedSize = oriented;
    out->format = "jpeg";
    out->error.clear();
    return true;
}

// The general road: QImageReader with its own orientation handling.
bool decodeWithReader(QImageReader& reader, QSize box, DecodedPhoto* out)
{
    AllowLargeImageAllocations();
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    const auto t = reader.transformation();
    QSize target;
    if (stored.isValid() && !stored.isEmpty()) {
        const QSize oriented = orientedOf(stored, t);
        out->orientedSize = oriented;
        target = box.isEmpty() ? oriented : FitSizeInside(oriented, box, false);
        // The scaled size applies before the orientation is. A two-colour
        // picture read smaller comes back as a black and white hatch: it is
        // read whole and scaled below.
        const QImage::Format storedFormat = reader.imageFormat();
        const bool twoColour = storedFormat == QImage::Format_Mono || storedFormat == QImage::Format_MonoLSB;
        if (target != oriented && !twoColour)
            reader.setScaledSize(orientedOf(target, t));
    }
    const QByteArray format = reader.format();  // read() forgets it
    QImage image;
    if (!reader.read(&image)) {
        out->error = reader.errorString();
        return false;
    }
    if (!out->orientedSize.isValid())
        out->orientedSize = image.size();
    if (!target.isValid())
        target = box.isEmpty() ? image.size() : FitSizeInside(image.size(), box, false);
    // In 32 bits first: smooth scaling keeps a two-colour picture in two
    // colours and loses them.
    image = to32Bit(std::move(image));
    if (image.size() != target)
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    out->image = std::move(image);
    out->format = format;
    out->error.clear();
    return !out->image.isNull();
}

bool isJpeg(const unsigned char* p, size_t n)
{
    return n >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF;
}

DecodedPhoto decodeFromDevice(QIODevice* device, const unsigned char* bytes, size_t size,
                              QSize box, const QByteArray& formatHint)
{
    DecodedPhoto out;
    if (bytes && isJpeg(bytes, size) && decodeJpeg(bytes, size, box, &out))
        return out;
    // A stopped decode is not tried again another way.
    if (DecodeStopRequested())
        return out;
    device->seek(0);
    {
        QImageReader reader(device);
        if (decodeWithReader(reader, box, &out))
            return out;
    }
    if (!formatHint.isEmpty()) {
        device->seek(0);
        QImageReader reader(device, formatHint);
        DecodedPhoto hinted;
        if (decodeWithReader(reader, box, &hinted))
            return hinted;
    }
    out.image = QImage();
    return out;
}

} // namespace

void AllowLargeImageAllocations()
{
    static std::once_flag once;
    // 2 GB: every real photo fits (a 100 MP picture is 400 MB); the cap still
    // stops a forged header from asking for absurd amounts.
    std::call_once(once, [] { QImageReader::setAllocationLimit(2048); });
}

QImageIOHandler::Transformations TransformationOfExifOrientation(int orientation)
{
    switch (orientation) {
    case 2: return QImageIOHandler::TransformationMirror;
    case 3: return QImageIOHandler::TransformationRotate180;
    case 4: return QImageIOHandler::TransformationFlip;
    case 5: return QImageIOHandler::TransformationFlipAndRotate90;
    case 6: return QImageIOHandler::TransformationRotate90;
    case 7: return QImageIOHandler::TransformationMirrorAndRotate90;
    case 8: return QImageIOHandler::TransformationRotate270;
    default: return QImageIOHandler::TransformationNone;
    }
}

QImage ApplyTransformation(const QImage& image, QImageIOHandler::Transformations t)
{
    if (t == QImageIOHandler::TransformationNone)
        return image;
    if (t == QImageIOHandler::TransformationRotate270)
        return image.transformed(QTransform().rotate(270));
    QImage out = image.mirrored(t & QImageIOHandler::TransformationMirror,
                                t & QImageIOHandler::TransformationFlip);
    if (t & QImageIOHandler::TransformationRotate90)
        out = out.transformed(QTransform().rotate(90));
    return out;
}

namespace {
std::mutex g_observerLock;
std::shared_ptr<const PhotoReadObserver> g_observer;
} // namespace

void SetPhotoReadObserver(PhotoReadObserver observer)
{
    std::lock_guard<std::mutex> guard(g_observerLock);
    g_observer = observer ? std::make_shared<const PhotoReadObserver>(std::move(observer)) : nullptr;
}

DecodedPhoto DecodePhoto(const QString& path, QSize box, const QByteArray& formatHint)
{
    std::shared_ptr<const PhotoReadObserver> observer;
    {
        std::lock_guard<std::mutex> guard(g_observerLock);
        observer = g_observer;
    }
    if (observer)
        (*observer)(path);
    if (!qfu::IsRegularFile(path)) {
        DecodedPhoto out;
        out.error = QStringLiteral("not a regular file");
        return out;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        DecodedPhoto out;
        out.error = file.errorString();
        return out;
    }
    unsigned char magic[3] = {0, 0, 0};
    const qint64 got = file.peek(reinterpret_cast<char*>(magic), 3);
    const qint64 size = file.size();
    if (got == 3 && isJpeg(magic, 3) && size <= kMaxBufferedFile) {
        ReusedBuffer& buffer = threadBuffer();
        if (buffer.reserve(size_t(size)) && file.read(reinterpret_cast<char*>(buffer.data()), size) == size) {
            QBuffer device;
            device.setData(QByteArray::fromRawData(reinterpret_cast<const char*>(buffer.data()),
                                                   qsizetype(size)));
            device.open(QIODevice::ReadOnly);
            DecodedPhoto out = decodeFromDevice(&device, buffer.data(), size_t(size), box, formatHint);
            buffer.releaseIfLarge();
            return out;
        }
        buffer.releaseIfLarge();
        file.seek(0);
    }
    return decodeFromDevice(&file, nullptr, 0, box, formatHint);
}

DecodedPhoto DecodePhotoData(const QByteArray& data, QSize box, const QByteArray& formatHint)
{
    QBuffer device;
    device.setData(data);
    device.open(QIODevice::ReadOnly);
    return decodeFromDevice(&device, reinterpret_cast<const unsigned char*>(data.constData()),
                            size_t(data.size()), box, formatHint);
}
