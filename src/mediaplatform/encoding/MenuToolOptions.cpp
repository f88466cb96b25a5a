#include "mediaplatform/encoding/MenuToolOptions.h"

#include "mediaplatform/encoding/DvdToolOptions.h"

namespace dvdenc {

namespace {

// The MPEG-2 settings of menu video: DVD rates and buffer, GOPs of the
// longest length the format allows, no B-frames, closed GOPs, no extra
// I-frames at scene cuts.
QStringList menuVideoSettings(const DvdVideoFormat& f, int gop)
{
    QStringList a;
    a << "-c:v" << "mpeg2video" << "-pix_fmt" << "yuv420p";
    a << "-r" << f.rateText() << "-s" << QStringLiteral("%1x%2").arg(f.width).arg(f.height);
    a << "-aspect" << f.aspectText();
    a << "-maxrate" << "9000k" << "-minrate" << "0" << "-bufsize" << "1835008";
    a << "-g" << QString::number(gop) << "-bf" << "0" << "-flags" << "+cgop";
    a << "-sc_threshold" << "1000000000";
    return a;
}

} // namespace

CFFMpegOpts MenuMusicEncodeOptions(const QStringList& files, const QList<qint64>& lengthsMs, qint64 samples,
                                   const QString& ac3Output)
{
    CFFMpegOpts o;
    o.AddAll(FfmpegCommonOptions());
    const double seconds = double(samples) / 48000.0;
    // Repeat the list until it covers the page (each repetition an input of
    // its own, so the concatenation needs no looping filter).
    QStringList inputs;
    qint64 listMs = 0;
    for (qint64 ms : lengthsMs)
        listMs += qMax<qint64>(0, ms);
    if (!files.isEmpty()) {
        const qint64 wantedMs = qint64(seconds * 1000) + 1;
        const int rounds = listMs > 0 ? int(qMin<qint64>(64, (wantedMs + listMs - 1) / listMs)) : 1;
        for (int r = 0; r < qMax(1, rounds); ++r)
            inputs << files;
    }
    QString graph;
    if (inputs.isEmpty()) {
        o.Add(0, "-f", "lavfi");
        o.Add(0, "-i", "anullsrc=r=48000:cl=stereo");
        graph = QStringLiteral("[0:a]");
    } else {
        for (const QString& f : inputs)
            o.Add(0, "-i", f);
        for (int i = 0; i < inputs.size(); ++i)
            graph += QStringLiteral("[%1:a]aresample=48000,aformat=sample_fmts=fltp:channel_layouts=stereo[a%1];")
                         .arg(i);
        for (int i = 0; i < inputs.size(); ++i)
            graph += QStringLiteral("[a%1]").arg(i);
        graph += QStringLiteral("concat=n=%1:v=0:a=1").arg(inputs.size());
    }
    const double fadeStart = qMax(0.0, seconds - 1.0);
    graph += QStringLiteral(",apad=whole_len=%1,atrim=end_sample=%1,afade=t=out:st=%2:d=%3[music]")
                 .arg(samples)
                 .arg(fadeStart, 0, 'f', 3)
                 .arg(qMin(1.0, seconds), 0, 'f', 3);
    if (inputs.isEmpty())
        graph.replace(QStringLiteral("[0:a],"), QStringLiteral("[0:a]"));
    o.Add(0, "-filter_complex", graph);
    o.Add(0, "-map", "[music]");
    o.Add(0, "-ac", "2");
    o.Add(0, "-ar", "48000");
    o.AddAll(AudioEncoderSettings(true));
    o.Add(0, "-f", "ac3");
    o.SetSourceFile(ac3Output);
    return o;
}

CFFMpegOpts MenuMotionEncodeOptions(const DvdVideoFormat& format, const QString& video, int renderWidth,
                                    int renderHeight, const QString& overlay, const QString& ac3, int frames,
                                    const QString& output)
{
    CFFMpegOpts o;
    o.AddAll(FfmpegCommonOptions());
    o.Add(0, "-stream_loop", "-1");
    o.Add(0, "-i", video);
    o.Add(0, "-loop", "1");
    o.Add(0, "-framerate", format.rateText());
    o.Add(0, "-i", overlay);
    o.Add(0, "-i", ac3);
    const QString graph =
        QStringLiteral("[0:v]fps=%1,scale=%2:%3:force_original_aspect_ratio=increase,crop=%2:%3,"
                       "scale=%4:%5,setsar=1[bg];[1:v]scale=%4:%5,setsar=1[ov];"
                       "[bg][ov]overlay=format=auto,setsar=%6,format=yuv420p[v]")
            .arg(format.rateText())
            .arg(renderWidth)
            .arg(renderHeight)
            .arg(format.width)
            .arg(format.height)
            .arg(format.sampleAspectText());
    o.Add(0, "-filter_complex", graph);
    o.Add(0, "-map", "[v]");
    o.Add(0, "-map", "2:a:0");
    o.Add(0, "-frames:v", QString::number(frames));
    o.AddAll(menuVideoSettings(format, format.gopMax()));
    o.Add(0, "-b:v", "6000k");
    o.Add(0, "-c:a", "copy");
    o.AddAll(FfmpegProgressOptions());
    o.Add(0, "-f", "dvd");
    o.Add(0, "-muxrate", "10080000");
    o.Add(0, "-packetsize", "2048");
    o.SetSourceFile(output);
    return o;
}

} // namespace dvdenc
