#include "LibavUtil.h"
#include "platform/core/RegularFile.h"

#include <cmath>
#include <mutex>

extern "C" {
#include <libavutil/display.h>
}

namespace libav {

QString avError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

void quietLibav()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (av_log_get_level() == AV_LOG_INFO)
            av_log_set_level(AV_LOG_ERROR);
    });
}

bool openMedia(const QString& path, FormatContext& fmt, QString* error)
{
    if (!qfu::IsRegularFile(path)) {
        if (error)
            *error = QStringLiteral("not a regular file");
        return false;
    }
    quietLibav();
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const QByteArray url = "file:" + path.toUtf8();
    const int rc = avformat_open_input(&fmt.p, url.constData(), nullptr, &options);
    av_dict_free(&options);
    if (rc < 0) {
        if (error)
            *error = avError(rc);
        return false;
    }
    const int info = avformat_find_stream_info(fmt.p, nullptr);
    if (info < 0) {
        if (error)
            *error = avError(info);
        return false;
    }
    return true;
}

QImage scaleToImage(SwsContext* sws, const AVFrame* frame, QSize out, QRect keep)
{
    if (!sws || out.isEmpty() || !QRect(QPoint(), out).contains(keep))
        return {};
    constexpr int kBlockPixels = 64;
    QImage padded((out.width() + kBlockPixels - 1) / kBlockPixels * kBlockPixels, out.height() + 1,
                  QImage::Format_RGB32);
    if (padded.isNull())
        return {};
    uint8_t* dst[4] = {padded.bits(), nullptr, nullptr, nullptr};
    const int stride[4] = {int(padded.bytesPerLine()), 0, 0, 0};
    if (sws_scale(sws, frame->data, frame->linesize, 0, frame->height, dst, stride) <= 0)
        return {};
    return padded.copy(keep);
}

int findVideoStream(AVFormatContext* fmt)
{
    for (unsigned i = 0; i < fmt->nb_streams; ++i) {
        const AVStream* st = fmt->streams[i];
        const AVCodecParameters* par = st->codecpar;
        if (par->codec_type != AVMEDIA_TYPE_VIDEO || (st->disposition & AV_DISPOSITION_ATTACHED_PIC))
            continue;
        if (par->width > 0 && par->height > 0 && avcodec_find_decoder(par->codec_id))
            return int(i);
    }
    return -1;
}

int clockwiseTurn(const AVStream* st)
{
    const uint8_t* matrix = av_stream_get_side_data(st, AV_PKT_DATA_DISPLAYMATRIX, nullptr);
    if (!matrix)
        return 0;
    const double counterClockwise = av_display_rotation_get(reinterpret_cast<const int32_t*>(matrix));
    if (std::isnan(counterClockwise))
        return 0;
    const int turn = int(std::lround(-counterClockwise / 90.0)) * 90;
    return ((turn % 360) + 360) % 360;
}

} // namespace libav
