#include "mediaplatform/encoding/ProgramStreamRemux.h"


extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/mathematics.h>
}

#include <QFile>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace dvdenc {

namespace {

// 64 KiB reads and writes, as the tool read and wrote its FIFOs.
constexpr int kIoBufferBytes = 1 << 16;

QString describe(const QString& what, int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QStringLiteral("%1: %2").arg(what, QString::fromUtf8(text));
}

// One end of a byte queue as libavformat's I/O: reads and writes wait
// cancellably.
struct QueueIo {
    qfu::ByteQueue* queue = nullptr;
    qfu::ManualResetEvent* cancel = nullptr;
    AVIOContext* io = nullptr;

    ~QueueIo()
    {
        if (io)
            av_freep(&io->buffer);
        avio_context_free(&io);
    }

    static int avError(qfu::ByteQueue::Result r)
    {
        return r == qfu::ByteQueue::Result::Cancelled ? AVERROR_EXIT
               : r == qfu::ByteQueue::Result::Closed  ? AVERROR_EOF
                                                      : 0;
    }

    static int read(void* opaque, uint8_t* buffer, int size)
    {
        auto* self = static_cast<QueueIo*>(opaque);
        std::int64_t got = 0;
        const qfu::ByteQueue::Result r = self->queue->read(buffer, size, &got, self->cancel);
        return r == qfu::ByteQueue::Result::Done ? int(got) : avError(r);
    }

    static int write(void* opaque, uint8_t* buffer, int size)
    {
        auto* self = static_cast<QueueIo*>(opaque);
        const qfu::ByteQueue::Result r = self->queue->write(buffer, size, self->cancel);
        // The reader left: a broken pipe, as the tool saw it.
        return r == qfu::ByteQueue::Result::Done     ? size
               : r == qfu::ByteQueue::Result::Closed ? AVERROR(EPIPE)
                                                     : avError(r);
    }

    bool make(qfu::ByteQueue* q, bool writing)
    {
        queue = q;
        auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferBytes));
        if (buffer)
            io = avio_alloc_context(buffer, kIoBufferBytes, writing ? 1 : 0, this, writing ? nullptr : &read,
                                    writing ? &write : nullptr, nullptr);
        if (!io)
            av_free(buffer);
        return io != nullptr;
    }
};

struct InputFile {
    AVFormatContext* ctx = nullptr;
    ~InputFile() { avformat_close_input(&ctx); }
};

struct OutputFile {
    AVFormatContext* ctx = nullptr;
    ~OutputFile() { avformat_free_context(ctx); }
};

struct Packet {
    AVPacket* p = av_packet_alloc();
    ~Packet() { av_packet_free(&p); }
};

// An input's one stream going into the output: the time stamp offset that
// starts the input at zero (as the tool did) and the last time read.
struct Lane {
    AVFormatContext* in = nullptr;
    int inIndex = -1;
    AVStream* out = nullptr;
    int64_t offset = 0; // in the input stream's time base
    int64_t lastDts = AV_NOPTS_VALUE;
    int64_t lastDuration = 0;
    bool ended = false;
};

bool findStreamInfo(AVFormatContext* ctx, AVMediaType type, const char* what, Lane& lane, QString* error)
{
    int r = avformat_find_stream_info(ctx, nullptr);
    if (r >= 0)
        r = av_find_best_stream(ctx, type, -1, -1, nullptr, 0);
    if (r < 0) {
        *error = describe(QStringLiteral("no %1 stream").arg(QLatin1String(what)), r);
        return false;
    }
    lane.in = ctx;
    lane.inIndex = r;
    const int64_t start = ctx->start_time == AV_NOPTS_VALUE ? 0 : ctx->start_time;
    lane.offset = -av_rescale_q(start, AV_TIME_BASE_Q, ctx->streams[r]->time_base);
    return true;
}

bool addStream(AVFormatContext* out, Lane& lane, QString* error)
{
    const AVStream* in = lane.in->streams[lane.inIndex];
    AVStream* st = avformat_new_stream(out, nullptr);
    if (!st || avcodec_parameters_copy(st->codecpar, in->codecpar) < 0) {
        *error = QStringLiteral("out of memory");
        return false;
    }
    st->codecpar->codec_tag = 0;
    st->time_base = in->time_base;
    st->avg_frame_rate = in->avg_frame_rate;
    st->r_frame_rate = in->r_frame_rate;
    st->sample_aspect_ratio = in->sample_aspect_ratio;
    // The sequence header's buffer and rates: the muxer sizes its buffers
    // and, without a mux rate of its own (SVCD), its rate from them.
    for (int i = 0; i < in->nb_side_data; ++i) {
        const AVPacketSideData& sd = in->side_data[i];
        uint8_t* copy = av_stream_new_side_data(st, sd.type, sd.size);
        if (!copy) {
            *error = QStringLiteral("out of memory");
            return false;
        }
        std::memcpy(copy, sd.data, sd.size);
    }
    lane.out = st;
    return true;
}

// The next packet of lane into the output; false at its end or on failure
// (code then says which: AVERROR_EOF at the end).
int moveOnePacket(AVFormatContext* out, Lane& lane, AVPacket* pkt)
{
    for (;;) {
        int r = av_read_frame(lane.in, pkt);
        if (r < 0)
            return r;
        if (pkt->stream_index != lane.inIndex) {
            av_packet_unref(pkt);
            continue;
        }
        if (pkt->pts != AV_NOPTS_VALUE)
            pkt->pts += lane.offset;
        if (pkt->dts != AV_NOPTS_VALUE)
            pkt->dts += lane.offset;
        else if (lane.lastDts != AV_NOPTS_VALUE)
            pkt->dts = lane.lastDts + lane.lastDuration; // a gap in the stamps: the picture after the last
        if (pkt->dts != AV_NOPTS_VALUE) {
            lane.lastDts = pkt->dts;
            lane.lastDuration = pkt->duration;
        }
        av_packet_rescale_ts(pkt, lane.in->streams[lane.inIndex]->time_base, lane.out->time_base);
        pkt->stream_index = lane.out->index;
        pkt->pos = -1;
        return av_interleaved_write_frame(out, pkt);
    }
}

