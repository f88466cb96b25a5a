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

bool readHeader(tjhandle h, const unsigned char* data, size_t size, int* w, int* hgt)
{
    if (!h || !data || size < 4 || size > ULONG_MAX)
        return false;
    int subsamp = 0, colorspace = 0;
    return tjDecompressHeader3(h, data, static_cast<unsigned long>(size), w, hgt, &subsamp,
                               &colorspace) == 0
        && *w > 0 && *hgt > 0;
}

} // namespace

bool ReadJpegSize(const unsigned char* data, size_t size, QSize* stored)
{
    int w = 0, h = 0;
    if (!readHeader(decompressor(), data, size, &w, &h))
        return false;
    *stored = QSize(w, h);
    return true;
}

QImage DecodeJpegScaled(const unsigned char* data, size_t size, QSize minSize, QString* error)
{
    tjhandle h = decompressor();
    int w = 0, hgt = 0;
    if (!readHeader(h, data, size, &w, &hgt)) {
        if (error)
            *error = h ? QString::fromUtf8(tjGetErrorStr2(h)) : QStringLiteral("no JPEG decoder");
        return {};
    }
    // Smallest scaled output that still covers minSize.
    int outW = w, outH = hgt;
    if (minSize.width() > 0 && minSize.height() > 0) {
        int count = 0;
        const tjscalingfactor* factors = tjGetScalingFactors(&count);
        for (int i = 0; i < count; ++i) {
            const tjscalingfactor f = factors[i];
            if (f.num > f.denom)
                continue;  // never enlarge here
            const int sw = TJSCALED(w, f), sh = TJSCALED(hgt, f);
            if (sw >= minSize.width() && sh >= minSize.height() && qint64(sw) * sh < qint64(outW) * outH) {
                outW = sw;
                outH = sh;
            }
        }
    }
    QImage image(outW, outH, QImage::Format_RGB32);
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("out of memory for %1 x %2").arg(outW).arg(outH);
        return {};
    }
    // LIMITSCANS refuses progressive files with absurd scan counts (a
    // denial-of-service pattern); photos have about ten.
    const int rc = tjDecompress2(h, data, static_cast<unsigned long>(size), image.bits(), outW,
                                 int(image.bytesPerLine()), outH, TJPF_BGRX, TJFLAG_LIMITSCANS);
    if (rc != 0 && tjGetErrorCode(h) != TJERR_WARNING) {
        if (error)
            *error = QString::fromUtf8(tjGetErrorStr2(h));
        return {};
    }
    return image;
}
