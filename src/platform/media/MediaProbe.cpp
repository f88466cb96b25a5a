#include "MediaProbe.h"

#include "PhotoLoader.h"

#include "LibavUtil.h"

#include <cstring>

#include <QTransform>

extern "C" {
#include <libavutil/imgutils.h>
}

using namespace libav;

namespace {

qint64 toMs(int64_t value, AVRational tb)
{
    return av_rescale_q(value, tb, AVRational{1, 1000});
}

qint64 streamDurationMs(const AVFormatContext* fmt, const AVStream* st)
{
    if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
        return toMs(st->duration, st->time_base);
    if (fmt->duration != AV_NOPTS_VALUE && fmt->duration > 0)
        return av_rescale(fmt->duration, 1000, AV_TIME_BASE);
    return 0;
}

quint32 le32(const uint8_t* p)
{
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

// Decodes the video stream from the current position until a picture at or
// after target; the last picture when the stream ends first. False when no
// picture could be decoded.
bool decodeUntil(AVFormatContext* fmt, AVCodecContext* dec, int index, int64_t target, AVFrame* kept)
{
    Packet pkt;
    Frame frame;
    bool have = false, draining = false;
    for (;;) {
        if (!draining) {
            if (av_read_frame(fmt, pkt.p) < 0) {
                draining = true;
                avcodec_send_packet(dec, nullptr);
            } else {
                if (pkt.p->stream_index == index)
                    avcodec_send_packet(dec, pkt.p);
                av_packet_unref(pkt.p);
            }
        }
        for (;;) {
            const int rc = avcodec_receive_frame(dec, frame.p);
            if (rc < 0) {
                if (draining)
                    return have;  // out of pictures: keep the last one
                break;
            }
            av_frame_unref(kept);
            av_frame_move_ref(kept, frame.p);
            have = true;
            const int64_t ts = kept->best_effort_timestamp;
            if (ts == AV_NOPTS_VALUE || ts >= target)
                return true;
        }
    }
}

// The index of the file's sound stream, one a decoder exists for and whose
// rate and channels are known; -1 when there is none (or the file does not
// open).
int openSoundStream(const QString& path, FormatContext& fmt)
{
    if (!openMedia(path, fmt, nullptr))
        return -1;
    const AVCodec* decoder = nullptr;
    const int index = av_find_best_stream(fmt.p, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (index < 0 || !decoder)
        return -1;
    const AVCodecParameters* par = fmt.p->streams[index]->codecpar;
    return par->sample_rate > 0 && par->ch_layout.nb_channels > 0 ? index : -1;
}

} // namespace

qint64 GetMusicDurationMs(const QString& path)
{
    FormatContext fmt;
    const int index = openSoundStream(path, fmt);
    if (index < 0)
        return 0;
    const AVStream* st = fmt.p->streams[index];
    const int rate = st->codecpar->sample_rate;

    // Walk the packets (no decoding): their time stamps give the exact length
    // where a header only estimates it (MP3 without a frame index), and the
    // encoder delay and padding the demuxer marks are taken off.
    Packet pkt;
    int64_t first = AV_NOPTS_VALUE, end = AV_NOPTS_VALUE;
    qint64 skipped = 0;
    int packets = 0;
    while (av_read_frame(fmt.p, pkt.p) >= 0) {
        if (pkt.p->stream_index == index) {
            ++packets;
            if (pkt.p->pts != AV_NOPTS_VALUE) {
                if (first == AV_NOPTS_VALUE || pkt.p->pts < first)
                    first = pkt.p->pts;
                const int64_t e = pkt.p->pts + qMax<int64_t>(pkt.p->duration, 0);
                if (end == AV_NOPTS_VALUE || e > end)
                    end = e;
            }
            size_t sideSize = 0;
            const uint8_t* side = av_packet_get_side_data(pkt.p, AV_PKT_DATA_SKIP_SAMPLES, &sideSize);
            if (side && sideSize >= 8)
                skipped += qint64(le32(side)) + qint64(le32(side + 4));
        }
        av_packet_unref(pkt.p);
    }
    if (packets == 0)
        return 0;  // no sound in it, whatever the header says
    // Ogg's granule positions already put the priming samples before time 0
    // and give the last packet its trimmed length; its trim side data says
    // the same again, and taking it off too would cut up to a frame.
    const bool trimmedTimes = fmt.p->iformat && std::strcmp(fmt.p->iformat->name, "ogg") == 0;
    if (trimmedTimes && first != AV_NOPTS_VALUE)
        first = qMax<int64_t>(first, 0);
    qint64 ms = 0;
    if (first != AV_NOPTS_VALUE && end > first)
        ms = toMs(end - first, st->time_base) - (trimmedTimes ? 0 : skipped * 1000 / rate);
    if (ms <= 0)
        ms = streamDurationMs(fmt.p, st);
    return qMax<qint64>(ms, 0);
}

bool MusicHasSound(const QString& path)
{
    FormatContext fmt;
    const int index = openSoundStream(path, fmt);
    if (index < 0)
        return false;
    Packet pkt;
    while (av_read_frame(fmt.p, pkt.p) >= 0) {
        const bool sound = pkt.p->stream_index == index;
        av_packet_unref(pkt.p);
        if (sound)
            return true;
    }
    return false;
}

VideoInfo ProbeVideo(const QString& path)
{
    VideoInfo info;
    FormatContext fmt;
    QString error;
    if (!openMedia(path, fmt, &error)) {
        info.error = QStringLiteral("Cannot open the video file: %1").arg(error);
        return info;
    }
    const int index = findVideoStream(fmt.p);
    if (index < 0) {
        info.error = QStringLiteral("The file holds no video that can be decoded.");
        return info;
    }
    AVStream* st = fmt.p->streams[index];
    const AVCodecParameters* par = st->codecpar;
    info.width = par->width;
    info.height = par->height;
    info.codec = QString::fromLatin1(avcodec_get_name(par->codec_id));
    AVRational fps = st->avg_frame_rate;
    if (fps.num <= 0 || fps.den <= 0)
        fps = st->r_frame_rate;
    if (fps.num > 0 && fps.den > 0) {
        info.fpsNum = fps.num;
        info.fpsDen = fps.den;
    }
    info.durationMs = streamDurationMs(fmt.p, st);
    AVRational sar = av_guess_sample_aspect_ratio(fmt.p, st, nullptr);
    if (sar.num <= 0 || sar.den <= 0)
        sar = AVRational{1, 1};
    info.aspect = double(info.width) * sar.num / (double(info.height) * sar.den);
    info.rotation = clockwiseTurn(st);
    if (info.rotation == 90 || info.rotation == 270) {
        std::swap(info.width, info.height);
        info.aspect = 1.0 / info.aspect;
    }

    const AVCodec* audioDecoder = nullptr;
    const int audio = av_find_best_stream(fmt.p, AVMEDIA_TYPE_AUDIO, -1, index, &audioDecoder, 0);
    if (audio >= 0 && audioDecoder) {
        const AVCodecParameters* ap = fmt.p->streams[audio]->codecpar;
        info.hasAudio = true;
        info.audioRate = ap->sample_rate;
        info.audioChannels = ap->ch_layout.nb_channels;
    }
    info.ok = true;
    return info;
}

QImage GrabVideoFrame(const QString& path, qint64 atMs, QSize box)
{
    FormatContext fmt;
    if (!openMedia(path, fmt, nullptr))
        return {};
    const int index = findVideoStream(fmt.p);
    if (index < 0)
        return {};
    AVStream* st = fmt.p->streams[index];
    CodecContext dec;
    dec.p = avcodec_alloc_context3(avcodec_find_decoder(st->codecpar->codec_id));
    if (!dec.p || avcodec_parameters_to_context(dec.p, st->codecpar) < 0)
        return {};
    dec.p->thread_count = 1;  // one small picture: threads cost more than they give
    if (avcodec_open2(dec.p, dec.p->codec, nullptr) < 0)
        return {};

    // The wanted time in the stream's time base, clamped into the clip.
    const qint64 lengthMs = streamDurationMs(fmt.p, st);
    qint64 wantMs = qMax<qint64>(atMs, 0);
    if (lengthMs > 0)
        wantMs = qMin(wantMs, lengthMs - 1);
    const int64_t start = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
    const int64_t target = start + av_rescale_q(wantMs, AVRational{1, 1000}, st->time_base);

    Frame kept;
    bool have = false;
    if (wantMs > 0 && av_seek_frame(fmt.p, index, target, AVSEEK_FLAG_BACKWARD) >= 0) {
        avcodec_flush_buffers(dec.p);
        have = decodeUntil(fmt.p, dec.p, index, target, kept.p);
    }
    if (!have) {
        // Seeking by time stamp is approximate in some containers (MPEG
        // programme streams) and may land where no picture can be decoded
        // before the end: read from the start instead.
        if (wantMs > 0) {
            avformat_seek_file(fmt.p, index, INT64_MIN, start, start, 0);
            avcodec_flush_buffers(dec.p);
        }
        have = decodeUntil(fmt.p, dec.p, index, target, kept.p);
    }
    if (!have || kept.p->width <= 0 || kept.p->height <= 0)
        return {};

    AVRational sar = kept.p->sample_aspect_ratio;
    if (sar.num <= 0 || sar.den <= 0)
        sar = av_guess_sample_aspect_ratio(fmt.p, st, kept.p);
    if (sar.num <= 0 || sar.den <= 0)
        sar = AVRational{1, 1};
    const QSize display(qMax(1, int(av_rescale(kept.p->width, sar.num, sar.den))), kept.p->height);

    const int turn = clockwiseTurn(st);
    const bool sideways = turn == 90 || turn == 270;
    const QSize shown = sideways ? display.transposed() : display;
    const QSize fitted = box.isEmpty() ? shown : FitSizeInside(shown, box, false);
    const QSize out = sideways ? fitted.transposed() : fitted;

    ScaleContext sws;
    sws.p = sws_getContext(kept.p->width, kept.p->height, AVPixelFormat(kept.p->format), out.width(),
                           out.height(), AV_PIX_FMT_BGRA, SWS_AREA, nullptr, nullptr, nullptr);
    const QImage picture = scaleToImage(sws.p, kept.p, out, QRect(QPoint(), out));
    if (turn == 0 || picture.isNull())
        return picture;
    return picture.transformed(QTransform().rotate(turn));
}