// The lane to read next: the one behind in time, as the tool read its
// inputs, so the muxer's queue stays short.
Lane* behind(Lane& video, Lane& audio)
{
    if (video.ended)
        return audio.ended ? nullptr : &audio;
    if (audio.ended || video.lastDts == AV_NOPTS_VALUE)
        return &video;
    if (audio.lastDts == AV_NOPTS_VALUE)
        return &audio;
    const AVRational vt = video.in->streams[video.inIndex]->time_base;
    const AVRational at = audio.in->streams[audio.inIndex]->time_base;
    return av_compare_ts(audio.lastDts, at, video.lastDts, vt) < 0 ? &audio : &video;
}

bool openOutput(const RemuxJob& job, QueueIo& io, OutputFile& out, QString* error)
{
    const char* name = job.discFormat == 1 ? "vcd" : job.discFormat == 2 ? "svcd" : "dvd";
    const int r = avformat_alloc_output_context2(&out.ctx, nullptr, name, nullptr);
    if (r < 0 || !out.ctx) {
        *error = describe(QStringLiteral("no %1 muxer").arg(QLatin1String(name)), r);
        return false;
    }
    out.ctx->pb = io.io;
    // The tool's default mux delay (0.7 s): the muxer's buffer model.
    out.ctx->max_delay = int(0.7 * AV_TIME_BASE);
    return true;
}

bool writeHeader(const RemuxJob& job, AVFormatContext* out, QString* error)
{
    AVDictionary* options = nullptr;
    if (job.discFormat == 1)
        av_dict_set(&options, "muxrate", "1411200", 0);
    else if (job.discFormat == 0)
        av_dict_set(&options, "muxrate", "10080000", 0);
    av_dict_set(&options, "packetsize", job.discFormat == 0 ? "2048" : "2324", 0);
    const int r = avformat_write_header(out, &options);
    av_dict_free(&options);
    if (r < 0) {
        *error = describe(QStringLiteral("the muxer refused the streams"), r);
        return false;
    }
    return true;
}

bool openVideo(QueueIo& io, InputFile& video, QString* error)
{
    video.ctx = avformat_alloc_context();
    if (!video.ctx) {
        *error = QStringLiteral("out of memory");
        return false;
    }
    video.ctx->pb = io.io;
    // A raw elementary stream has no presentation times: made up from the
    // frame rate and the picture order.
    video.ctx->flags |= AVFMT_FLAG_CUSTOM_IO | AVFMT_FLAG_GENPTS;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "raw_packet_size", "65536", 0);
    const int r = avformat_open_input(&video.ctx, nullptr, av_find_input_format("mpegvideo"), &options);
    av_dict_free(&options);
    if (r < 0) {
        *error = describe(QStringLiteral("cannot read the video"), r);
        return false;
    }
    return true;
}

} // namespace

bool RemuxIntoProgramStream(const RemuxJob& job, qfu::ManualResetEvent* cancel, QString* error)
{
    QueueIo videoIo, outputIo;
    videoIo.cancel = outputIo.cancel = cancel;
    InputFile video, audio;
    OutputFile out;
    Lane videoLane, audioLane;
    if (!job.video || !job.output || !videoIo.make(job.video, false) || !outputIo.make(job.output, true)) {
        *error = QStringLiteral("out of memory");
        return false;
    }
    if (!openVideo(videoIo, video, error) || !findStreamInfo(video.ctx, AVMEDIA_TYPE_VIDEO, "video", videoLane, error))
        return false;
    // Only ever a file of the work folder: no other protocol is let in.
    AVDictionary* audioOptions = nullptr;
    av_dict_set(&audioOptions, "protocol_whitelist", "file", 0);
    int r = avformat_open_input(&audio.ctx, ("file:" + QFile::encodeName(job.audioFile)).constData(), nullptr,
                                &audioOptions);
    av_dict_free(&audioOptions);
    if (r < 0) {
        *error = describe(QStringLiteral("cannot read %1").arg(job.audioFile), r);
        return false;
    }
    if (!findStreamInfo(audio.ctx, AVMEDIA_TYPE_AUDIO, "audio", audioLane, error)
        || !openOutput(job, outputIo, out, error) || !addStream(out.ctx, videoLane, error)
        || !addStream(out.ctx, audioLane, error) || !writeHeader(job, out.ctx, error))
        return false;
    Packet pkt;
    while (Lane* lane = behind(videoLane, audioLane)) {
        r = moveOnePacket(out.ctx, *lane, pkt.p);
        if (r == AVERROR_EOF && !lane->ended && !(cancel && cancel->isSet())) {
            lane->ended = true;
            continue;
        }
        if (r < 0) {
            *error = describe(lane == &videoLane ? QStringLiteral("the video") : QStringLiteral("the audio"), r);
            return false;
        }
    }
    r = av_write_trailer(out.ctx);
    avio_flush(out.ctx->pb);
    if (r < 0 || out.ctx->pb->error < 0) {
        *error = describe(QStringLiteral("the program stream's end"), r < 0 ? r : out.ctx->pb->error);
        return false;
    }
    return true;
}

} // namespace dvdenc
