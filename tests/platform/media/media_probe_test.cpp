#include "platform/media/MediaProbe.h"

#include "MediaFixtures.h"

#include <QDir>
#include <QFile>

#include <malloc.h>
#include <vector>

#include <gtest/gtest.h>

using namespace mediatest;

TEST(MediaProbe, SongLengthsWithinOneAudioFrame)
{
    const QString dir = qfutest::freshDir();
    // One frame of each codec at 44.1 kHz: MP3 1152 samples, WMA 2048, PCM 1.
    // Ogg (Vorbis, Opus) marks its trims exactly: a 3 s song lasts 3 s, not
    // its last frame's padding less.
    struct Case {
        const char* name;
        qint64 tolMs;
    } cases[] = {{"s.mp3", 27}, {"s.wav", 1}, {"s.wma", 47}, {"stereo.mp3", 27}, {"s.ogg", 1}, {"s.opus", 1}};
    for (const Case& c : cases) {
        const QString path = QDir(dir).filePath(c.name);
        const bool stereo = QString(c.name).startsWith("stereo");
        QStringList args{"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100", "-t", "3"};
        if (stereo)
            args << "-ac" << "2" << "-b:a" << "192k";
        ffmpeg(args << path);
        const qint64 ms = GetMusicDurationMs(path);
        EXPECT_NEAR(double(ms), 3000.0, double(c.tolMs)) << c.name;
    }
}

TEST(MediaProbe, NonAudioHasNoLength)
{
    const QString dir = qfutest::freshDir();
    // A picture and a silent video are not music either.
    const QString clip = QDir(dir).filePath("silent.mp4");
    ffmpeg({"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25", "-t", "1", "-pix_fmt", "yuv420p", clip});
    const QString song = QDir(dir).filePath("song.mp3");
    ffmpeg({"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100", "-t", "1", song});
    const QString header = QDir(dir).filePath("header-only.wav");
    ffmpeg({"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100", "-t", "0", header});
    for (const QString& path : {writeText(dir, "notes.txt"), writeText(dir, "fake.mp3"), writeText(dir, "fake.wav"),
                                QDir(dir).filePath("missing.mp3"), saveImage(quadrants(32, 32), dir, "p.jpg"), clip,
                                header}) {
        EXPECT_EQ(GetMusicDurationMs(path), 0) << qPrintable(path);
        EXPECT_FALSE(MusicHasSound(path)) << qPrintable(path);
    }
    EXPECT_TRUE(MusicHasSound(song));
}

