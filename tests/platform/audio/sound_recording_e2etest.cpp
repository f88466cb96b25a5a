// Recording from a real sound server: the PulseAudio null sink's monitor as
// the input, through Qt Multimedia, into a WAV file that ffprobe reads. On a
// machine without a PulseAudio server the test is skipped.

#include "platform/audio/SoundRecording.h"
#include "platform/audio/SoundSource.h"
#include "support/TestEnv.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

TEST(SoundRecordingE2e, TheNullSinksMonitorRecordsIntoAWavFile)
{
    QString out;
    if (qfutest::runTool("pactl", {"info"}, &out, 10000) != 0)
        GTEST_SKIP() << "no PulseAudio server is available here";
    QString module;
    if (qfutest::runTool("pactl",
                         {"load-module", "module-null-sink", "sink_name=qfu_rec_test",
                          "sink_properties=device.description=QfuRecTest"},
                         &module, 10000)
        != 0)
        GTEST_SKIP() << "the null sink cannot be loaded: " << out.toStdString();
    struct Unload {
        QString id;
        ~Unload() { qfutest::runTool("pactl", {"unload-module", id.trimmed()}, nullptr, 10000); }
    } unload{module};

    CSoundRecording recording;
    QTest::qWait(500); // the new source reaches Qt's device list
    const QStringList inputs = recording.InputNames();
    int input = -1;
    for (int i = 0; i < inputs.size(); ++i)
        if (inputs[i].contains("QfuRecTest"))
            input = i;
    ASSERT_GE(input, 0) << inputs.join(", ").toStdString();
    const QString file = qfutest::freshDir("pulse") + "/monitor.wav";
    ASSERT_TRUE(recording.Start(file, input)) << recording.ErrorText().toStdString();
    QTest::qWait(2000);
    ASSERT_TRUE(recording.Stop()) << recording.ErrorText().toStdString();
    ASSERT_TRUE(QFileInfo::exists(file));
    qfutest::runTool("ffprobe", {"-v", "error", "-show_entries", "format=duration", "-of", "json", file}, &out);
    const double seconds =
        QJsonDocument::fromJson(out.toUtf8()).object()["format"].toObject()["duration"].toString().toDouble();
    EXPECT_NEAR(seconds, 2.0, 0.5);
}
