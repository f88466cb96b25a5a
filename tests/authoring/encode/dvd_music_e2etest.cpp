// The DVD run plays the album's own background music: two generated tones
// of different loudness, one after the other, are the album stream's sound,
// as long as the show and each as loud as it was made.

#include "RunFixtures.h"

#include "../../album/music/WavFixture.h"
#include "authoring/encode/DvdEncodeRun.h"
#include "platform/log/Log.h"

#include <QApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace runtest;

namespace {

// The mean volume (dB) ffmpeg's volumedetect finds in [from, from + seconds).
double meanVolume(const QString& file, double from, double seconds)
{
    QString out;
    qfutest::runTool("ffmpeg", {"-hide_banner", "-nostats", "-ss", QString::number(from), "-t",
                                QString::number(seconds), "-i", file, "-vn", "-af", "volumedetect", "-f", "null", "-"},
                     &out);
    const QRegularExpressionMatch m = QRegularExpression("mean_volume: (-?[0-9.]+) dB").match(out);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

} // namespace

TEST(DvdMusic, TheStreamsSoundIsTheAlbumsTwoTonesInOrder)
{
    SmallProject p(3, 1); // three photos of 1 s with 1 s transitions: 6 s
    while (p.album->GetBackgroundMusicCount() > 0)
        p.album->RemoveBackgroundMusic(p.album->GetBackgroundMusic(0));
    p.album->Set_bMusicFadeInOut(FALSE);
    const QString loud = p.dir + "/loud.wav";
    const QString soft = p.dir + "/soft.wav";
    ASSERT_TRUE(wavfixture::writeTone(loud, 3000, 0.5));
    ASSERT_TRUE(wavfixture::writeTone(soft, 3000, 0.125));
    ASSERT_TRUE(p.album->AddBackgroundMusic(loud));
    ASSERT_TRUE(p.album->AddBackgroundMusic(soft));
    ASSERT_EQ(p.album->GetBackgroundMusic(1)->nTimeInTrack, 3000);

    Recorder r;
    ScriptedHandler handler;
    CDvdEncodeRun run(p.project, handler);
    ASSERT_TRUE(run.Start(CPostTarget(&r)));
    ASSERT_TRUE(pumpUntil([&] { return !run.IsRunning(); }));
    run.Wait();
    QCoreApplication::processEvents();
    ASSERT_EQ(run.GetOutcome(), CDvdEncodeRun::Outcome::Finished);

    const QString stream = p.album->Get_strEncodeFileAllName() + ".mpg";
    QString out;
    qfutest::runTool("ffprobe", {"-v", "error", "-select_streams", "a:0", "-show_entries", "stream=duration", "-of",
                                 "default=nw=1:nk=1", stream},
                     &out);
    const double total = out.trimmed().section('\n', 0, 0).toDouble();
    const double title = p.album->Get_nTitleDuration() + p.album->Get_nCreditDuration();
    EXPECT_NEAR(total, 6.0 + title, 0.25) << out.toStdString();
    // A sine of amplitude a has a mean square of a^2 / 2: -9 dB and -21 dB.
    const double first = meanVolume(stream, 0.5, 2.0);
    const double second = meanVolume(stream, 3.5, 2.0);
    EXPECT_NEAR(first, 20 * std::log10(0.5 / std::sqrt(2.0)), 2.0);
    EXPECT_NEAR(second, 20 * std::log10(0.125 / std::sqrt(2.0)), 2.0);
}
