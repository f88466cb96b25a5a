#include "mediaplatform/encoding/StillStream.h"

#include "mediaplatform/encoding/Mpeg2FrameEncoder.h"

#include <QFile>
#include <QImage>
#include <QSaveFile>

#include <vector>

extern "C" {
#include <libswscale/swscale.h>
}

namespace dvdenc {

bool EncodeStillGop(const QImage& page, const DvdVideoFormat& format, int gopFrames, const QString& gopFile,
                    QString* why)
{
    auto failed = [why](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    const int w = format.width, h = format.height;
    if (page.isNull() || gopFrames <= 0 || w <= 0 || h <= 0)
        return failed(QStringLiteral("no page picture to encode"));
    const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
    SwsContext* sws = sws_getContext(rgb.width(), rgb.height(), AV_PIX_FMT_RGB32, w, h, AV_PIX_FMT_YUV420P,
                                     SWS_LANCZOS, nullptr, nullptr, nullptr);
    if (!sws)
        return failed(QStringLiteral("cannot convert the page picture"));
    std::vector<uint8_t> yuv(size_t(w) * h * 3 / 2);
    const uint8_t* src[4] = {rgb.constBits(), nullptr, nullptr, nullptr};
    const int srcStride[4] = {int(rgb.bytesPerLine()), 0, 0, 0};
    uint8_t* dst[4] = {yuv.data(), yuv.data() + size_t(w) * h, yuv.data() + size_t(w) * h * 5 / 4, nullptr};
    const int dstStride[4] = {w, w / 2, w / 2, 0};
    const int rows = sws_scale(sws, src, srcStride, 0, rgb.height(), dst, dstStride);
    sws_freeContext(sws);
    if (rows <= 0)
        return failed(QStringLiteral("cannot convert the page picture"));
    CMpeg2FrameEncoder encoder;
    QString reason;
    if (!encoder.OpenStill(format, gopFrames, gopFile, &reason))
        return failed(reason);
    for (int i = 0; i < gopFrames; ++i)
        if (!encoder.Encode(yuv.data()))
            return failed(encoder.LastError());
    return encoder.Finish() || failed(encoder.LastError());
}

namespace {

constexpr char kSequenceHeader = char(0xB3);
constexpr char kGopHeader = char(0xB8);
constexpr char kSequenceEnd = char(0xB7);

// Offsets of the start codes 00 00 01 <code> in data.
QList<qsizetype> startCodes(const QByteArray& data, char code)
{
    QList<qsizetype> at;
    const QByteArray pattern = QByteArray("\x00\x00\x01", 3) + code;
    for (qsizetype i = data.indexOf(pattern); i >= 0; i = data.indexOf(pattern, i + 4))
        at << i;
    return at;
}

// The 32 bits after a GOP start code: drop frame (1), hours (5), minutes
// (6), marker (1), seconds (6), pictures (6), closed GOP (1), broken link
// (1), then five zero bits.
quint32 gopHeaderBits(long long frame, int fps)
{
    const long long secondsTotal = frame / fps;
    const quint32 pictures = quint32(frame % fps);
    const quint32 seconds = quint32(secondsTotal % 60);
    const quint32 minutes = quint32((secondsTotal / 60) % 60);
    const quint32 hours = quint32((secondsTotal / 3600) % 24);
    const quint32 timeCode = (hours << 19) | (minutes << 13) | (1u << 12) | (seconds << 6) | pictures;
    return (timeCode << 7) | (1u << 6); // closed GOP, no broken link
}

} // namespace

bool ReplicateStillGop(const QString& gopFile, int gopFrames, int copies, int framesPerSecond,
                       const QString& output, QString* why)
{
    auto fail = [why](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    QFile in(gopFile);
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(gopFile, in.errorString()));
    QByteArray gop = in.readAll();
    if (gop.endsWith(QByteArray("\x00\x00\x01", 3) + kSequenceEnd))
        gop.chop(4);
    const QList<qsizetype> sequences = startCodes(gop, kSequenceHeader);
    const QList<qsizetype> gops = startCodes(gop, kGopHeader);
    if (sequences.isEmpty() || sequences.first() != 0)
        return fail(QStringLiteral("%1 does not start with a sequence header").arg(gopFile));
    if (gops.size() != 1 || gops.first() + 8 > gop.size())
        return fail(QStringLiteral("%1 holds %2 GOPs, not one").arg(gopFile).arg(gops.size()));
    if (gopFrames < 1 || copies < 1 || framesPerSecond < 1)
        return fail(QStringLiteral("nothing to write"));

    QSaveFile out(output);
    if (!out.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write %1: %2").arg(output, out.errorString()));
    const qsizetype bitsAt = gops.first() + 4;
    for (int k = 0; k < copies; ++k) {
        const quint32 bits = gopHeaderBits((long long)k * gopFrames, framesPerSecond);
        for (int b = 0; b < 4; ++b)
            gop[bitsAt + b] = char((bits >> (24 - 8 * b)) & 0xff);
        if (out.write(gop) != gop.size())
            return fail(QStringLiteral("cannot write %1: %2").arg(output, out.errorString()));
    }
    out.write(QByteArray("\x00\x00\x01", 3) + kSequenceEnd);
    if (!out.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(output, out.errorString()));
    return true;
}

} // namespace dvdenc
