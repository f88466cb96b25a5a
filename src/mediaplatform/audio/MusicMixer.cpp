#include "mediaplatform/audio/MusicMixer.h"
#include "platform/core/RegularFile.h"

#include "mediaplatform/drevik/BrokenPipe.h"
#include "platform/log/Log.h"
#include "platform/process/Fifo.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <fcntl.h>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace audio {

namespace {

// Short ramps at every cut of a clip, so a trim that lands mid-waveform does
// not click.
constexpr int kEdgeRampMs = 5;
// Samples per channel mixed and written at a time (a tenth of a second at 48 kHz).
constexpr int kBlockFrames = 4800;

// One clip's samples, decoded from its trim start on, at the stream's format.
class ClipReader {
public:
    ClipReader(const MusicClip& clip, int rate, int channels) : m_clip(clip), m_rate(rate), m_channels(channels)
    {
        m_ok = open();
        if (!m_ok)
            LogPrintf("Audio: cannot decode %s, the clip stays silent", qUtf8Printable(clip.path));
    }
    ~ClipReader()
    {
        swr_free(&m_swr);
        av_frame_free(&m_frame);
        av_packet_free(&m_packet);
        avcodec_free_context(&m_codec);
        avformat_close_input(&m_format);
    }
    ClipReader(const ClipReader&) = delete;
    ClipReader& operator=(const ClipReader&) = delete;

    // Reads up to frames samples per channel into out (interleaved s16);
    // returns how many; fewer only at the end of the decodable data.
    int read(int16_t* out, int frames)
    {
        int got = 0;
        while (got < frames) {
            if (m_pendingPos < m_pending.size()) {
                const size_t avail = (m_pending.size() - m_pendingPos) / size_t(m_channels);
                const size_t take = std::min(avail, size_t(frames - got));
                std::copy_n(m_pending.data() + m_pendingPos, take * size_t(m_channels), out + size_t(got) * m_channels);
                m_pendingPos += take * size_t(m_channels);
                got += int(take);
                continue;
            }
            if (!m_ok || m_finished || !decodeMore())
                break;
        }
        return got;
    }

private:
    bool open()
    {
        if (!qfu::IsRegularFile(m_clip.path))
            return false;
        const QByteArray path = m_clip.path.toUtf8();
        if (avformat_open_input(&m_format, path.constData(), nullptr, nullptr) < 0)
            return false;
        if (avformat_find_stream_info(m_format, nullptr) < 0)
            return false;
        const AVCodec* dec = nullptr;
        m_stream = av_find_best_stream(m_format, AVMEDIA_TYPE_AUDIO, -1, -1, &dec, 0);
        if (m_stream < 0 || !dec)
            return false;
        m_codec = avcodec_alloc_context3(dec);
        if (!m_codec || avcodec_parameters_to_context(m_codec, m_format->streams[m_stream]->codecpar) < 0)
            return false;
        if (avcodec_open2(m_codec, dec, nullptr) < 0)
            return false;
        m_frame = av_frame_alloc();
        m_packet = av_packet_alloc();
        if (!m_frame || !m_packet)
            return false;
        // Seek a little before the trim start; samples before it are dropped
        // by their time stamps.
        m_startSec = std::max(0, m_clip.startMs) / 1000.0;
        if (m_startSec > 0) {
            const int64_t ts = int64_t((m_startSec - 0.5) * AV_TIME_BASE);
            if (ts > 0)
                av_seek_frame(m_format, -1, ts, AVSEEK_FLAG_BACKWARD);
        }
        return true;
    }

    bool makeResampler(const AVFrame* f)
    {
        AVChannelLayout out;
        av_channel_layout_default(&out, m_channels);
        AVChannelLayout in;
        if (f->ch_layout.order != AV_CHANNEL_ORDER_UNSPEC && f->ch_layout.nb_channels > 0)
            av_channel_layout_copy(&in, &f->ch_layout);
        else
            av_channel_layout_default(&in, std::max(1, f->ch_layout.nb_channels));
        const int rc = swr_alloc_set_opts2(&m_swr, &out, AV_SAMPLE_FMT_S16, m_rate, &in,
                                           AVSampleFormat(f->format), f->sample_rate, 0, nullptr);
        av_channel_layout_uninit(&in);
        av_channel_layout_uninit(&out);
        return rc >= 0 && swr_init(m_swr) >= 0;
    }

