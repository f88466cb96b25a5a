#include "mediaplatform/encoding/StreamCheck.h"

#include "platform/sync/ByteQueue.h"
#include "platform/sync/ManualResetEvent.h"

#include <QIODevice>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
}

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace dvdenc {

namespace {

QString avError(int code)
{
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return QString::fromUtf8(buf);
}

struct FormatContext {
    AVFormatContext* ctx = nullptr;
    ~FormatContext()
    {
        if (ctx)
            avformat_close_input(&ctx);
    }
};

// What a stream holds, read to its end from an opened context.
ProgramStreamInfo readOpened(FormatContext& fc, ProgramStreamInfo info)
{
    int rc = avformat_find_stream_info(fc.ctx, nullptr);
    if (rc < 0) {
        info.error = avError(rc);
        return info;
    }
    info.opened = true;
    info.formatName = QString::fromUtf8(fc.ctx->iformat->name);

    int video = -1, audio = -1;
    for (unsigned i = 0; i < fc.ctx->nb_streams; ++i) {
        const AVCodecParameters* par = fc.ctx->streams[i]->codecpar;
        if (par->codec_type == AVMEDIA_TYPE_VIDEO && video < 0)
            video = int(i);
        else if (par->codec_type == AVMEDIA_TYPE_AUDIO) {
            ++info.audioStreams;
            if (audio < 0)
                audio = int(i);
        }
    }
    if (video >= 0) {
        const AVStream* s = fc.ctx->streams[video];
        info.videoCodec = QString::fromUtf8(avcodec_get_name(s->codecpar->codec_id));
        info.width = s->codecpar->width;
        info.height = s->codecpar->height;
        AVRational rate = s->avg_frame_rate.num > 0 ? s->avg_frame_rate : s->r_frame_rate;
        if (rate.num > 0 && rate.den > 0)
            info.frameRate = av_q2d(rate);
        AVRational sar = s->codecpar->sample_aspect_ratio;
        if (sar.num <= 0 || sar.den <= 0)
            sar = AVRational{1, 1};
        av_reduce(&info.darNum, &info.darDen, qint64(info.width) * sar.num, qint64(info.height) * sar.den,
                  1 << 20);
    }
    if (audio >= 0) {
        const AVCodecParameters* par = fc.ctx->streams[audio]->codecpar;
        info.audioCodec = QString::fromUtf8(avcodec_get_name(par->codec_id));
        info.audioRate = par->sample_rate;
        info.audioChannels = par->ch_layout.nb_channels;
    }

    int64_t audioFirst = std::numeric_limits<int64_t>::max(), audioEnd = std::numeric_limits<int64_t>::min();
    AVPacket* pkt = av_packet_alloc();
    while (av_read_frame(fc.ctx, pkt) >= 0) {
        if (pkt->stream_index == video) {
            ++info.videoFrames;
        } else if (pkt->stream_index == audio && pkt->pts != AV_NOPTS_VALUE) {
            audioFirst = std::min(audioFirst, pkt->pts);
            audioEnd = std::max<int64_t>(audioEnd, pkt->pts + pkt->duration);
        }
        av_packet_unref(pkt);
    }
    av_packet_free(&pkt);
    // A program stream announces its streams as their first packets come, so
    // a subtitle that starts late is only known after the whole read.
    for (unsigned i = 0; i < fc.ctx->nb_streams; ++i)
        if (fc.ctx->streams[i]->codecpar->codec_id == AV_CODEC_ID_DVD_SUBTITLE)
            info.hasSubpicture = true;
    if (info.frameRate > 0)
        info.videoSeconds = info.videoFrames / info.frameRate;
    if (audio >= 0 && audioEnd > audioFirst)
        info.audioSeconds = double(audioEnd - audioFirst) * av_q2d(fc.ctx->streams[audio]->time_base);
    return info;
}

// The reading end of a queue as libavformat's input; every byte read goes to
// the copy too.
struct QueueSource {
    qfu::ByteQueue* queue = nullptr;
    QIODevice* copy = nullptr;
    qfu::ManualResetEvent* stop = nullptr;
    bool copied = true;
    bool cancelled = false;

    // Bytes read into buf (copied), 0 at the end of the data, -1 on a failure
    // or a stop.
    qint64 read(uint8_t* buf, int size)
    {
        std::int64_t got = 0;
        switch (queue->read(buf, size, &got, stop)) {
        case qfu::ByteQueue::Result::Done:
            if (copy->write(reinterpret_cast<const char*>(buf), got) != got)
                copied = false;
            return got;
        case qfu::ByteQueue::Result::Closed:
            return 0;
        case qfu::ByteQueue::Result::Cancelled:
            break;
        }
        cancelled = true;
        return -1;
    }
};

int readQueuePacket(void* opaque, uint8_t* buf, int size)
{
    const qint64 n = static_cast<QueueSource*>(opaque)->read(buf, size);
    return n > 0 ? int(n) : n == 0 ? AVERROR_EOF : AVERROR(EIO);
}

} // namespace

ProgramStreamInfo ProbeProgramStream(const QString& path)
{
    ProgramStreamInfo info;
    FormatContext fc;
    const QByteArray file = path.toUtf8();
    const int rc = avformat_open_input(&fc.ctx, file.constData(), nullptr, nullptr);
    if (rc < 0) {
        info.error = QStringLiteral("cannot open %1: %2").arg(path, avError(rc));
        return info;
    }
    info = readOpened(fc, info);
    if (!info.error.isEmpty())
        info.error = QStringLiteral("cannot read %1: %2").arg(path, info.error);
    return info;
}

ProgramStreamInfo ProbeProgramStreamFromQueue(qfu::ByteQueue& queue, QIODevice& copy, qfu::ManualResetEvent* stop,
                                              bool* copied)
{
    ProgramStreamInfo info;
    QueueSource source{&queue, &copy, stop};
    constexpr int kBlock = 1 << 20;
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBlock));
    AVIOContext* pb = buffer ? avio_alloc_context(buffer, kBlock, 0, &source, readQueuePacket, nullptr, nullptr)
                             : nullptr;
    if (!pb) {
        av_free(buffer);
        info.error = QStringLiteral("out of memory");
    } else {
        FormatContext fc;
        fc.ctx = avformat_alloc_context();
        if (fc.ctx) {
            fc.ctx->pb = pb;
            fc.ctx->flags |= AVFMT_FLAG_CUSTOM_IO;
            const int rc = avformat_open_input(&fc.ctx, "", av_find_input_format("mpeg"), nullptr);
            if (rc < 0)
                info.error = QStringLiteral("cannot open the stream: %1").arg(avError(rc));
            else if (info = readOpened(fc, info); !info.error.isEmpty())
                info.error = QStringLiteral("cannot read the stream: %1").arg(info.error);
            // Custom I/O stays the caller's: libavformat frees neither it
            // nor its buffer.
            if (fc.ctx)
                avformat_close_input(&fc.ctx);
        }
        av_freep(&pb->buffer);
        avio_context_free(&pb);
    }
    // Whatever the probe left unread still belongs in the copy.
    std::vector<uint8_t> rest(kBlock);
    while (!source.cancelled && source.read(rest.data(), kBlock) > 0) {
    }
    if (source.cancelled)
        info.error = QStringLiteral("stopped");
    if (copied)
        *copied = source.copied && !source.cancelled;
    queue.leave();
    return info;
}

bool CheckAlbumStream(const ProgramStreamInfo& info, int expectedFrames, bool needSubpicture, QString* why)
{
    auto fail = [why](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    if (!info.opened)
        return fail(info.error);
    if (info.videoCodec.isEmpty())
        return fail(QStringLiteral("the stream has no video"));
    if (info.videoFrames != expectedFrames)
        return fail(QStringLiteral("the stream has %1 pictures, %2 were encoded")
                        .arg(info.videoFrames)
                        .arg(expectedFrames));
    if (info.audioCodec.isEmpty())
        return fail(QStringLiteral("the stream has no sound"));
    const double frame = info.frameRate > 0 ? 1.0 / info.frameRate : 0.04;
    if (std::fabs(info.audioSeconds - info.videoSeconds) > frame + 1e-6)
        return fail(QStringLiteral("the sound lasts %1 s, the pictures %2 s")
                        .arg(info.audioSeconds, 0, 'f', 3)
                        .arg(info.videoSeconds, 0, 'f', 3));
    if (needSubpicture && !info.hasSubpicture)
        return fail(QStringLiteral("the stream has no subpicture track"));
    return true;
}

} // namespace dvdenc