TEST(MediaProbe, VideoClipsAreProbed)
{
    const QString dir = qfutest::freshDir();
    struct Case {
        const char* name;
        QStringList codec;
    } cases[] = {
        {"clip.mpg", {"-c:v", "mpeg2video", "-c:a", "mp2"}},
        {"clip.mp4", {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac"}},
    };
    for (const Case& c : cases) {
        const QString path = QDir(dir).filePath(c.name);
        ffmpeg(QStringList{"-f", "lavfi", "-i", "testsrc=size=720x576:rate=25", "-f", "lavfi", "-i",
                           "sine=frequency=440:sample_rate=48000", "-t", "2", "-ac", "2"}
               + c.codec + QStringList{path});
        const VideoInfo v = ProbeVideo(path);
        ASSERT_TRUE(v.ok) << c.name << " " << v.error.toStdString();
        EXPECT_EQ(v.width, 720) << c.name;
        EXPECT_EQ(v.height, 576) << c.name;
        EXPECT_EQ(v.fpsNum, 25) << c.name;
        EXPECT_EQ(v.fpsDen, 1) << c.name;
        EXPECT_NEAR(double(v.durationMs), 2000.0, 40.0) << c.name;
        EXPECT_TRUE(v.hasAudio) << c.name;
        EXPECT_EQ(v.audioRate, 48000) << c.name;
        EXPECT_EQ(v.audioChannels, 2) << c.name;
        EXPECT_NEAR(v.aspect, 720.0 / 576.0, 0.01) << c.name;

        const QImage thumb = GrabVideoFrame(path, 500, QSize(160, 120));
        ASSERT_FALSE(thumb.isNull()) << c.name;
        EXPECT_EQ(thumb.size(), QSize(150, 120)) << c.name;
        // The test pattern's colour bars, not one flat colour.
        EXPECT_NE(thumb.pixel(30, 40), thumb.pixel(75, 40)) << c.name;
        // Another moment shows another picture (the pattern moves), and a time
        // past the end gives the last picture rather than nothing.
        EXPECT_NE(GrabVideoFrame(path, 1500, QSize(160, 120)), thumb) << c.name;
        EXPECT_FALSE(GrabVideoFrame(path, 60000, QSize(160, 120)).isNull()) << c.name;
        EXPECT_EQ(GrabVideoFrame(path, 0, QSize()).size(), QSize(720, 576)) << c.name;
    }
}

TEST(MediaProbe, WidescreenAspectAndNoAudio)
{
    const QString dir = qfutest::freshDir();
    const QString path = QDir(dir).filePath("wide.mpg");
    ffmpeg({"-f", "lavfi", "-i", "testsrc=size=720x576:rate=25", "-t", "1", "-c:v", "mpeg2video",
            "-aspect", "16:9", path});
    const VideoInfo v = ProbeVideo(path);
    ASSERT_TRUE(v.ok) << v.error.toStdString();
    EXPECT_FALSE(v.hasAudio);
    EXPECT_NEAR(v.aspect, 16.0 / 9.0, 0.01);
    // The thumbnail shows the display shape: 16:9 in a 4:3 box.
    EXPECT_EQ(GrabVideoFrame(path, 0, QSize(160, 120)).size(), QSize(160, 90));
}

// A phone filming upright stores its pictures on their side and a rotation in
// the stream's display matrix; players, and ffmpeg's command line that makes
// the discs and video files, turn the pictures upright. The probe gives the
// picture as shown (the timeline fits the clip into the frame by its aspect:
// taken as lying, a portrait clip came out squashed to 16:9) and the clip
// list's picture stands upright.
TEST(MediaProbe, RotatedClipsAreShownUpright)
{
    const QString dir = qfutest::freshDir();
    // Upright: 60 x 100, red above yellow (the quadrants' left half).
    const QString upright = saveImage(quadrants(60, 100), dir, "upright.png");
    struct Case {
        const char* rotateTag;  // the muxer's tag (it writes the display matrix from it)
        int clockwise;          // the turn a player gives the stored pictures
        const char* stored;     // how the pictures are stored for that turn to stand them upright
    } cases[] = {
        {"0", 0, "null"},
        {"90", 270, "transpose=clock"},
        {"180", 180, "hflip,vflip"},
        {"270", 90, "transpose=cclock"},
    };
    const QSize shown(60, 100);
    for (const Case& c : cases) {
        const QString stored = QDir(dir).filePath(QStringLiteral("stored-%1.mp4").arg(c.rotateTag));
        const QString path = QDir(dir).filePath(QStringLiteral("phone-%1.mp4").arg(c.rotateTag));
        ffmpeg({"-loop", "1", "-i", upright, "-t", "0.2", "-vf", c.stored, "-c:v", "libx264", "-preset",
                "ultrafast", "-pix_fmt", "yuv444p", stored});
        ffmpeg({"-i", stored, "-c", "copy", "-metadata:s:v:0", QStringLiteral("rotate=%1").arg(c.rotateTag), path});

        const VideoInfo v = ProbeVideo(path);
        ASSERT_TRUE(v.ok) << c.rotateTag << " " << v.error.toStdString();
        EXPECT_EQ(QSize(v.width, v.height), shown) << c.rotateTag;
        EXPECT_NEAR(v.aspect, 0.6, 0.01) << c.rotateTag;
        EXPECT_EQ(v.rotation, c.clockwise) << c.rotateTag;

        const QImage full = GrabVideoFrame(path, 0, QSize());
        ASSERT_EQ(full.size(), shown) << c.rotateTag;
        EXPECT_TRUE(near(at(full, 15, 20), Qt::red)) << c.rotateTag << " " << at(full, 15, 20).name().toStdString();
        EXPECT_TRUE(near(at(full, 15, 80), Qt::yellow)) << c.rotateTag;
        EXPECT_TRUE(near(at(full, 45, 20), Qt::green)) << c.rotateTag;
        // The list's tile: upright in its box.
        const QImage tile = GrabVideoFrame(path, 0, QSize(50, 50));
        EXPECT_EQ(tile.size(), QSize(30, 50)) << c.rotateTag;
        EXPECT_TRUE(near(at(tile, 7, 10), Qt::red)) << c.rotateTag;
    }
}

// libswscale writes whole blocks of pixels: a row whose width is not a
// multiple of its block runs past the row's end, and past the last row the
// picture's own buffer. A phone clip (1080 wide) grabbed at its size wrote 32
// bytes beyond its image and the program died opening a project that showed
// it. With large blocks kept on the heap, glibc notices such an overrun when
// the image is freed.
TEST(MediaProbe, GrabbingAPictureStaysInsideItsImage)
{
    const QString dir = qfutest::freshDir();
    struct Clip {
        const char* size;
        QSize box, expected;
    };
    const Clip clips[] = {
        {"1080x1920", QSize(), QSize(1080, 1920)},
        {"1080x1080", QSize(), QSize(1080, 1080)},
        {"360x640", QSize(), QSize(360, 640)},
        {"1000x1000", QSize(), QSize(1000, 1000)},
        {"1080x1920", QSize(1000, 1000), QSize(563, 1000)},
    };
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    for (const Clip& c : clips) {
        const QString path = QDir(dir).filePath(QStringLiteral("clip-%1.mp4").arg(c.size));
        if (!QFile::exists(path))
            ffmpeg({"-f", "lavfi", "-i", QStringLiteral("testsrc2=size=%1:rate=25").arg(c.size), "-frames:v", "2",
                    "-pix_fmt", "yuv420p", path});
        for (int i = 0; i < 3; ++i) {
            std::vector<QImage> kept;
            kept.push_back(GrabVideoFrame(path, 0, c.box));
            kept.push_back(QImage(64, 64, QImage::Format_RGB32));
            ASSERT_EQ(kept.front().size(), c.expected) << c.size;
        }
    }
    mallopt(M_MMAP_THRESHOLD, 128 << 10);
}

TEST(MediaProbe, NonVideoIsRefused)
{
    const QString dir = qfutest::freshDir();
    const VideoInfo text = ProbeVideo(writeText(dir, "movie.avi"));
    EXPECT_FALSE(text.ok);
    EXPECT_FALSE(text.error.isEmpty());
    EXPECT_TRUE(GrabVideoFrame(QDir(dir).filePath("movie.avi"), 0, QSize(64, 64)).isNull());

    const QString song = QDir(dir).filePath("song.mp3");
    ffmpeg({"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100", "-t", "1", song});
    const VideoInfo audioOnly = ProbeVideo(song);
    EXPECT_FALSE(audioOnly.ok);
    EXPECT_FALSE(audioOnly.error.isEmpty());

    EXPECT_FALSE(ProbeVideo(QDir(dir).filePath("missing.avi")).ok);
}
