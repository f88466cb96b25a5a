// The album music stream: exact length whatever the clips, trims and
// positions honoured (checked on tones of known pitch), loops, fades, clips
// that cannot be decoded, cancel and a reader that goes away.

#include "mediaplatform/audio/DSTLAudio.h"
#include "mediaplatform/audio/MusicMixer.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDProject.h"

#include "support/TestEnv.h"
#include "mediaplatform/audio/ToneFile.h"
#include "platform/sync/ManualResetEvent.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <fcntl.h>
#include <numbers>
#include <thread>
#include <unistd.h>

using namespace audio;

using audiotest::tone;

namespace {

std::vector<int16_t> mixToMemory(const MixPlan& plan, MixResult* result = nullptr)
{
    const QString path = qfutest::freshDir("pcm") + "/out.pcm";
    const int fd = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const MixResult r = mixToFd(plan, fd, nullptr);
    ::close(fd);
    if (result)
        *result = r;
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QByteArray data = f.readAll();
    std::vector<int16_t> s(size_t(data.size()) / 2);
    std::memcpy(s.data(), data.constData(), s.size() * 2);
    return s;
}

// Zero crossings per second of the left channel over [t0, t1) seconds: twice
// the pitch of a pure tone, 0 for silence.
double pitchAt(const std::vector<int16_t>& s, int rate, double t0, double t1)
{
    const size_t a = size_t(t0 * rate), b = size_t(t1 * rate);
    int crossings = 0, loud = 0;
    for (size_t i = a + 1; i < b && 2 * i < s.size(); ++i) {
        if ((s[2 * (i - 1)] < 0) != (s[2 * i] < 0))
            ++crossings;
        if (std::abs(s[2 * i]) > 1000)
            ++loud;
    }
    if (loud < int(b - a) / 4)
        return 0.0;
    return crossings / (t1 - t0) / 2.0;
}

double rms(const std::vector<int16_t>& s, int rate, double t0, double t1)
{
    double sum = 0;
    size_t n = 0;
    for (size_t i = size_t(t0 * rate); i < size_t(t1 * rate) && 2 * i < s.size(); ++i, ++n)
        sum += double(s[2 * i]) * s[2 * i];
    return n ? std::sqrt(sum / n) : 0.0;
}

} // namespace

TEST(MusicMixer, StreamHasExactlyTheAskedLengthWithLoopsAndOffsets)
{
    const QString dir = qfutest::freshDir("music");
    MixPlan plan;
    plan.clips = {{tone(dir, 440, 3), 0, 3000, 0}, {tone(dir, 880, 2), 500, 1500, 3000}};
    plan.lengthSeconds = 10;
    plan.fade = false;
    for (bool loop : {false, true}) {
        plan.loop = loop;
        const auto s = mixToMemory(plan);
        EXPECT_EQ(qint64(s.size()) * 2, 10LL * 48000 * 4);
        EXPECT_EQ(streamBytes(plan), 10LL * 48000 * 4);
        EXPECT_NEAR(pitchAt(s, 48000, 0.5, 2.5), 440, 5);
        EXPECT_NEAR(pitchAt(s, 48000, 3.1, 3.9), 880, 8);
        // After one pass (4 s) either silence or the arrangement again.
        if (loop) {
            EXPECT_NEAR(pitchAt(s, 48000, 4.5, 6.5), 440, 5);
            EXPECT_NEAR(pitchAt(s, 48000, 7.1, 7.9), 880, 8);
        } else {
            EXPECT_EQ(pitchAt(s, 48000, 4.5, 9.5), 0.0);
        }
    }
}

TEST(MusicMixer, TrimStartSkipsTheFilesBeginning)
{
    const QString dir = qfutest::freshDir("music");
    // 1 s of 300 Hz then 1 s of 1200 Hz in one file.
    const QString a = tone(dir, 300, 1, "wav"), b = tone(dir, 1200, 1, "wav");
    const QString joined = dir + "/joined.flac";
    ASSERT_EQ(qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-i", a, "-i", b, "-filter_complex",
                                          "[0:a][1:a]concat=n=2:v=0:a=1", joined}),
              0);
    MixPlan plan;
    plan.clips = {{joined, 1000, 2000, 0}};
    plan.lengthSeconds = 1;
    plan.fade = false;
    const auto s = mixToMemory(plan);
    ASSERT_EQ(s.size(), size_t(48000 * 2));
    EXPECT_NEAR(pitchAt(s, 48000, 0.05, 0.95), 1200, 10);
}

