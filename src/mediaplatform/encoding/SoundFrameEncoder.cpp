#include "mediaplatform/encoding/SoundFrameEncoder.h"

#include "mediaplatform/encoding/LibavEncoderCore.h"

#include <algorithm>

extern "C" {
#include <libavutil/channel_layout.h>
}

CSoundFrameEncoder::CSoundFrameEncoder()
    : m_av(std::make_unique<CLibavEncoderCore>())
{
}

CSoundFrameEncoder::~CSoundFrameEncoder() = default;

bool CSoundFrameEncoder::fail(const QString& what, int code)
{
    m_error = CLibavEncoderCore::describe(what, code);
    return false;
}

bool CSoundFrameEncoder::Open(int sampleRate, int channels, bool ac3, qint64 exactSamples, const QString& output,
                              QString* error)
{
    auto failed = [&](const QString& what, int code = 0) {
        fail(what, code);
        if (error)
            *error = m_error;
        return false;
    };
    const AVCodec* codec = avcodec_find_encoder(ac3 ? AV_CODEC_ID_AC3 : AV_CODEC_ID_MP2);
    if (!codec)
        return failed(QStringLiteral("no %1 encoder").arg(ac3 ? "AC-3" : "MPEG audio"));
    AVCodecContext* c = m_av->codec = avcodec_alloc_context3(codec);
    if (!c)
        return failed(QStringLiteral("out of memory"));
    m_channels = std::max(1, channels);
    // The float AC-3 encoder, as ffmpeg picks for "-c:a ac3"; Layer II
    // takes the samples as they are.
    m_planarFloat = ac3;
    c->sample_fmt = ac3 ? AV_SAMPLE_FMT_FLTP : AV_SAMPLE_FMT_S16;
    c->sample_rate = sampleRate;
    av_channel_layout_default(&c->ch_layout, m_channels);
    c->bit_rate = ac3 ? 192000 : 224000;
    c->time_base = AVRational{1, sampleRate};
    c->thread_count = 1;
    QString why;
    if (!m_av->open(codec, output, &why))
        return failed(why);
    m_exact = exactSamples;
    m_taken = m_pts = 0;
    m_filled = 0;
    return true;
}

bool CSoundFrameEncoder::Write(const int16_t* samples, int frames)
{
    if (!m_av->isOpen())
        return fail(QStringLiteral("the sound encoder is not open"));
    if (m_exact > 0)
        frames = int(std::min<qint64>(frames, m_exact - m_taken));
    if (frames <= 0)
        return true;
    m_taken += frames;
    return encodeBlock(samples, frames);
}

bool CSoundFrameEncoder::encodeBlock(const int16_t* samples, int frames)
{
    AVCodecContext* c = m_av->codec;
    AVFrame* f = m_av->frame;
    while (frames > 0) {
        if (m_filled == 0) {
            av_frame_unref(f);
            f->format = c->sample_fmt;
            f->nb_samples = c->frame_size;
            f->sample_rate = c->sample_rate;
            if (av_channel_layout_copy(&f->ch_layout, &c->ch_layout) < 0 || av_frame_get_buffer(f, 0) < 0)
                return fail(QStringLiteral("out of memory"));
        }
        const int n = std::min(frames, c->frame_size - m_filled);
        if (m_planarFloat) {
            for (int ch = 0; ch < m_channels; ++ch) {
                float* to = reinterpret_cast<float*>(f->data[ch]) + m_filled;
                const int16_t* from = samples ? samples + ch : nullptr;
                for (int k = 0; k < n; ++k)
                    to[k] = from ? from[size_t(k) * m_channels] * (1.0f / 32768.0f) : 0.0f;
            }
        } else {
            int16_t* to = reinterpret_cast<int16_t*>(f->data[0]) + size_t(m_filled) * m_channels;
            if (samples)
                std::copy(samples, samples + size_t(n) * m_channels, to);
            else
                std::fill(to, to + size_t(n) * m_channels, int16_t(0));
        }
        m_filled += n;
        frames -= n;
        if (samples)
            samples += size_t(n) * m_channels;
        if (m_filled == c->frame_size && !sendFrame(false))
            return false;
    }
    return true;
}

bool CSoundFrameEncoder::sendFrame(bool last)
{
    AVFrame* f = m_av->frame;
    // The last frame may be short: libavcodec pads it with silence.
    if (last)
        f->nb_samples = m_filled;
    f->pts = m_pts;
    m_pts += m_filled;
    m_filled = 0;
    const int r = avcodec_send_frame(m_av->codec, f);
    av_frame_unref(f);
    if (r < 0)
        return fail(QStringLiteral("the sound encoder failed"), r);
    return drain();
}

bool CSoundFrameEncoder::drain()
{
    return m_av->drain(&m_error);
}

bool CSoundFrameEncoder::Finish()
{
    if (!m_av->isOpen())
        return fail(QStringLiteral("the sound encoder is not open"));
    // Silence up to the exact length.
    if (m_exact > m_taken) {
        const qint64 missing = m_exact - m_taken;
        m_taken = m_exact;
        for (qint64 done = 0; done < missing;) {
            const int n = int(std::min<qint64>(missing - done, 1 << 16));
            if (!encodeBlock(nullptr, n))
                return false;
            done += n;
        }
    }
    if (m_filled > 0 && !sendFrame(true))
        return false;
    return m_av->finish(&m_error);
}
