#include "VideoFrameReader.h"

#include "LibavUtil.h"

#include <QTransform>

#include <cmath>

using namespace libav;

struct VideoFrameReader::State {
    FormatContext fmt;
    CodecContext dec;
    ScaleContext sws;
    int stream = -1;
    QSize size;
    int turn = 0; // clockwise degrees that stand the stored pictures as shown
    double rate = 25;
    long long index = -1;  // pictures read since the start
    long long passPictures = 0; // pictures of the whole video, once read to its end
    QImage last;
    int swsWidth = 0, swsHeight = 0, swsFormat = -1;

    bool rewind()
    {
        const AVStream* st = fmt.p->streams[stream];
        const int64_t start = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
        if (avformat_seek_file(fmt.p, stream, INT64_MIN, start, start, 0) < 0 &&
            av_seek_frame(fmt.p, stream, start, AVSEEK_FLAG_BACKWARD) < 0)
            return false;
        avcodec_flush_buffers(dec.p);
        index = -1;
        return true;
    }

    // The next decoded picture; false at the end of the video.
    bool decodeNext(AVFrame* out)
    {
        Packet pkt;
        for (;;) {
            const int rc = avcodec_receive_frame(dec.p, out);
            if (rc == 0)
                return true;
            if (rc == AVERROR_EOF)
                return false;
            if (av_read_frame(fmt.p, pkt.p) < 0) {
                avcodec_send_packet(dec.p, nullptr);
                continue;
            }
            if (pkt.p->stream_index == stream)
                avcodec_send_packet(dec.p, pkt.p);
            av_packet_unref(pkt.p);
        }
    }

    // The picture as shown (turned as the display matrix says), scaled to
    // cover size, cut in the middle. A picture stored on its side is scaled
    // and cut lying, to the size turned the same way, then stood up.
    QImage convert(const AVFrame* f)
    {
        const bool sideways = turn == 90 || turn == 270;
        const QSize lying = sideways ? size.transposed() : size;
        const double scale = std::max(double(lying.width()) / f->width, double(lying.height()) / f->height);
        const int w = std::max(lying.width(), int(std::ceil(f->width * scale)));
        const int h = std::max(lying.height(), int(std::ceil(f->height * scale)));
        if (!sws.p || swsWidth != f->width || swsHeight != f->height || swsFormat != f->format) {
            sws_freeContext(sws.p);
            sws.p = sws_getContext(f->width, f->height, AVPixelFormat(f->format), w, h, AV_PIX_FMT_BGRA,
                                   SWS_BILINEAR, nullptr, nullptr, nullptr);
            swsWidth = f->width;
            swsHeight = f->height;
            swsFormat = f->format;
        }
        const QImage picture = scaleToImage(
            sws.p, f, QSize(w, h), QRect((w - lying.width()) / 2, (h - lying.height()) / 2, lying.width(), lying.height()));
        if (turn == 0 || picture.isNull())
            return picture;
        return picture.transformed(QTransform().rotate(turn));
    }
};

VideoFrameReader::VideoFrameReader() = default;
VideoFrameReader::~VideoFrameReader() = default;

bool VideoFrameReader::Open(const QString& path, QSize size, QString* why)
{
    d = std::make_unique<State>();
    d->size = size.isEmpty() ? QSize(768, 576) : size;
    if (!openMedia(path, d->fmt, why)) {
        d.reset();
        return false;
    }
    d->stream = findVideoStream(d->fmt.p);
    if (d->stream < 0) {
        if (why)
            *why = QStringLiteral("no video in %1").arg(path);
        d.reset();
        return false;
    }
    const AVStream* st = d->fmt.p->streams[d->stream];
    d->dec.p = avcodec_alloc_context3(avcodec_find_decoder(st->codecpar->codec_id));
    if (!d->dec.p || avcodec_parameters_to_context(d->dec.p, st->codecpar) < 0 ||
        avcodec_open2(d->dec.p, d->dec.p->codec, nullptr) < 0) {
        if (why)
            *why = QStringLiteral("cannot decode the video of %1").arg(path);
        d.reset();
        return false;
    }
    d->turn = clockwiseTurn(st);
    const AVRational r = st->avg_frame_rate.num > 0 ? st->avg_frame_rate : st->r_frame_rate;
    if (r.num > 0 && r.den > 0)
        d->rate = av_q2d(r);
    return true;
}

bool VideoFrameReader::IsOpen() const
{
    return d != nullptr;
}

double VideoFrameReader::FrameRate() const
{
    return d ? d->rate : 25;
}

QImage VideoFrameReader::PictureAt(double seconds)
{
    if (!d)
        return {};
    long long wanted = std::max(0LL, (long long)std::floor(seconds * d->rate + 1e-6));
    if (d->passPictures > 0)
        wanted %= d->passPictures;
    if (wanted < d->index && !d->rewind())
        return d->last;
    Frame frame;
    while (d->index < wanted || d->last.isNull()) {
        if (!d->decodeNext(frame.p)) {
            // The end: now the length of a pass is known, and the video loops.
            const long long pass = d->index + 1;
            if (pass <= 0 || !d->rewind())
                return d->last;
            d->passPictures = pass;
            wanted %= pass;
            continue;
        }
        ++d->index;
        if (d->index >= wanted || d->last.isNull())
            d->last = d->convert(frame.p);
        av_frame_unref(frame.p);
    }
    return d->last;
}
