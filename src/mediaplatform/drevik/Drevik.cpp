#include "mediaplatform/drevik/Drevik.h"

#include "mediaplatform/drevik/BrokenPipe.h"

#include "platform/log/Log.h"
#include "platform/process/Fifo.h"

#include <cerrno>
#include <csignal>
#include <mutex>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

void rateFraction(double fps, int& num, int& den)
{
    static const struct {
        double fps;
        int num, den;
    } kNtsc[] = {{24000.0 / 1001, 24000, 1001}, {30000.0 / 1001, 30000, 1001}, {60000.0 / 1001, 60000, 1001}};
    for (const auto& r : kNtsc) {
        if (std::abs(fps - r.fps) < 0.005) {
            num = r.num;
            den = r.den;
            return;
        }
    }
    if (std::abs(fps - std::round(fps)) < 1e-6) {
        num = int(std::lround(fps));
        den = 1;
        return;
    }
    num = int(std::lround(fps * 1000.0));
    den = 1000;
}

} // namespace

CDrevik::CDrevik(int mode) : m_mode(mode) {}

CDrevik::~CDrevik() = default;

BOOL CDrevik::InitYUV(int fd, int width, int height, int tvSystem, DWORD bg, int antiFlicker)
{
    m_antiFlicker = antiFlicker;
    return tvSystem ? init(fd, width, height, 25, 1, bg) : init(fd, width, height, 30000, 1001, bg);
}

BOOL CDrevik::InitYUV(int fd, int width, int height, double fps, DWORD bg, int)
{
    int num = 25, den = 1;
    if (fps > 0)
        rateFraction(fps, num, den);
    return init(fd, width, height, num, den, bg);
}

BOOL CDrevik::init(int fd, int width, int height, int num, int den, DWORD bg)
{
    drevik::IgnoreBrokenPipeSignal();
    m_fd = fd; // owned from here on, also when the format is refused
    m_frames = 0;
    m_failed = false;
    m_format.width = width & ~1;
    m_format.height = height & ~1;
    m_format.bt709 = m_format.height > 576;
    m_format.background = bg;
    m_header.clear();
    if (m_format.width <= 0 || m_format.height <= 0) {
        m_failed = true;
        return FALSE;
    }
    if (m_mode != 0)
        m_header = QByteArray("YUV4MPEG2 W") + QByteArray::number(m_format.width) + " H"
                   + QByteArray::number(m_format.height) + " F" + QByteArray::number(num) + ":"
                   + QByteArray::number(den) + " Ip A0:0 C420jpeg XYSCSS=420JPEG XCOLORRANGE=LIMITED\n";
    if (fd < 0) {
        m_failed = true;
        return FALSE;
    }
    return AttachOutput(fd);
}

BOOL CDrevik::AttachOutput(int fd)
{
    m_fd = fd;
    if (fd < 0 || m_format.width <= 0) {
        m_failed = true;
        return FALSE;
    }
    m_failed = false;
    // Writes wait on a full pipe through poll(), so that a cancel can end the
    // wait; that needs a non-blocking descriptor (no effect on plain files).
    if (const int flags = fcntl(fd, F_GETFL); flags >= 0 && !(flags & O_NONBLOCK))
        fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    // A larger pipe buffer lets the reader take a whole frame per wake-up.
    fcntl(fd, F_SETPIPE_SZ, 1 << 20);
    if (!m_header.isEmpty() && !writeAll(m_header.constData(), size_t(m_header.size())))
        return FALSE;
    return TRUE;
}

BOOL CDrevik::AppendFrame(const BYTE* bits, int width, int height, int, void*)
{
    if (!bits || width <= 0 || height <= 0)
        return FALSE;
    // 24-bit rows, bottom-up, padded to four bytes.
    const int stride = (width * 3 + 3) & ~3;
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const BYTE* src = bits + size_t(height - 1 - y) * stride;
        QRgb* dst = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x)
            dst[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
    }
    return AppendFrame(picture);
}

BOOL CDrevik::AppendFrame(const QImage& picture)
{
    MakeYuvFrame(picture, m_scratch);
    return AppendYuvFrame(m_scratch);
}

void CDrevik::MakeYuvFrame(const QImage& picture, drevik::YuvFrame& frame) const
{
    drevik::convertToYuv420(picture, frame, m_format);
}

BOOL CDrevik::AppendYuvFrame(const drevik::YuvFrame& frame)
{
    if (m_fd < 0 || m_failed)
        return FALSE;
    if (frame.width() != m_format.width || frame.height() != m_format.height) {
        LogError("Drevik: frame %dx%d does not fit the stream %dx%d", frame.width(), frame.height(),
                 m_format.width, m_format.height);
        return FALSE;
    }
    static const char kFrame[] = "FRAME\n";
    if (m_mode != 0 && !writeAll(kFrame, 6))
        return FALSE;
    if (!writeAll(frame.data(), frame.size()))
        return FALSE;
    ++m_frames;
    return TRUE;
}

BOOL CDrevik::writeAll(const void* data, size_t size)
{
    // Works on blocking and non-blocking descriptors alike (connected FIFOs
    // are non-blocking): a full pipe is waited on, cancellably.
    const qfu::IoResult r = qfu::WriteAll(m_fd, data, qint64(size), m_cancel);
    if (r == qfu::IoResult::Done)
        return TRUE;
    if (!m_failed.exchange(true)) {
        if (r == qfu::IoResult::Cancelled)
            LogPrintf("Drevik: writing cancelled after %d frames", m_frames.load());
        else
            LogError("Drevik: write failed after %d frames: %s", m_frames.load(),
                     r == qfu::IoResult::Closed ? "reader closed the pipe" : std::strerror(errno));
    }
    return FALSE;
}

BOOL CDrevik::CloseFile()
{
    if (m_fd < 0)
        return FALSE;
    const int rc = ::close(m_fd);
    m_fd = -1;
    return rc == 0 ? TRUE : FALSE;
}

namespace drevik {

void IgnoreBrokenPipeSignal()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction sa {};
        sa.sa_handler = SIG_IGN;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGPIPE, &sa, nullptr);
    });
}

} // namespace drevik