    // Decodes the next frame into m_pending; false at the end.
    bool decodeMore()
    {
        for (;;) {
            const int r = avcodec_receive_frame(m_codec, m_frame);
            if (r == 0) {
                convert(m_frame);
                av_frame_unref(m_frame);
                if (m_pendingPos < m_pending.size())
                    return true;
                continue;
            }
            if (r == AVERROR_EOF) {
                flushResampler();
                m_finished = true;
                return m_pendingPos < m_pending.size();
            }
            if (r != AVERROR(EAGAIN))
                return finishWithError();
            if (m_draining) {
                flushResampler();
                m_finished = true;
                return m_pendingPos < m_pending.size();
            }
            const int rr = av_read_frame(m_format, m_packet);
            if (rr < 0) {
                avcodec_send_packet(m_codec, nullptr);
                m_draining = true;
                continue;
            }
            if (m_packet->stream_index == m_stream)
                avcodec_send_packet(m_codec, m_packet); // a damaged packet is skipped
            av_packet_unref(m_packet);
        }
    }

    bool finishWithError()
    {
        m_finished = true;
        return m_pendingPos < m_pending.size();
    }

    void convert(AVFrame* f)
    {
        if (!m_swr && !makeResampler(f)) {
            m_finished = true;
            return;
        }
        // Drop what lies before the trim start (the frame's own time stamp says where it is).
        int skipIn = 0;
        const AVStream* st = m_format->streams[m_stream];
        const int64_t pts = f->best_effort_timestamp;
        if (!m_reachedStart && pts != AV_NOPTS_VALUE && f->sample_rate > 0) {
            const double t0 = pts * av_q2d(st->time_base);
            const double t1 = t0 + double(f->nb_samples) / f->sample_rate;
            if (t1 <= m_startSec)
                return;
            if (t0 < m_startSec)
                skipIn = std::min(f->nb_samples, int(std::lround((m_startSec - t0) * f->sample_rate)));
        }
        m_reachedStart = true;
        const uint8_t* in[AV_NUM_DATA_POINTERS] = {};
        const int bytesPerSample = av_get_bytes_per_sample(AVSampleFormat(f->format));
        const bool planar = av_sample_fmt_is_planar(AVSampleFormat(f->format));
        const int chans = f->ch_layout.nb_channels;
        for (int i = 0; i < AV_NUM_DATA_POINTERS && f->extended_data[i]; ++i) {
            if (planar && i >= chans)
                break;
            in[i] = f->extended_data[i] + size_t(skipIn) * bytesPerSample * (planar ? 1 : chans);
            if (!planar)
                break;
        }
        const int inCount = f->nb_samples - skipIn;
        const int cap = swr_get_out_samples(m_swr, inCount) + 32;
        compactPending();
        const size_t base = m_pending.size();
        m_pending.resize(base + size_t(cap) * m_channels);
        uint8_t* out[1] = {reinterpret_cast<uint8_t*>(m_pending.data() + base)};
        const int n = swr_convert(m_swr, out, cap, in, inCount);
        m_pending.resize(base + size_t(std::max(0, n)) * m_channels);
    }

    void flushResampler()
    {
        if (!m_swr)
            return;
        compactPending();
        const size_t base = m_pending.size();
        const int cap = 4096;
        m_pending.resize(base + size_t(cap) * m_channels);
        uint8_t* out[1] = {reinterpret_cast<uint8_t*>(m_pending.data() + base)};
        const int n = swr_convert(m_swr, out, cap, nullptr, 0);
        m_pending.resize(base + size_t(std::max(0, n)) * m_channels);
    }

    void compactPending()
    {
        if (m_pendingPos > 0) {
            m_pending.erase(m_pending.begin(), m_pending.begin() + std::ptrdiff_t(m_pendingPos));
            m_pendingPos = 0;
        }
    }

    MusicClip m_clip;
    int m_rate;
    int m_channels;
    bool m_ok = false;
    bool m_finished = false;
    bool m_draining = false;
    bool m_reachedStart = false;
    double m_startSec = 0;
    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_codec = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    SwrContext* m_swr = nullptr;
    int m_stream = -1;
    std::vector<int16_t> m_pending;
    size_t m_pendingPos = 0;
};

// One appearance of a clip in the stream, in sample frames.
struct Placement {
    int clip = 0;
    long long begin = 0;   // first frame in the stream
    long long length = 0;  // frames
};

std::vector<Placement> schedule(const MixPlan& plan, long long total)
{
    std::vector<Placement> out;
    const double rate = plan.sampleRate;
    long long span = 0; // frames until the last clip ends: one pass of the arrangement
    std::vector<Placement> pass;
    for (int i = 0; i < plan.clips.size(); ++i) {
        const MusicClip& c = plan.clips[i];
        const long long len = std::llround(std::max(0, c.endMs - c.startMs) * rate / 1000.0);
        if (len <= 0)
            continue;
        const long long begin = std::llround(std::max(0, c.positionMs) * rate / 1000.0);
        pass.push_back({i, begin, len});
        span = std::max(span, begin + len);
    }
    if (pass.empty())
        return out;
    for (long long offset = 0; offset < total; offset += span) {
        for (Placement p : pass) {
            p.begin += offset;
            if (p.begin < total)
                out.push_back(p);
        }
        if (!plan.loop || span <= 0)
            break;
    }
    std::sort(out.begin(), out.end(), [](const Placement& a, const Placement& b) { return a.begin < b.begin; });
    return out;
}

// Gain (0..1) of a clip's own edges at frame k of a clip of len frames.
double edgeGain(long long k, long long len, long long ramp)
{
    if (ramp <= 0)
        return 1.0;
    double g = 1.0;
    if (k < ramp)
        g = std::min(g, double(k) / ramp);
    if (len - 1 - k < ramp)
        g = std::min(g, double(len - 1 - k) / ramp);
    return std::max(0.0, g);
}

} // namespace

