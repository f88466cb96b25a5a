#include "JpegDecoder.h"

#include <turbojpeg.h>

#include <climits>

namespace {

// One decompressor per thread: creating one costs more than a small decode.
class ThreadDecompressor {
public:
    ThreadDecompressor() : m_handle(tjInitDecompress()) {}
    ~ThreadDecompressor()
    {
        if (m_handle)
            tjDestroy(m_handle);
    }
    tjhandle get() const { return m_handle; }

private:
    tjhandle m_handle;
};

tjhandle decompressor()
{
    thread_local ThreadDecompressor d;
    return d.get();
}

} // namespace

bool ReadJpegSize(const unsigned char* data, size_t size, QSize* stored)
{
    tjhandle h = decompressor();
    if (!h || !data || size < 4 || size > ULONG_MAX)
        return false;
    int w = 0, hgt = 0, subsamp = 0, colorspace = 0;
    if (tjDecompressHeader3(h, data, static_cast<unsigned long>(size), &w, &hgt, &subsamp, &colorspace) != 0
        || w <= 0 || hgt <= 0)
        return false;
    *stored = QSize(w, hgt);
    return true;
}

QSize JpegDecodeSize(QSize stored, QSize minSize)
{
    QSize best = stored;
    if (minSize.isEmpty())
        return best;
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    for (int i = 0; factors && i < count; ++i) {
        const tjscalingfactor f = factors[i];
        if (f.num > f.denom)
            continue;  // never enlarge here
        const QSize s(TJSCALED(stored.width(), f), TJSCALED(stored.height(), f));
        if (s.width() >= minSize.width() && s.height() >= minSize.height()
            && qint64(s.width()) * s.height() < qint64(best.width()) * best.height())
            best = s;
    }
    return best;
}

bool DecodeJpegInto(const unsigned char* data, size_t size, QImage& target, QString* error)
{
    tjhandle h = decompressor();
    if (!h || target.isNull() || target.format() != QImage::Format_RGB32 || size > ULONG_MAX) {
        if (error)
            *error = QStringLiteral("no JPEG decoder or no target");
        return false;
    }
    // LIMITSCANS refuses progressive files with absurd scan counts (a
    // denial-of-service pattern); photos have about ten.
    const int rc = tjDecompress2(h, data, static_cast<unsigned long>(size), target.bits(), target.width(),
                                 int(target.bytesPerLine()), target.height(), TJPF_BGRX, TJFLAG_LIMITSCANS);
    if (rc != 0 && tjGetErrorCode(h) != TJERR_WARNING) {
        if (error)
            *error = QString::fromUtf8(tjGetErrorStr2(h));
        return false;
    }
    return true;
}
