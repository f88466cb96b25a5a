#include "mediaplatform/encoding/Mpeg2FrameEncoder.h"

#include "mediaplatform/encoding/LibavEncoderCore.h"

#include <mutex>
#include <vector>

extern "C" {
#include <libavutil/opt.h>
#include <libavutil/rational.h>
}

namespace {

// The frame's planes stay the caller's: libavcodec is handed a reference that
// frees nothing. The encoder has read them when avcodec_send_frame returns
// (no B-frames, and with a rate buffer it reconstructs into pictures of its
// own), so the caller may reuse them at once.
void keepCallersPlanes(void*, uint8_t*) {}

} // namespace

CMpeg2FrameEncoder::CMpeg2FrameEncoder()
    : m_av(std::make_unique<CLibavEncoderCore>())
{
}

CMpeg2FrameEncoder::~CMpeg2FrameEncoder() = default;

bool CMpeg2FrameEncoder::fail(const QString& what, int code)
{
    m_error = CLibavEncoderCore::describe(what, code);
    return false;
}

bool CMpeg2FrameEncoder::makeContext(const dvdenc::DvdVideoFormat& f)
{
    const AVCodec* mpeg2 = avcodec_find_encoder(AV_CODEC_ID_MPEG2VIDEO);
    AVCodecContext* c = mpeg2 ? (m_av->codec = avcodec_alloc_context3(mpeg2)) : nullptr;
    if (!c)
        return fail(QStringLiteral("no MPEG-2 encoder"));
    m_width = f.width;
    m_height = f.height;
    c->width = f.width;
    c->height = f.height;
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->time_base = AVRational{f.fpsDen(), f.fpsNum()};
    c->framerate = AVRational{f.fpsNum(), f.fpsDen()};
    // The display aspect as ffmpeg's -aspect turns it into a pixel aspect.
    const double dar = f.aspectCode == 3 ? 16.0 / 9 : f.aspectCode == 2 ? 4.0 / 3 : double(f.width) / f.height;
    c->sample_aspect_ratio = av_d2q(dar * f.height / f.width, 255);
    // One thread: at standard definition the slice threads cost more than
    // they gain, and albums and pieces encode side by side.
    c->thread_count = 1;
    c->max_b_frames = 0;
    // Scene cuts must not add I-frames between the planned ones.
    av_opt_set_int(c->priv_data, "sc_threshold", 1000000000, 0);
    return true;
}

bool CMpeg2FrameEncoder::OpenStill(const dvdenc::DvdVideoFormat& f, int gopFrames, const QString& output,
                                   QString* error)
{
    auto failed = [&] {
        if (error)
            *error = m_error;
        return false;
    };
    if (!makeContext(f))
        return failed();
    AVCodecContext* c = m_av->codec;
    c->flags |= AV_CODEC_FLAG_QSCALE | AV_CODEC_FLAG_CLOSED_GOP;
    c->global_quality = 2 * FF_QP2LAMBDA;
    c->rc_max_rate = 9000000;
    c->rc_min_rate = 0;
    c->rc_buffer_size = 1835008;
    c->gop_size = gopFrames;
    m_interlaced = false;
    QString why;
    if (!m_av->open(c->codec, output, &why)) {
        m_error = why;
        return failed();
    }
    m_keyFrames = {0};
    m_nextKey = 0;
    m_frames = 0;
    return true;
}

bool CMpeg2FrameEncoder::Open(const dvdenc::DvdVideoFormat& f, const QList<int>& keyFrames, const QString& output,
                              QString* error)
{
    auto failed = [&](const QString& what, int code = 0) {
        fail(what, code);
        if (error)
            *error = m_error;
        return false;
    };
    if (!makeContext(f))
        return failed(m_error);
    AVCodecContext* c = m_av->codec;
    if (f.width == 480) {
        // Super Video CD: at most 2.6 Mbit/s for pictures and sound together.
        c->bit_rate = 2000000;
        c->rc_max_rate = 2300000;
    } else {
        c->bit_rate = f.quality ? 8000000 : 6000000;
        c->rc_max_rate = 9000000;
    }
    c->rc_min_rate = 0;
    c->rc_buffer_size = 1835008;
    if (f.quality) {
        c->mb_decision = FF_MB_DECISION_RD;
        c->me_cmp = FF_CMP_SATD;
        c->me_sub_cmp = FF_CMP_SATD;
    }
    c->gop_size = f.gopMax();
    m_interlaced = f.interlaced;
    m_topFieldFirst = f.topFieldFirst;
    if (f.interlaced) {
        c->flags |= AV_CODEC_FLAG_INTERLACED_DCT | AV_CODEC_FLAG_INTERLACED_ME;
        c->field_order = f.topFieldFirst ? AV_FIELD_TT : AV_FIELD_BB;
    }
    QString why;
    if (!m_av->open(c->codec, output, &why))
        return failed(why);
    m_keyFrames = keyFrames;
    m_nextKey = 0;
    m_frames = 0;
    return true;
}

bool CMpeg2FrameEncoder::Encode(const uint8_t* yuv420)
{
    if (!m_av->isOpen())
        return fail(QStringLiteral("the encoder is not open"));
    AVFrame* frame = m_av->frame;
    const int lumaSize = m_width * m_height;
    const int chromaSize = lumaSize / 4;
    frame->buf[0] = av_buffer_create(const_cast<uint8_t*>(yuv420), lumaSize + 2 * chromaSize, keepCallersPlanes,
                                     nullptr, AV_BUFFER_FLAG_READONLY);
    if (!frame->buf[0])
        return fail(QStringLiteral("out of memory"));
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = m_width;
    frame->height = m_height;
    frame->data[0] = const_cast<uint8_t*>(yuv420);
    frame->data[1] = frame->data[0] + lumaSize;
    frame->data[2] = frame->data[1] + chromaSize;
    frame->linesize[0] = m_width;
    frame->linesize[1] = frame->linesize[2] = m_width / 2;
    frame->pts = m_frames;
    // The planned GOP starts, as ffmpeg's -force_key_frames marks them.
    while (m_nextKey < m_keyFrames.size() && m_keyFrames[m_nextKey] < m_frames)
        ++m_nextKey;
    const bool key = m_nextKey < m_keyFrames.size() && m_keyFrames[m_nextKey] == m_frames;
    frame->pict_type = key ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
    if (m_interlaced) {
        frame->interlaced_frame = 1;
        frame->top_field_first = m_topFieldFirst ? 1 : 0;
    }
    const int r = avcodec_send_frame(m_av->codec, frame);
    av_frame_unref(frame);
    if (r < 0)
        return fail(QStringLiteral("the MPEG-2 encoder failed at frame %1").arg(m_frames), r);
    ++m_frames;
    return drain();
}

bool CMpeg2FrameEncoder::drain()
{
    return m_av->drain(&m_error);
}

bool CMpeg2FrameEncoder::Finish()
{
    if (!m_av->isOpen())
        return fail(QStringLiteral("the encoder is not open"));
    return m_av->finish(&m_error);
}

void WarmUpMpeg2Encoding(const dvdenc::DvdVideoFormat& format)
{
    static std::once_flag once;
    std::call_once(once, [&format] {
        CMpeg2FrameEncoder encoder;
        if (!encoder.Open(format, {0}, QStringLiteral("/dev/null"), nullptr))
            return; // the album's own encoders say why
        const std::vector<uint8_t> grey(size_t(format.width) * format.height * 3 / 2, 128);
        if (encoder.Encode(grey.data()))
            encoder.Finish();
    });
}
