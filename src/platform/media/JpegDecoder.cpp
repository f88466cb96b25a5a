#include "JpegDecoder.h"

#include "AreaScaler.h"
#include "DecodeStop.h"

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE
#include <memory>
#include <optional>

#include <jpeglib.h>

namespace {

// Progressive files with absurd scan counts are a denial-of-service pattern
// (each scan is a pass over the whole picture); photos have about ten.
constexpr int kMaxJpegScans = 500;
// Rows asked of the decoder at a time: one band.
constexpr int kJpegBandRows = 16;

// Everything a decode touches after setjmp lives here, outside the frame
// that calls setjmp, so that nothing in that frame changes between setjmp
// and a longjmp back to it.
struct JpegDecode {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
    bool created = false;

    const unsigned char* data = nullptr;
    size_t size = 0;
    unsigned char* topLeft = nullptr;  // of the area in the target
    qsizetype stride = 0;
    QSize area;
    std::optional<AreaScaler> scaler;
    std::unique_ptr<unsigned char[]> band;

    ~JpegDecode()
    {
        if (created)
            jpeg_destroy_decompress(&info);
    }
};

JpegDecode* jpegDecodeOf(j_common_ptr common)
{
    return static_cast<JpegDecode*>(common->client_data);
}

void onJpegError(j_common_ptr common)
{
    JpegDecode* d = jpegDecodeOf(common);
    common->err->format_message(common, d->message);
    std::longjmp(d->jump, 1);
}

// Warnings (damaged data the decoder works around) are not printed.
void onJpegWarning(j_common_ptr) {}

void countJpegScans(j_common_ptr common)
{
    const auto* info = reinterpret_cast<j_decompress_ptr>(common);
    if (info->input_scan_number > kMaxJpegScans) {
        JpegDecode* d = jpegDecodeOf(common);
        std::snprintf(d->message, sizeof d->message, "progressive JPEG with more than %d scans", kMaxJpegScans);
        std::longjmp(d->jump, 1);
    }
}

// Creates the decompressor and reads the header. Called with the jump set.
void startJpeg(JpegDecode& d)
{
    d.info.client_data = &d;
    d.info.err = jpeg_std_error(&d.errors);
    d.errors.error_exit = onJpegError;
    d.errors.output_message = onJpegWarning;
    jpeg_create_decompress(&d.info);
    d.created = true;
    d.progress.progress_monitor = countJpegScans;
    d.info.progress = &d.progress;
    jpeg_mem_src(&d.info, d.data, static_cast<unsigned long>(d.size));
    jpeg_read_header(&d.info, TRUE);
}

// The smallest of the scales 1/8, 2/8, 4/8 and 8/8 whose output covers
// want. libjpeg-turbo's inverse transform is SIMD at full size and reduced
// at 4/8, 2/8 and 1/8; the others (3/8, 5/8 to 7/8, twice as large for
// subsampled colour) are general plain-C transforms dearer than the
// full-size decode: a 1600 x 1067 photo took 10.1 ms at 7/8 and 5.0 ms at
// 8/8, so decoding it for 1235 x 824 with the area averaging took 8.9 ms
// instead of 15.0 ms.
void chooseJpegScale(JpegDecode& d, QSize want)
{
    for (int n = 1; n <= 8; n *= 2) {
        d.info.scale_num = unsigned(n);
        d.info.scale_denom = 8;
        jpeg_calc_output_dimensions(&d.info);
        if (int(d.info.output_width) >= want.width() && int(d.info.output_height) >= want.height())
            return;
    }
}

bool readJpegHeader(JpegDecode& d, QSize* stored)
{
    if (setjmp(d.jump))
        return false;
    startJpeg(d);
    *stored = QSize(int(d.info.image_width), int(d.info.image_height));
    return true;
}

// False, with the reason, when the thread's owner stops its decodes.
bool stopRequested(JpegDecode& d)
{
    if (!DecodeStopRequested())
        return false;
    std::snprintf(d.message, sizeof d.message, "the decode was stopped");
    return true;
}

bool decodeJpegBands(JpegDecode& d)
{
    if (setjmp(d.jump))
        return false;
    startJpeg(d);
    if (d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK) {
        std::snprintf(d.message, sizeof d.message, "CMYK JPEG");
        return false;
    }
    if (d.area.width() > int(d.info.image_width) || d.area.height() > int(d.info.image_height)) {
        std::snprintf(d.message, sizeof d.message, "JPEG smaller than the area to fill");
        return false;
    }
    chooseJpegScale(d, d.area);
    d.info.out_color_space = JCS_EXT_BGRX;
    d.info.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&d.info);

    const QSize decoded(int(d.info.output_width), int(d.info.output_height));
    JSAMPROW rows[kJpegBandRows];
    if (decoded == d.area) {
        // The scale gives the size asked for: rows go straight in.
        while (d.info.output_scanline < d.info.output_height) {
            if (stopRequested(d))
                return false;
            const int first = int(d.info.output_scanline);
            const int count = std::min(kJpegBandRows, decoded.height() - first);
            for (int i = 0; i < count; ++i)
                rows[i] = d.topLeft + qsizetype(first + i) * d.stride;
            jpeg_read_scanlines(&d.info, rows, JDIMENSION(count));
        }
    } else {
        d.scaler.emplace(decoded, d.area);
        const size_t rowBytes = size_t(decoded.width()) * 4;
        d.band.reset(new unsigned char[rowBytes * kJpegBandRows]);
        for (int i = 0; i < kJpegBandRows; ++i)
            rows[i] = d.band.get() + rowBytes * size_t(i);
        while (d.info.output_scanline < d.info.output_height) {
            if (stopRequested(d))
                return false;
            const JDIMENSION got = jpeg_read_scanlines(&d.info, rows, kJpegBandRows);
            for (JDIMENSION i = 0; i < got; ++i)
                d.scaler->addRow(rows[i], d.topLeft, d.stride);
        }
    }
    // The rest of the file (markers after the picture) does not matter.
    jpeg_abort_decompress(&d.info);
    return true;
}

} // namespace

bool ReadJpegSize(const unsigned char* data, size_t size, QSize* stored)
{
    if (!data || size < 4 || size > ULONG_MAX)
        return false;
    JpegDecode d;
    d.data = data;
    d.size = size;
    QSize s;
    if (!readJpegHeader(d, &s) || s.isEmpty())
        return false;
    *stored = s;
    return true;
}

bool DecodeJpegInto(const unsigned char* data, size_t size, QImage& target, QRect area, QString* error)
{
    if (!data || size < 4 || size > ULONG_MAX || target.isNull() || target.format() != QImage::Format_RGB32
        || area.isEmpty() || !target.rect().contains(area)) {
        if (error)
            *error = QStringLiteral("no JPEG data or no place to decode it to");
        return false;
    }
    JpegDecode d;
    d.data = data;
    d.size = size;
    d.stride = target.bytesPerLine();
    d.topLeft = target.bits() + qsizetype(area.y()) * d.stride + qsizetype(area.x()) * 4;
    d.area = area.size();
    if (decodeJpegBands(d))
        return true;
    if (error)
        *error = QString::fromUtf8(d.message);
    return false;
}
