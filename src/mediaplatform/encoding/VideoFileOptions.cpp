#include "mediaplatform/encoding/VideoFileOptions.h"

#include "datamodel/AVOutputProfile.h"
#include "mediaplatform/encoding/DvdToolOptions.h"

#include <cmath>

namespace videoenc {

namespace {

// A frame rate as ffmpeg reads it exactly: the NTSC-family rates as their
// fractions (23.976 is 24000/1001, not 23976/1000), others as given.
QString rateText(double fps)
{
    for (int base : {24, 30, 60})
        if (std::fabs(fps - base * 1000.0 / 1001.0) < 0.005)
            return QStringLiteral("%1/1001").arg(base * 1000);
    return QString::asprintf("%.3f", fps);
}

// Bit rates are given in kbit/s; ffmpeg takes "<n>k".
QString kbit(const QString& value)
{
    return value.trimmed() + QLatin1Char('k');
}

} // namespace

QString AudioEncoderName(const QString& codec)
{
    if (codec.compare(QLatin1String("mp3"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("libmp3lame");
    if (codec.compare(QLatin1String("aac"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("aac");
    return codec;
}

bool IsBlurayStream(const CAVOutputProfile& profile)
{
    return profile.Get_strOutputFormat() == QLatin1String("mpegts");
}

namespace {

void addCommonOptions(CFFMpegOpts& o)
{
    o.Add(0, "-nostdin");
    o.Add(0, "-hide_banner");
    o.Add(0, "-v", "error");
    o.Add(0, "-y");
}

// Everything after the inputs and their mapping: the profile's encoding of
// the output, and the container.
void addOutputOptions(CFFMpegOpts& o, const CAVOutputProfile& profile, const QString& title, qint64 exactSamples,
                      const QString& output)
{
    const bool bluray = IsBlurayStream(profile);
    const double fps = profile.Get_dblVideoFrameRate();
    const QString size = QStringLiteral("%1x%2").arg(profile.Get_nVideoWidth()).arg(profile.Get_nVideoHeight());
    const QString videoCodec = profile.Get_strVideoCodenc();
    // The title is an option of the output: it follows the inputs.
    o.Add(1, "-metadata", QStringLiteral("title=") + title);
    o.Add(1, "-r", rateText(fps));
    o.Add(1, "-b:v", kbit(profile.Get_strVideoBitRate()));
    o.Add(1, "-s", size);
    o.Add(1, "-aspect", QStringLiteral("%1:%2").arg(profile.Get_nVideoWidth()).arg(profile.Get_nVideoHeight()));
    o.Add(1, "-vcodec", videoCodec);
    o.Add(1, "-pix_fmt", "yuv420p");
    if (bluray && videoCodec == QLatin1String("libx264")) {
        // What a Blu-ray player accepts: level 4.1, an I picture every
        // second (the chapters and the EP map need them), the buffer and
        // peak rate limits, slices and access unit delimiters.
        const int keyint = std::max(1, int(std::lround(fps)));
        o.Add(1, "-profile:v", "high");
        o.Add(1, "-level:v", "4.1");
        o.Add(1, "-bluray-compat", "1");
        o.Add(1, "-x264-params",
              QStringLiteral("vbv-maxrate=40000:vbv-bufsize=30000:keyint=%1:min-keyint=1:nal-hrd=vbr:aud=1:"
                             "b-pyramid=strict:slices=4:colorprim=bt709:transfer=bt709:colormatrix=bt709")
                  .arg(keyint));
    }
    o.Add(1, "-ac", QString::number(profile.Get_nAudioChannel()));
    o.Add(1, "-ar", profile.Get_strAudioSampleRate());
    o.Add(1, "-b:a", kbit(profile.Get_strAudioBitRate()));
    o.Add(1, "-acodec", AudioEncoderName(profile.Get_strAudioCodenc()));
    if (exactSamples > 0)
        o.Add(1, "-af", QStringLiteral("apad=whole_len=%1,atrim=end_sample=%1").arg(exactSamples));
    o.AddAll(dvdenc::FfmpegProgressOptions());
    // Every packet goes to the file as it is muxed: the size the progress
    // reports (what the file holds) grows with the album. Left to itself the
    // MP4 muxer wrote in 256 KB pieces, and a short album stood at 0 KB
    // until its end.
    o.Add(1, "-flush_packets", "1");
    o.Add(1, "-f", profile.Get_strOutputFormat());
    if (bluray) {
        o.Add(1, "-mpegts_m2ts_mode", "1");
        o.Add(1, "-mpegts_pmt_start_pid", "0x100");
        o.Add(1, "-streamid", "0:0x1011");
        o.Add(1, "-streamid", "1:0x1100");
    } else if (profile.Get_strOutputFormat() == QLatin1String("mp4")) {
        // The index at the front, so a file shared on the web plays while
        // it loads.
        o.Add(1, "-movflags", "+faststart");
    }
    o.SetSourceFile(output);
}

} // namespace

CFFMpegOpts AlbumVideoFileOptions(const CAVOutputProfile& profile, const AlbumInputs& in, const QString& output)
{
    CFFMpegOpts o;
    addCommonOptions(o);
    // The sound comes first: ffmpeg opens its inputs in order.
    o.Add(1, "-f", "s16le");
    o.Add(1, "-ac", QString::number(in.pcmChannels));
    o.Add(1, "-ar", in.pcmRate);
    o.Add(1, "-thread_queue_size", "1024");
    o.Add(1, "-i", in.pcm);
    o.Add(1, "-f", "yuv4mpegpipe");
    o.Add(1, "-thread_queue_size", "16");
    o.Add(1, "-i", in.frames);
    o.Add(1, "-map", "1:v:0");
    o.Add(1, "-map", "0:a:0");
    // The pictures come at the project's rate (30 a second for NTSC): the fps
    // filter makes the profile's rate of exactly their length. ffmpeg's -r
    // alone made 402 pictures of 16 s at 30 a second for 25 (16.08 s).
    o.Add(1, "-vf", QStringLiteral("fps=") + rateText(profile.Get_dblVideoFrameRate()));
    addOutputOptions(o, profile, in.title, in.exactSamples, output);
    return o;
}

CFFMpegOpts TimelineVideoFileOptions(const CAVOutputProfile& profile, const QStringList& timelineArguments,
                                     const QString& title, const QString& output)
{
    CFFMpegOpts o;
    addCommonOptions(o);
    o.AddAll(timelineArguments);
    o.Add(1, "-map", "[v]");
    o.Add(1, "-map", "[a]");
    // The timeline's sound is already exactly as long as its pictures.
    addOutputOptions(o, profile, title, 0, output);
    return o;
}

} // namespace videoenc