TEST(MusicMixer, FadesInAtTheStartAndOutAtTheEnd)
{
    const QString dir = qfutest::freshDir("music");
    MixPlan plan;
    plan.clips = {{tone(dir, 500, 6), 0, 6000, 0}};
    plan.lengthSeconds = 6;
    plan.fade = true;
    const auto s = mixToMemory(plan);
    const double middle = rms(s, 48000, 2.5, 3.5);
    EXPECT_LT(rms(s, 48000, 0.0, 0.1), middle * 0.2);
    EXPECT_LT(rms(s, 48000, 5.9, 6.0), middle * 0.1);
    EXPECT_NEAR(rms(s, 48000, 4.9, 5.1), middle * 0.5, middle * 0.1);

    // Music that ends before the show fades out where it ends rather than
    // stopping dead, and silence follows.
    plan.lengthSeconds = 10;
    const auto shortMusic = mixToMemory(plan);
    EXPECT_NEAR(rms(shortMusic, 48000, 2.5, 3.5), middle, middle * 0.05);
    EXPECT_NEAR(rms(shortMusic, 48000, 4.9, 5.1), middle * 0.5, middle * 0.1);
    EXPECT_LT(rms(shortMusic, 48000, 5.9, 6.0), middle * 0.1);
    EXPECT_EQ(rms(shortMusic, 48000, 6.1, 10.0), 0.0);
}

TEST(MusicMixer, UnreadableClipIsSkippedWithSilenceNotAHang)
{
    const QString dir = qfutest::freshDir("music");
    QFile junk(dir + "/junk.mp3");
    junk.open(QIODevice::WriteOnly);
    junk.write(QByteArray(5000, 'x'));
    junk.close();
    MixPlan plan;
    plan.clips = {{dir + "/junk.mp3", 0, 2000, 0}, {dir + "/missing.mp3", 0, 1000, 2000}, {tone(dir, 440, 1), 0, 1000, 3000}};
    plan.lengthSeconds = 4;
    plan.fade = false;
    MixResult r;
    const auto s = mixToMemory(plan, &r);
    EXPECT_EQ(r, MixResult::Done);
    EXPECT_EQ(s.size(), size_t(4 * 48000 * 2));
    EXPECT_EQ(pitchAt(s, 48000, 0, 2.9), 0.0);
    EXPECT_NEAR(pitchAt(s, 48000, 3.1, 3.9), 440, 5);
}

TEST(MusicMixer, NoMusicGivesSilenceOfTheFullLength)
{
    MixPlan plan;
    plan.lengthSeconds = 2;
    plan.sampleRate = 44100;
    const auto s = mixToMemory(plan);
    EXPECT_EQ(s.size(), size_t(2 * 44100 * 2));
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](int16_t v) { return v == 0; }));
}

TEST(MusicMixer, CancelAndAVanishedReaderEndTheStream)
{
    const QString dir = qfutest::freshDir("music");
    MixPlan plan;
    plan.clips = {{tone(dir, 440, 3), 0, 3000, 0}};
    plan.lengthSeconds = 60;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    qfu::ManualResetEvent cancel;
    // Nobody reads: the pipe fills, the mixer waits, the cancel releases it.
    std::thread t([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        cancel.set();
    });
    EXPECT_EQ(mixToFd(plan, fds[1], &cancel), MixResult::Cancelled);
    t.join();
    ::close(fds[0]);
    EXPECT_EQ(mixToFd(plan, fds[1], nullptr), MixResult::WriteFailed);
    ::close(fds[1]);
}

TEST(DSTLAudio, WithoutAnAlbumTheDoneEventIsSetAndThePipeClosed)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    qfu::ManualResetEvent done;
    CDSTLAudio decoder;
    _DSTLAUDIO_DECODE_IMAGEALBUM_PARAM p;
    p.hPipe = fds[1];
    p.hDoneEvent = &done;
    EXPECT_FALSE(decoder.StartDecode(p));
    EXPECT_TRUE(done.isSet());
    char c;
    EXPECT_EQ(::read(fds[0], &c, 1), 0); // end of data: the write end was closed
    ::close(fds[0]);
}

TEST(DSTLAudio, PlanTakesTheAlbumsClipsLoopAndFade)
{
    CDVDProject project;
    CDVDAlbumImage* album = project.AllocImageAlbum(nullptr);
    project.AddAlbum(album);
    _AUDIO_SOURCE a;
    a.strPathName = "/music/a.mp3";
    a.nLength = 60000;
    a.nStart = 1000;
    a.nEnd = 21000;
    a.nTimeInTrack = 0;
    album->AddBackgroundMusic(a);
    album->Set_dwTransDurationType(0);
    album->Set_bMusicFadeInOut(FALSE);
    MixPlan plan = CDSTLAudio::PlanForAlbum(*album, 30, 44100, 0);
    ASSERT_EQ(plan.clips.size(), 1);
    EXPECT_EQ(plan.clips[0].path, "/music/a.mp3");
    EXPECT_EQ(plan.clips[0].startMs, 1000);
    EXPECT_EQ(plan.clips[0].endMs, 21000);
    EXPECT_TRUE(plan.loop);
    EXPECT_FALSE(plan.fade);
    EXPECT_EQ(plan.channels, 2);
    EXPECT_EQ(plan.sampleRate, 44100);
    EXPECT_EQ(streamBytes(plan), 30LL * 44100 * 4);
    album->Set_dwTransDurationType(1);
    EXPECT_FALSE(CDSTLAudio::PlanForAlbum(*album, 30, 48000, 2).loop);
}
