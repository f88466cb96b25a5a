// Recording from a real sound server: a private PulseAudio's null source
// (Qt Multimedia lists no monitors of sinks as inputs, and a source made
// from the null sink's monitor delivers at no steady pace on a busy machine)
// through QMediaDevices and QAudioSource into a WAV file that ffprobe reads.
// Skipped where PulseAudio is not installed or its server does not start.

#include "PrivateSoundServer.h"

#include "mediaplatform/audio/SoundRecording.h"
#include "mediaplatform/audio/SoundSource.h"
#include "support/TestEnv.h"

#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

TEST(SoundRecordingE2e, ANullSourceRecordsIntoAWavOfTheTimeItRan)
{
    PrivateSoundServer server;
    if (!server.start())
        GTEST_SKIP() << "no PulseAudio server is available here";
    const QString dir = qfutest::freshDir("pulse");

    ASSERT_EQ(qfutest::runTool("pactl", {"load-module", "module-null-source", "source_name=qfu_mic"}), 0);
    CSoundRecording recording;
    // The server's sources reach Qt's device list a moment after it connects.
    QStringList inputs;
    int input = -1;
    // (What it found is looked at below.)
    (void)QTest::qWaitFor([&] {
        inputs = recording.InputNames();
        for (int i = 0; i < inputs.size(); ++i)
            if (inputs[i] == QLatin1String("Null Input"))
                input = i;
        return input >= 0;
    }, 5000);
    if (input < 0)
        GTEST_SKIP() << "Qt Multimedia does not list the null source: " << inputs.join(", ").toStdString();

    const QString file = dir + "/input.wav";
    ASSERT_TRUE(recording.Start(file, input)) << recording.ErrorText().toStdString();
    QTest::qWait(2000);
    ASSERT_TRUE(recording.Stop()) << recording.ErrorText().toStdString();
    ASSERT_TRUE(QFileInfo::exists(file));

    // A WAV file that ffprobe reads, about as long as the recording ran.
    QString out;
    qfutest::runTool("ffprobe", {"-v", "error", "-show_entries", "stream=codec_name,sample_rate,channels,duration",
                                 "-of", "default=nw=1", file},
                     &out);
    EXPECT_TRUE(out.contains("codec_name=pcm_s16le")) << out.toStdString();
    const int at = out.indexOf("duration=");
    ASSERT_GE(at, 0) << out.toStdString();
    EXPECT_NEAR(out.mid(at + 9).section('\n', 0, 0).toDouble(), 2.0, 0.5) << out.toStdString();
}
