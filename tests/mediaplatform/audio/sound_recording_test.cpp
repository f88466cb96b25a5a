// A recording without a window: the WAV writer's header and its temporary
// name, and a recording from a sine input measured by ffprobe.

#include "../../album/music/FakeSoundSource.h"

#include "mediaplatform/audio/SoundRecording.h"
#include "mediaplatform/audio/WavWriter.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

TEST(WavWriter, TheHeaderGetsItsSizesAndTheFileItsNameOnlyWhenClosed)
{
    const QString file = qfutest::freshDir("wav") + "/out.wav";
    CWavWriter w;
    ASSERT_TRUE(w.Open(file, 44100, 2));
    EXPECT_FALSE(QFileInfo::exists(file));
    const QByteArray samples(4 * 1000, '\x11');
    ASSERT_TRUE(w.Write(samples.constData(), samples.size()));
    ASSERT_TRUE(w.Close());
    EXPECT_FALSE(QFileInfo::exists(file + ".part"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray all = f.readAll();
    ASSERT_EQ(all.size(), 44 + 4000);
    EXPECT_EQ(qFromLittleEndian<quint32>(all.constData() + 4), 36u + 4000u);
    EXPECT_EQ(qFromLittleEndian<quint32>(all.constData() + 40), 4000u);
    EXPECT_EQ(qFromLittleEndian<quint32>(all.constData() + 24), 44100u);
    EXPECT_EQ(qFromLittleEndian<quint16>(all.constData() + 22), 2u);

    // Abandoned, it leaves nothing.
    const QString other = QFileInfo(file).path() + "/gone.wav";
    {
        CWavWriter dropped;
        ASSERT_TRUE(dropped.Open(other, 44100, 2));
        dropped.Write(samples.constData(), samples.size());
    }
    EXPECT_FALSE(QFileInfo::exists(other));
    EXPECT_FALSE(QFileInfo::exists(other + ".part"));
}

TEST(SoundRecording, ASineRecordedForOneSecondLastsOneSecond)
{
    FakeSoundState state;
    CSoundRecording recording(std::make_unique<FakeSoundSource>(state));
    const QString file = qfutest::freshDir("rec") + "/sine.wav";
    // The input delivers the time that passes, and on a busy machine the
    // wait may last longer than asked: the file must hold what was recorded,
    // between the times measured inside and around the recording.
    QElapsedTimer around;
    around.start();
    ASSERT_TRUE(recording.Start(file, 0));
    QElapsedTimer inside;
    inside.start();
    EXPECT_TRUE(recording.IsRecording());
    QTest::qWait(1000);
    const double shortest = inside.elapsed() / 1000.0;
    ASSERT_TRUE(recording.Stop());
    const double longest = around.elapsed() / 1000.0;
    QString out;
    qfutest::runTool("ffprobe", {"-v", "error", "-show_entries", "stream=sample_rate,channels,duration", "-of",
                                 "default=nw=1", file},
                     &out);
    EXPECT_TRUE(out.contains("sample_rate=44100")) << out.toStdString();
    EXPECT_TRUE(out.contains("channels=2"));
    const int at = out.indexOf("duration=");
    ASSERT_GE(at, 0);
    const double seconds = out.mid(at + 9).section('\n', 0, 0).toDouble();
    EXPECT_GE(seconds, shortest - 0.03) << shortest;
    EXPECT_LE(seconds, longest + 0.03) << longest;

    state.failStart = true;
    EXPECT_FALSE(recording.Start(file + "2.wav", 0));
    EXPECT_FALSE(recording.ErrorText().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(file + "2.wav"));
}
