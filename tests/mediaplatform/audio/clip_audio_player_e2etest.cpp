// The music trim dialog's player with the system's backend (Qt Multimedia
// over GStreamer): playback begins where the caller sought, also when the
// seek came before the first Play or after the file was played to its end.

#include "mediaplatform/audio/ClipAudioPlayer.h"

#include "ToneFile.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

void spin(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

struct SeekCase {
    const char* name;
    int loadMs;       // time given to the player between opening and seeking
    int thinkMs;      // time between seeking and Play
    bool playedToEnd; // the file was played to its end first
};

class ClipAudioPlayerSeek : public ::testing::TestWithParam<SeekCase> {};

TEST_P(ClipAudioPlayerSeek, PlaybackBeginsWhereItWasSought)
{
    const SeekCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = audiotest::tone(dir.path(), 880, 8, "wav");

    std::unique_ptr<IClipAudioPlayer> player = CreateClipAudioPlayer();
    ASSERT_TRUE(player->Open(path));
    bool ended = false;
    player->SetEndedCallback([&] { ended = true; });
    spin(c.loadMs);
    if (c.playedToEnd) {
        player->Seek(7700);
        ASSERT_TRUE(player->Play());
        QElapsedTimer t;
        t.start();
        while (!ended && t.elapsed() < 8000)
            spin(20);
        ASSERT_TRUE(ended) << "the file did not play to its end";
        player->Stop();
    }

    player->Seek(4000);
    EXPECT_EQ(player->PositionMs(), 4000);
    spin(c.thinkMs);
    ASSERT_TRUE(player->Play());
    // Wait until playback runs, then a little longer.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 1500)
        spin(20);
    const qint64 at = player->PositionMs();
    player->Stop();
    EXPECT_GE(at, 4000) << "playback began before the position sought";
    EXPECT_LT(at, 7000);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClipAudioPlayerSeek,
                         ::testing::Values(SeekCase{"SoughtWhileLoadingPlayedAtOnce", 0, 0, false},
                                           // the trim dialog: the bar is set at once, Play comes later
                                           SeekCase{"SoughtWhileLoadingPlayedLater", 0, 1500, false},
                                           SeekCase{"SoughtWhenLoaded", 600, 0, false},
                                           SeekCase{"SoughtAfterTheEnd", 600, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
