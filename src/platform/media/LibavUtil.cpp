#include "LibavUtil.h"
#include "platform/core/RegularFile.h"

#include <mutex>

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

} // namespace libav
