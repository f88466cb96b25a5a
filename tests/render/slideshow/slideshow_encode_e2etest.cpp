// A three-photo album rendered through FIFOs into ffmpeg with its music, as
// the encode runs do: the DVD stream ffmpeg writes has the album's length by
// ffprobe, and frames from the middle of a hold and of a transition look
// right. With QFU_SAVE_SCREENSHOTS=<folder> the two frames are kept there.

#include "RendererFixtures.h"

#include "mediaplatform/audio/DSTLAudio.h"
#include "platform/process/Fifo.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

#include <cmath>

using namespace rtest;

namespace {

QString lavfiPhoto(const QString& dir, const QString& name, const QString& source)
{
    const QString path = dir + "/" + name;
    EXPECT_EQ(qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", source, "-vf",
                                          "noise=alls=8:allf=u", "-frames:v", "1", "-q:v", "3", path}),
              0);
    return path;
}

double probeDuration(const QString& path)
{
    QString out;
    qfutest::runTool("ffprobe", {"-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", path}, &out);
    return out.trimmed().toDouble();
}

// Frame n of the decoded stream (counted from its first picture).
QImage frameAt(const QString& video, int n, const QString& png)
{
    qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-i", video, "-vf", QStringLiteral("select=eq(n\\,%1)").arg(n),
                                "-frames:v", "1", png});
    return QImage(png);
}

double lumaSpread(const QImage& img)
{
    double sum = 0, sum2 = 0;
    int n = 0;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3, ++n) {
            const double l = qGray(img.pixel(x, y));
            sum += l;
            sum2 += l * l;
        }
    const double mean = sum / n;
    return std::sqrt(std::max(0.0, sum2 / n - mean * mean));
}

} // namespace

TEST(SlideshowEncode, ThreePhotoAlbumBecomesAPlayableDvdStream)
{
    ensureCatalogue();
    const QString dir = qfutest::freshDir("e2e");
    Album a;
    a.album->Set_nTwoDuration(-1, 2);
    a.addPhoto(lavfiPhoto(dir, "p0.jpg", "testsrc2=size=1500x1000:rate=1"), "Fade[Pellary]");
    a.addPhoto(lavfiPhoto(dir, "p1.jpg", "mandelbrot=size=1500x1000:rate=1"), "Fade[Pellary]");
    a.addPhoto(lavfiPhoto(dir, "p2.jpg", "gradients=size=1500x1000:rate=1:n=4:seed=3"), "Iris Open[Pellary]");
    _tagPhotoPanZoomSaveParam kenBurns;
    kenBurns.start = PanZoomPosition{0, 0, 112.5, 0};
    kenBurns.end = PanZoomPosition{0, 0, 160.7, 0};
    for (int i = 0; i < 3; ++i)
        a.album->GetDVDImage(i)->Set_nPanZoom(-2, &kenBurns);
    a.enableTitle(2, "Three Photos");
    a.enableCredits(2);
    // A 5-second tune that loops over the 13-second album.
    const QString tune = dir + "/tune.mp3";
    ASSERT_EQ(qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                                          "sine=frequency=523:sample_rate=44100:duration=5", "-ac", "2", tune}),
              0);
    _AUDIO_SOURCE clip;
    clip.strPathName = tune;
    clip.nLength = 5000;
    clip.nEnd = 5000;
    a.album->AddBackgroundMusic(clip);
    a.album->Set_dwTransDurationType(0);
    const int seconds = a.album->GetEncodeMusicLength();
    ASSERT_EQ(seconds, 13);

    const QString video = dir + "/video.fifo", pcm = dir + "/pcm.fifo", out = dir + "/album.mpg";
    ASSERT_TRUE(qfu::CreateFifo(video));
    ASSERT_TRUE(qfu::CreateFifo(pcm));
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start("ffmpeg", {"-v", "error", "-y", "-f", "s16le", "-ar", "48000", "-ac", "2", "-thread_queue_size", "64",
                            "-i", pcm, "-f", "yuv4mpegpipe", "-thread_queue_size", "64", "-i", video, "-map", "1:v",
                            "-map", "0:a", "-target", "pal-dvd", "-aspect", "4:3", "-c:a", "ac3", "-b:a", "192k", out});
    ASSERT_TRUE(ffmpeg.waitForStarted());

    // ffmpeg opens the sound first: it must be flowing before the pictures connect.
    qfu::ManualResetEvent cancel, audioDone, videoDone;
    qfu::UniqueFd pcmFd, videoFd;
    ASSERT_EQ(qfu::ConnectFifoWriter(pcm, pcmFd, &cancel, 20000), qfu::FifoConnect::Connected);
    CDSTLAudio decoder;
    _DSTLAUDIO_DECODE_IMAGEALBUM_PARAM ap;
    ap.pAlbum = a.album;
    ap.hCancelEvent = &cancel;
    ap.hDoneEvent = &audioDone;
    ap.hPipe = pcmFd.release();
    ap.nSampleRate = 48000;
    ap.nMusicLength = seconds;
    ASSERT_TRUE(decoder.StartDecode(ap));
    ASSERT_EQ(qfu::ConnectFifoWriter(video, videoFd, &cancel, 20000), qfu::FifoConnect::Connected);
    CSlideEncoder encoder(1);
    encoder.SetFrameFormat(720, 576, 1);
    encoder.SetPhotoSize(768, 576);
    encoder.SetStartDelay(0);
    SlideEncodeParams vp;
    vp.album = a.album;
    vp.cancelEvent = &cancel;
    vp.doneEvent = &videoDone;
    vp.output = videoFd.release();
    vp.mode = 0;
    vp.outputIsPipe = TRUE;
    ASSERT_TRUE(encoder.Start(vp));
    ASSERT_TRUE(videoDone.wait(120000));
    ASSERT_TRUE(audioDone.wait(120000));
    ASSERT_TRUE(ffmpeg.waitForFinished(120000));
    EXPECT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAll().toStdString();
    EXPECT_TRUE(encoder.WasCompleted());
    EXPECT_EQ(encoder.FramesWritten(), 13 * 25);
    qfu::RemoveFifo(video);
    qfu::RemoveFifo(pcm);

    EXPECT_NEAR(probeDuration(out), 13.0, 0.3);

    // Photo 1 holds from 6 s to 8 s; the iris into photo 2 runs from 8 s to 9 s.
    const QImage hold = frameAt(out, 7 * 25, dir + "/hold.png");
    const QImage transition = frameAt(out, 8 * 25 + 12, dir + "/transition.png");
    ASSERT_FALSE(hold.isNull());
    ASSERT_FALSE(transition.isNull());
    EXPECT_GT(lumaSpread(hold), 20.0);
    EXPECT_GT(lumaSpread(transition), 20.0);
    const QString keep = qEnvironmentVariable("QFU_SAVE_SCREENSHOTS");
    if (!keep.isEmpty()) {
        QDir().mkpath(keep);
        hold.save(keep + "/slideshow-hold.png");
        transition.save(keep + "/slideshow-transition.png");
    }
}
