#include "mediaplatform/encoding/DvdToolOptions.h"

#include "platform/core/Utf8Cut.h"

namespace dvdenc {

QStringList FfmpegCommonOptions()
{
    return {QStringLiteral("-nostdin"), QStringLiteral("-hide_banner"), QStringLiteral("-v"),
            QStringLiteral("error"), QStringLiteral("-y")};
}

QStringList FfmpegProgressOptions()
{
    return {QStringLiteral("-progress"), QStringLiteral("pipe:1"), QStringLiteral("-stats_period"),
            QStringLiteral("0.25"), QStringLiteral("-nostats")};
}

QStringList Mpeg2EncoderSettings(const DvdVideoFormat& f, const QList<int>& keyFrames)
{
    QStringList a;
    // One thread: at standard definition the slice threads of ffmpeg's
    // MPEG-2 encoder cost more than they gain; runs encode albums side by side.
    a << "-threads" << "1" << "-c:v" << "mpeg2video" << "-pix_fmt" << "yuv420p";
    a << "-r" << f.rateText() << "-s" << QStringLiteral("%1x%2").arg(f.width).arg(f.height);
    a << "-aspect" << f.aspectText();
    if (f.width == 480) {
        // Super Video CD: at most 2.6 Mbit/s for pictures and sound together
        // (224 kbit/s of MPEG audio), the players' 224 KiB video buffer.
        a << "-b:v" << "2000k" << "-maxrate" << "2300k" << "-minrate" << "0" << "-bufsize" << "1835008";
        if (f.quality)
            a << "-mbd" << "rd" << "-cmp" << "2" << "-subcmp" << "2";
    } else {
        if (f.quality)
            a << "-b:v" << "8000k" << "-mbd" << "rd" << "-cmp" << "2" << "-subcmp" << "2";
        else
            a << "-b:v" << "6000k";
        a << "-maxrate" << "9000k" << "-minrate" << "0" << "-bufsize" << "1835008";
    }
    a << "-g" << QString::number(f.gopMax()) << "-bf" << "0";
    // Scene cuts must not add I-frames between the planned ones: an I-frame
    // closer than 0.4 s to the GOP before it would start no VOBU.
    a << "-sc_threshold" << "1000000000";
    if (!keyFrames.isEmpty())
        a << "-force_key_frames" << KeyFrameList(keyFrames, f.fpsNum(), f.fpsDen());
    if (f.interlaced)
        a << "-flags" << "+ildct+ilme" << "-top" << (f.topFieldFirst ? "1" : "0");
    return a;
}

QStringList AudioEncoderSettings(bool ac3)
{
    if (ac3)
        return {QStringLiteral("-c:a"), QStringLiteral("ac3"), QStringLiteral("-b:a"), QStringLiteral("192k")};
    return {QStringLiteral("-c:a"), QStringLiteral("mp2"), QStringLiteral("-b:a"), QStringLiteral("224k")};
}

CFFMpegOpts Mpeg2EncodeOptions(const DvdVideoFormat& format, const QString& yuv4mpegInput,
                               const QString& m2vOutput, const QList<int>& keyFrames)
{
    CFFMpegOpts o;
    o.AddAll(FfmpegCommonOptions());
    o.Add(0, "-f", "yuv4mpegpipe");
    o.Add(0, "-i", yuv4mpegInput);
    o.Add(0, "-an");
    o.AddAll(Mpeg2EncoderSettings(format, keyFrames));
    o.AddAll(FfmpegProgressOptions());
    o.Add(0, "-f", "mpeg2video");
    o.SetSourceFile(m2vOutput);
    return o;
}

CFFMpegOpts AudioEncodeOptions(int sampleRate, int channels, const QString& pcmInput, const QString& output,
                               bool ac3, qint64 exactSamples)
{
    CFFMpegOpts o;
    o.AddAll(FfmpegCommonOptions());
    o.Add(0, "-f", "s16le");
    o.Add(0, "-ar", QString::number(sampleRate));
    o.Add(0, "-ac", QString::number(channels));
    o.Add(0, "-i", pcmInput);
    if (exactSamples > 0)
        o.Add(0, "-af", QStringLiteral("apad=whole_len=%1,atrim=end_sample=%1").arg(exactSamples));
    o.AddAll(AudioEncoderSettings(ac3));
    o.Add(0, "-f", ac3 ? "ac3" : "mp2");
    o.SetSourceFile(output);
    return o;
}

QString EscapeTeeName(const QString& path)
{
    QString out;
    for (QChar c : path) {
        if (QStringLiteral("\\|[]'").contains(c))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

CFFMpegOpts AlbumStreamEncodeOptions(const DvdVideoFormat& format, const AlbumStreamFiles& files, int sampleRate,
                                     int channels, qint64 samples, bool ac3, int discFormat,
                                     const QList<int>& keyFrames)
{
    CFFMpegOpts o;
    o.AddAll(FfmpegCommonOptions());
    // Two inputs: ffmpeg reads each on a thread of its own, so reading the
    // frames does not hold up the encoder. The frames come first: ffmpeg
    // opens and probes its inputs in order.
    o.Add(0, "-f", "yuv4mpegpipe");
    o.Add(0, "-thread_queue_size", "16");
    o.Add(0, "-i", files.frames);
    o.Add(0, "-f", "s16le");
    o.Add(0, "-ar", QString::number(sampleRate));
    o.Add(0, "-ac", QString::number(channels));
    o.Add(0, "-thread_queue_size", "16");
    o.Add(0, "-i", files.pcm);
    o.Add(0, "-map", "0:v:0");
    o.Add(0, "-map", "1:a:0");
    o.AddAll(Mpeg2EncoderSettings(format, keyFrames));
    if (samples > 0)
        o.Add(0, "-af", QStringLiteral("apad=whole_len=%1,atrim=end_sample=%1").arg(samples));
    o.AddAll(AudioEncoderSettings(ac3));
    o.AddAll(FfmpegProgressOptions());
    const QString program = discFormat == 1   ? QStringLiteral("f=vcd:muxrate=1411200:packetsize=2324")
                            : discFormat == 2 ? QStringLiteral("f=svcd:packetsize=2324")
                                              : QStringLiteral("f=dvd:muxrate=10080000:packetsize=2048");
    o.Add(0, "-f", "tee");
    o.SetSourceFile(QStringLiteral("[%1]%2|[f=mpeg2video:select=v]%3|[f=%4:select=a]%5")
                        .arg(program, EscapeTeeName(files.programOutput), EscapeTeeName(files.videoOutput),
                             ac3 ? QStringLiteral("ac3") : QStringLiteral("mp2"), EscapeTeeName(files.audioOutput)));
    return o;
}

CFFMpegOpts FfmpegMuxOptions(const QString& video, const QString& audio, const QString& output, int discFormat,
                             bool videoFromPipe)
{
    CFFMpegOpts o;
    o.AddAll(FfmpegCommonOptions());
    // A raw elementary stream carries no time stamps; the DVD muxer places
    // its navigation packs by them, so they are made up from the frame rate.
    o.Add(0, "-fflags", "+genpts");
    if (videoFromPipe) {
        // With two inputs ffmpeg polls each input's packet queue and sleeps
        // 10 ms whenever one is empty: with the default queue of 8 small
        // packets a pipe ran ten times slower than a file. A queue of 256
        // packets of 64 KiB reads it as fast as a file (deeper queues only
        // hold more memory).
        o.Add(0, "-f", "mpegvideo");
        o.Add(0, "-thread_queue_size", "256");
        o.Add(0, "-raw_packet_size", "65536");
    }
    o.Add(0, "-i", video);
    o.Add(0, "-i", audio);
    o.Add(0, "-map", "0:v:0");
    o.Add(0, "-map", "1:a:0");
    o.Add(0, "-c", "copy");
    o.AddAll(FfmpegProgressOptions());
    if (discFormat == 1) {
        o.Add(0, "-f", "vcd");
        o.Add(0, "-muxrate", "1411200");
        o.Add(0, "-packetsize", "2324");
    } else if (discFormat == 2) {
        o.Add(0, "-f", "svcd");
        o.Add(0, "-packetsize", "2324");
    } else {
        o.Add(0, "-f", "dvd");
        o.Add(0, "-muxrate", "10080000");
        o.Add(0, "-packetsize", "2048");
    }
    o.SetSourceFile(output);
    return o;
}

CCmdOpts MplexOptions(const QString& video, const QString& audio, const QString& output, int discFormat)
{
    CCmdOpts o(QStringLiteral("mplex"));
    o.Add(0, "-v", "1");
    o.Add(0, "-f", discFormat == 1 ? "1" : discFormat == 2 ? "4" : "8");
    o.Add(0, "-o", output);
    o.Add(0, video);
    o.Add(0, audio);
    return o;
}

CCmdOpts SpumuxOptions(const QString& controlFile, int stream)
{
    CCmdOpts o(QStringLiteral("spumux"));
    o.Add(0, "-m", "dvd");
    if (stream > 0)
        o.Add(0, "-s", QString::number(stream));
    o.Add(0, controlFile);
    return o;
}

CCmdOpts DvdauthorOptions(const QString& dvdFolder, const QString& authoringFile)
{
    CCmdOpts o(QStringLiteral("dvdauthor"));
    o.Add(0, "-o", dvdFolder);
    o.Add(0, "-x", authoringFile);
    return o;
}

CMkisoOpts MkisoOptions(const IsoImageOptions& options, bool printSize)
{
    CMkisoOpts o;
    if (printSize)
        o.Add(0, "-print-size");
    else
        o.Add(0, "-quiet");
    o.Add(0, "-dvd-video");
    // Names and labels are handed over in UTF-8; left to the locale, a
    // machine without the user's locale installed stores "Müller" as "MÃ¼ller".
    o.Add(0, "-input-charset", QStringLiteral("utf-8"));
    if (options.joliet)
        o.Add(0, "-J");
    // genisoimage refuses a volume text longer than its field, counted in
    // UTF-8 bytes, and the image is made after the whole encode: a text from
    // an older project goes in cut to fit instead.
    if (!options.volumeLabel.isEmpty()) {
        o.Add(0, "-V", qfu::CutToUtf8Bytes(options.volumeLabel, 32));
        o.Add(0, "-preparer", qfu::CutToUtf8Bytes(options.volumeLabel, 128));
    }
    if (!options.publisher.isEmpty())
        o.Add(0, "-publisher", qfu::CutToUtf8Bytes(options.publisher, 128));
    if (!options.graftList.isEmpty()) {
        o.Add(0, "-graft-points");
        o.Add(0, "-path-list", options.graftList);
    }
    o.SetSourceFile(QStringLiteral("."));
    return o;
}

QString EscapeGraftPath(const QString& path)
{
    QString out;
    out.reserve(path.size() + 8);
    for (QChar c : path) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('='))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

void AddFrameReaderTuning(QProcessEnvironment& env)
{
    if (!env.contains(QStringLiteral("GLIBC_TUNABLES")))
        env.insert(QStringLiteral("GLIBC_TUNABLES"),
                   QStringLiteral("glibc.malloc.mmap_threshold=268435456:glibc.malloc.trim_threshold=536870912"));
}

QString VideoFormatName(bool pal)
{
    return pal ? QStringLiteral("PAL") : QStringLiteral("NTSC");
}

} // namespace dvdenc