long long streamBytes(const MixPlan& plan)
{
    return (long long)std::max(0, plan.lengthSeconds) * plan.sampleRate * std::max(1, plan.channels) * 2;
}

MixResult mixToFd(const MixPlan& plan, int fd, qfu::ManualResetEvent* cancel)
{
    // Writes wait on a full pipe through poll(), so that a cancel can end the
    // wait; that needs a non-blocking descriptor (no effect on plain files).
    if (const int flags = fcntl(fd, F_GETFL); flags >= 0 && !(flags & O_NONBLOCK))
        fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    drevik::IgnoreBrokenPipeSignal();
    const int ch = std::max(1, plan.channels);
    qfu::IoResult last = qfu::IoResult::Done;
    long long written = 0;
    const MixResult r = mixTo(
        plan,
        [&](const int16_t* samples, int frames) {
            last = qfu::WriteAll(fd, samples, qint64(frames) * ch * 2, cancel);
            if (last != qfu::IoResult::Done)
                return false;
            written += qint64(frames) * ch * 2;
            return true;
        },
        cancel);
    if (r == MixResult::WriteFailed && last == qfu::IoResult::Cancelled)
        return MixResult::Cancelled;
    if (r == MixResult::WriteFailed)
        LogError("Audio: writing the PCM stream failed after %lld bytes", written);
    return r;
}

MixResult mixTo(const MixPlan& plan, const PcmWriter& write, qfu::ManualResetEvent* cancel)
{
    const int ch = std::max(1, plan.channels);
    const long long total = (long long)std::max(0, plan.lengthSeconds) * plan.sampleRate;
    const std::vector<Placement> placements = schedule(plan, total);
    const long long ramp = (long long)plan.sampleRate * kEdgeRampMs / 1000;
    const long long fadeIn = plan.fade ? (long long)plan.sampleRate * plan.fadeInMs / 1000 : 0;
    // Music that ends before the show fades out where it ends, not at the
    // show's end over silence.
    long long musicEnd = 0;
    for (const Placement& p : placements)
        musicEnd = std::max(musicEnd, std::min(total, p.begin + p.length));
    const long long fadeOut = plan.fade ? std::min(musicEnd, (long long)plan.sampleRate * plan.fadeOutMs / 1000) : 0;

    // Readers of the placements under way, by placement index.
    std::vector<std::unique_ptr<ClipReader>> readers(placements.size());
    std::vector<long long> consumed(placements.size(), 0);
    size_t firstOpen = 0;
    std::vector<int32_t> acc(size_t(kBlockFrames) * ch);
    std::vector<int16_t> clipBuf(size_t(kBlockFrames) * ch);
    std::vector<int16_t> out(size_t(kBlockFrames) * ch);

    for (long long pos = 0; pos < total; pos += kBlockFrames) {
        if (cancel && cancel->isSet())
            return MixResult::Cancelled;
        const int n = int(std::min<long long>(kBlockFrames, total - pos));
        std::fill(acc.begin(), acc.begin() + size_t(n) * ch, 0);
        for (size_t i = firstOpen; i < placements.size(); ++i) {
            const Placement& p = placements[i];
            if (p.begin >= pos + n)
                break;
            if (p.begin + p.length <= pos) {
                readers[i].reset();
                if (i == firstOpen)
                    ++firstOpen;
                continue;
            }
            if (!readers[i])
                readers[i] = std::make_unique<ClipReader>(plan.clips[p.clip], plan.sampleRate, ch);
            const long long from = std::max(pos, p.begin);
            const long long to = std::min(pos + n, p.begin + p.length);
            const int want = int(to - from);
            const int got = readers[i]->read(clipBuf.data(), want);
            for (int k = 0; k < got; ++k) {
                const long long inClip = consumed[i] + k;
                const double g = edgeGain(inClip, p.length, ramp);
                int32_t* a = acc.data() + size_t(from - pos + k) * ch;
                const int16_t* s = clipBuf.data() + size_t(k) * ch;
                for (int c = 0; c < ch; ++c)
                    a[c] += int32_t(std::lround(s[c] * g));
            }
            // A clip that ends early (shorter file) leaves the rest silent.
            consumed[i] += want;
            if (p.begin + p.length <= pos + n)
                readers[i].reset();
        }
        for (int k = 0; k < n; ++k) {
            const long long f = pos + k;
            double g = 1.0;
            if (f < fadeIn)
                g = double(f) / fadeIn;
            if (f < musicEnd && musicEnd - f <= fadeOut)
                g = std::min(g, double(musicEnd - 1 - f) / fadeOut);
            for (int c = 0; c < ch; ++c) {
                const double v = acc[size_t(k) * ch + c] * g;
                out[size_t(k) * ch + c] = int16_t(std::clamp(std::lround(v), -32768L, 32767L));
            }
        }
        if (!write(out.data(), n))
            return cancel && cancel->isSet() ? MixResult::Cancelled : MixResult::WriteFailed;
    }
    return MixResult::Done;
}

