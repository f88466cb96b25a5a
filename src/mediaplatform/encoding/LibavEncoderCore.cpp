#include "mediaplatform/encoding/LibavEncoderCore.h"

extern "C" {
#include <libavutil/error.h>
}

CLibavEncoderCore::CLibavEncoderCore()
    : frame(av_frame_alloc())
    , packet(av_packet_alloc())
{
}

CLibavEncoderCore::~CLibavEncoderCore()
{
    avcodec_free_context(&codec);
    av_frame_free(&frame);
    av_packet_free(&packet);
}

QString CLibavEncoderCore::describe(const QString& what, int code)
{
    if (!code)
        return what;
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QStringLiteral("%1: %2").arg(what, QString::fromUtf8(text));
}

bool CLibavEncoderCore::open(const AVCodec* c, const QString& output, QString* error)
{
    if (!codec || !frame || !packet) {
        *error = QStringLiteral("out of memory");
        return false;
    }
    const int r = avcodec_open2(codec, c, nullptr);
    if (r < 0) {
        *error = describe(QStringLiteral("cannot open the %1 encoder").arg(QLatin1String(c->name)), r);
        return false;
    }
    m_out.setFileName(output);
    if (!m_out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = QStringLiteral("cannot write %1: %2").arg(output, m_out.errorString());
        return false;
    }
    m_open = true;
    return true;
}

bool CLibavEncoderCore::drain(QString* error)
{
    for (;;) {
        const int r = avcodec_receive_packet(codec, packet);
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
            return true;
        if (r < 0) {
            *error = describe(QStringLiteral("the %1 encoder failed").arg(QLatin1String(codec->codec->name)), r);
            return false;
        }
        const qint64 size = packet->size;
        const bool written = m_out.write(reinterpret_cast<const char*>(packet->data), size) == size;
        av_packet_unref(packet);
        if (!written) {
            *error = QStringLiteral("cannot write %1: %2").arg(m_out.fileName(), m_out.errorString());
            return false;
        }
    }
}

bool CLibavEncoderCore::finish(QString* error)
{
    const int r = avcodec_send_frame(codec, nullptr);
    if (r < 0) {
        *error = describe(QStringLiteral("the %1 encoder failed at its end").arg(QLatin1String(codec->codec->name)), r);
        return false;
    }
    const bool drained = drain(error);
    const bool flushed = m_out.flush();
    m_out.close();
    m_open = false;
    if (drained && !flushed)
        *error = QStringLiteral("cannot write %1").arg(m_out.fileName());
    return drained && flushed;
}
