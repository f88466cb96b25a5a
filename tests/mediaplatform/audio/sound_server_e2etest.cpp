// The previews' music on a real sound server: a private PulseAudio with a
// null sink, the timeline's music preview and the album preview's output
// playing a tone through Qt Multimedia, and the sink's monitor recorded with
// parec to hear it. Skipped where PulseAudio is not installed.

#include "mediaplatform/audio/MusicPreviewPlayer.h"
#include "mediaplatform/audio/PcmOutput.h"
#include "mediaplatform/audio/PreviewSchedule.h"

#include "PrivateSoundServer.h"
#include "support/TestEnv.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

using namespace audio;

namespace {

constexpr int kRate = 44100;

// Records what the null sink plays, as 16-bit stereo at 44.1 kHz.
class MonitorRecording {
public:
    void start()
    {
        m_rec.start(QStringLiteral("parec"), {"-d", "qfu_null.monitor", "--raw", "--format=s16le",
                                              QStringLiteral("--rate=%1").arg(kRate), "--channels=2", "--latency-msec=20"});
        ASSERT_TRUE(m_rec.waitForStarted(5000));
        // The idle null sink's monitor gives silence all the time: its first
        // bytes say the recording runs, so nothing played is missed.
        ASSERT_TRUE(m_rec.waitForReadyRead(10000)) << "parec delivered nothing";
    }
    std::vector<int16_t> stop()
    {
        m_rec.terminate();
        m_rec.waitForFinished(3000);
        const QByteArray raw = m_rec.readAllStandardOutput();
        std::vector<int16_t> pcm(size_t(raw.size()) / 2);
        std::memcpy(pcm.data(), raw.constData(), pcm.size() * 2);
        return pcm;
    }

private:
    QProcess m_rec;
};

// The loudest 100 ms of a recording, as RMS.
double loudest(const std::vector<int16_t>& pcm)
{
    const size_t window = kRate / 10 * 2;
    double best = 0;
    for (size_t at = 0; at + window <= pcm.size(); at += window) {
        double sum = 0;
        for (size_t i = at; i < at + window; ++i)
            sum += double(pcm[i]) * pcm[i];
        best = std::max(best, std::sqrt(sum / double(window)));
    }
    return best;
}

QString tone(const QString& dir, double seconds)
{
    const QString path = dir + QStringLiteral("/tone.wav");
    EXPECT_EQ(qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                                          QStringLiteral("sine=frequency=440:sample_rate=44100:duration=%1").arg(seconds),
                                          "-ac", "2", path}),
              0);
    return path;
}

void pumpFor(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
}

} // namespace

// The timeline's preview first, then, after the sound server restarted, the
// album preview's output: the program reconnects by itself, as its
// connection to the server belongs to the thread that started the preview,
// not to the preview's worker, which has ended.
TEST(SoundServer, ThePreviewsMusicIsHeardOnTheDefaultOutput)
{
    auto server = std::make_unique<PrivateSoundServer>();
    if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty())
        GTEST_SKIP() << "PulseAudio is not installed";
    ASSERT_TRUE(server->start()) << qPrintable(server->log());

    // The timeline's music preview through its default sink.
    const QString dir = qfutest::freshDir("sound-server");
    PreviewInput in;
    in.clips = {{tone(dir, 2), 0, 2000, 0}};
    in.showMs = 2000;
    in.loop = false;
    in.fade = false;
    MonitorRecording timeline;
    timeline.start();
    CMusicPreviewPlayer player;
    ASSERT_TRUE(player.Start(BuildPreviewSchedule(in), 0, 2000, CPostTarget()));
    QElapsedTimer t;
    t.start();
    while (player.IsPlaying() && t.elapsed() < 10000)
        pumpFor(20);
    EXPECT_FALSE(player.IsPlaying());
    player.Stop();
    const std::vector<int16_t> heard = timeline.stop();
    ASSERT_GT(heard.size(), size_t(kRate)); // at least half a second recorded
    EXPECT_GT(loudest(heard), 1000.0) << "the tone reached the sound server";

    // The server restarts; the album preview's output, written to directly,
    // opens once the program has reconnected (it tries every 3 s).
    server = std::make_unique<PrivateSoundServer>();
    ASSERT_TRUE(server->start()) << qPrintable(server->log());
    std::unique_ptr<PcmOutput> out;
    t.restart();
    while (t.elapsed() < 15000) {
        pumpFor(100);
        if (QMediaDevices::defaultAudioOutput().isNull())
            continue; // no output yet: makeDeviceOutput would play silently
        out = makeDeviceOutput();
        if (out->open(kRate, 2))
            break;
        out.reset();
    }
    ASSERT_TRUE(out) << "the output did not open after the sound server restarted";
    MonitorRecording album;
    album.start();
    std::vector<int16_t> sine(size_t(kRate) * 2);
    for (int i = 0; i < kRate; ++i)
        sine[2 * i] = sine[2 * i + 1] = int16_t(12000 * std::sin(2 * M_PI * 440 * i / kRate));
    qint64 written = 0;
    const qint64 bytes = qint64(sine.size() * 2);
    t.restart();
    while (written < bytes && t.elapsed() < 5000) {
        written += out->write(reinterpret_cast<const char*>(sine.data()) + written, bytes - written);
        pumpFor(10);
    }
    pumpFor(600);
    const qint64 taken = out->bytesTaken();
    out.reset();
    const std::vector<int16_t> albumHeard = album.stop();
    EXPECT_GT(loudest(albumHeard), 1000.0) << "the album preview's sound reached the sound server: " << taken << " bytes taken, " << albumHeard.size() << " samples heard";
}
