// The encoders inside the program, read back by ffprobe: the MPEG-2 stream
// has every frame, its I-frames exactly on the key frames given and the
// DVD's picture shape; the sound stream is as long as asked (padded or cut)
// whatever the PCM given, within one encoder frame.

#include "mediaplatform/encoding/Mpeg2FrameEncoder.h"
#include "mediaplatform/encoding/SoundFrameEncoder.h"
#include "support/TestEnv.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

QStringList probeLines(const QStringList& args)
{
    QString out;
    qfutest::runTool("ffprobe", QStringList{"-v", "error"} + args, &out);
    // Without the empty fields of sections not asked for.
    QStringList lines;
    for (QString line : out.split('\n', Qt::SkipEmptyParts)) {
        line = line.trimmed();
        while (line.endsWith(','))
            line.chop(1);
        lines << line;
    }
    return lines;
}

// A frame whose picture moves with i, so the encoder has work to do.
std::vector<uint8_t> movingFrame(int w, int h, int i)
{
    std::vector<uint8_t> f(size_t(w) * h * 3 / 2, 128);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            f[size_t(y) * w + x] = uint8_t(16 + (x + y + 4 * i) % 200);
    return f;
}

} // namespace

TEST(FrameEncoders, Mpeg2StreamHasEveryFrameWithItsKeyFramesWhereAsked)
{
    const struct {
        const char* name;
        bool pal, quality;
        int width, aspectCode;
        const char* size;
        const char* sar;
    } cases[] = {
        {"PAL DVD 4:3, quality", true, true, 720, 2, "720,576", "16:15"},
        {"NTSC DVD 16:9, fast", false, false, 720, 3, "720,480", "32:27"},
        {"PAL SVCD 4:3", true, false, 480, 2, "480,576", "8:5"},
    };
    const QString dir = qfutest::freshDir("frame-encoders");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dvdenc::DvdVideoFormat f;
        f.pal = c.pal;
        f.width = c.width;
        f.height = c.pal ? 576 : 480;
        f.aspectCode = c.aspectCode;
        f.quality = c.quality;
        const QList<int> keys{0, 12, 27, 40};
        const QString file = dir + "/piece.m2v";
        CMpeg2FrameEncoder encoder;
        QString error;
        ASSERT_TRUE(encoder.Open(f, keys, file, &error)) << error.toStdString();
        for (int i = 0; i < 50; ++i) {
            const std::vector<uint8_t> frame = movingFrame(f.width, f.height, i);
            ASSERT_TRUE(encoder.Encode(frame.data())) << encoder.LastError().toStdString();
        }
        ASSERT_TRUE(encoder.Finish()) << encoder.LastError().toStdString();
        EXPECT_EQ(encoder.FramesEncoded(), 50);

        QList<int> iFrames;
        const QStringList types =
            probeLines({"-select_streams", "v:0", "-show_entries", "frame=pict_type", "-of", "csv=p=0", file});
        for (int i = 0; i < types.size(); ++i)
            if (types[i].trimmed() == "I")
                iFrames << i;
        EXPECT_EQ(types.size(), 50);
        EXPECT_EQ(iFrames, keys);
        const QStringList stream = probeLines({"-show_entries", "stream=codec_name,width,height,sample_aspect_ratio",
                                               "-of", "csv=p=0", file});
        ASSERT_EQ(stream.size(), 1);
        EXPECT_EQ(stream[0].trimmed(), QStringLiteral("mpeg2video,%1,%2").arg(c.size, c.sar));
    }
}

TEST(FrameEncoders, SoundLastsExactlyAsLongAsAskedPaddedOrCut)
{
    const struct {
        const char* name;
        bool ac3;
        int rate;
        int givenSamples;
        qint64 exact;
    } cases[] = {
        {"AC-3, short PCM padded", true, 48000, 24000, 96000},
        {"AC-3, long PCM cut", true, 48000, 150000, 72000},
        {"Layer II, padded", false, 44100, 10000, 44100},
    };
    const QString dir = qfutest::freshDir("sound-encoder");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir + (c.ac3 ? "/sound.ac3" : "/sound.mp2");
        CSoundFrameEncoder encoder;
        QString error;
        ASSERT_TRUE(encoder.Open(c.rate, 2, c.ac3, c.exact, file, &error)) << error.toStdString();
        // A 440 Hz tone in blocks of odd sizes, as a mixer hands them over.
        std::vector<int16_t> block;
        for (int done = 0; done < c.givenSamples;) {
            const int n = std::min(1000 + done % 777, c.givenSamples - done);
            block.resize(size_t(n) * 2);
            for (int k = 0; k < n; ++k)
                block[size_t(k) * 2] = block[size_t(k) * 2 + 1] =
                    int16_t(8000 * std::sin(2 * M_PI * 440 * (done + k) / c.rate));
            ASSERT_TRUE(encoder.Write(block.data(), n)) << encoder.LastError().toStdString();
            done += n;
        }
        ASSERT_TRUE(encoder.Finish()) << encoder.LastError().toStdString();

        const QString pcm = dir + "/decoded.pcm";
        ASSERT_EQ(qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-i", file, "-f", "s16le", "-ac", "1", pcm}), 0);
        const qint64 decoded = QFile(pcm).size() / 2;
        const int frameSize = c.ac3 ? 1536 : 1152;
        EXPECT_GE(decoded, c.exact);
        EXPECT_LT(decoded, c.exact + frameSize);
        const QStringList stream =
            probeLines({"-show_entries", "stream=codec_name,sample_rate,channels,bit_rate", "-of", "csv=p=0", file});
        ASSERT_EQ(stream.size(), 1);
        EXPECT_EQ(stream[0].trimmed(), c.ac3 ? QStringLiteral("ac3,48000,2,192000") : QStringLiteral("mp2,44100,2,224000"));
    }
}