MixResult mixSegments(const QList<PreviewSegment>& segments, long long fromMs, long long toMs, int sampleRate,
                      int channels, const PcmWriter& write, qfu::ManualResetEvent* cancel)
{
    const int ch = std::max(1, channels);
    const double perMs = sampleRate / 1000.0;
    const long long first = std::llround(std::max(0LL, fromMs) * perMs);
    const long long last = std::llround(std::max(0LL, toMs) * perMs);
    const long long ramp = (long long)sampleRate * kEdgeRampMs / 1000;
    struct Live {
        long long begin = 0;  // frame of the show where the segment starts
        long long length = 0; // frames
        long long fade = 0;   // frames
        long long skipped = 0; // frames before the preview's start
        std::unique_ptr<ClipReader> reader;
        bool done = false;
    };
    std::vector<Live> live(size_t(segments.size()));
    for (int i = 0; i < segments.size(); ++i) {
        const PreviewSegment& s = segments[i];
        Live& l = live[size_t(i)];
        l.begin = std::llround(s.showStartMs * perMs);
        l.length = std::llround((s.showStopMs - s.showStartMs) * perMs);
        l.fade = std::llround(s.fadeMs * perMs);
        l.skipped = std::max(0LL, first - l.begin);
        l.done = l.length <= 0 || l.begin + l.length <= first;
    }
    std::vector<int32_t> acc(size_t(kBlockFrames) * ch);
    std::vector<int16_t> clipBuf(size_t(kBlockFrames) * ch);
    std::vector<int16_t> out(size_t(kBlockFrames) * ch);
    for (long long pos = first; pos < last; pos += kBlockFrames) {
        if (cancel && cancel->isSet())
            return MixResult::Cancelled;
        const int n = int(std::min<long long>(kBlockFrames, last - pos));
        std::fill(acc.begin(), acc.begin() + size_t(n) * ch, 0);
        for (int i = 0; i < segments.size(); ++i) {
            Live& l = live[size_t(i)];
            if (l.done || l.begin >= pos + n)
                continue;
            if (!l.reader) {
                const PreviewSegment& s = segments[i];
                MusicClip clip;
                clip.path = s.path;
                clip.startMs = int(s.mediaStartMs + std::llround(l.skipped / perMs));
                clip.endMs = int(s.mediaStopMs);
                l.reader = std::make_unique<ClipReader>(clip, sampleRate, ch);
            }
            const long long from = std::max(pos, l.begin + l.skipped);
            const long long to = std::min(pos + n, l.begin + l.length);
            const int want = int(std::max(0LL, to - from));
            const int got = l.reader->read(clipBuf.data(), want);
            for (int k = 0; k < got; ++k) {
                const long long inSeg = from - l.begin + k;
                double g = edgeGain(inSeg, l.length, ramp);
                if (l.fade > 0) {
                    g = std::min(g, double(inSeg) / double(l.fade));
                    g = std::min(g, double(l.length - inSeg) / double(l.fade));
                }
                g = std::clamp(g, 0.0, 1.0);
                int32_t* a = acc.data() + size_t(from - pos + k) * ch;
                const int16_t* smp = clipBuf.data() + size_t(k) * ch;
                for (int c = 0; c < ch; ++c)
                    a[c] += int32_t(std::lround(smp[c] * g));
            }
            if (l.begin + l.length <= pos + n) {
                l.reader.reset();
                l.done = true;
            }
        }
        for (size_t k = 0; k < size_t(n) * ch; ++k)
            out[k] = int16_t(std::clamp<int32_t>(acc[k], -32768, 32767));
        if (!write(out.data(), n))
            return MixResult::Cancelled;
    }
    return MixResult::Done;
}

} // namespace audio
