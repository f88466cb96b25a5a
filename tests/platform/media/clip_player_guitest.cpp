// The clip player of the menu view's video preview on a machine without a
// sound output: the clip's picture plays to its end, sound and all in the
// file, and the end is told.

#include "platform/media/ClipPlayer.h"
#include "platform/media/SoundOutput.h"
#include "support/PhoneClip.h"
#include "support/TestEnv.h"
#include "support/WaitUntil.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// The machine's answer to "is there a sound output?" for one test.
struct SoundOutputIs {
    std::function<bool()> old;
    explicit SoundOutputIs(bool there) : old(SetSoundOutputCheck([there] { return there; })) {}
    ~SoundOutputIs() { SetSoundOutputCheck(old); }
};

} // namespace

TEST(MenuClipPlayer, WithoutASoundOutputAClipWithSoundPlaysItsPictureToTheEnd)
{
    {
        SoundOutputIs there(true);
        EXPECT_TRUE(CClipPlayer().PlaysSound());
    }
    SoundOutputIs none(false);
    const QString path = QDir(qfutest::freshDir("clips")).filePath("tone.mp4");
    ASSERT_EQ(qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25",
                                          "-f", "lavfi", "-i", "sine", "-t", "2", "-c:v", "mpeg4", path}),
              0);
    CClipPlayer player;
    // Given an output with nothing behind it, GStreamer tries each sound
    // system in turn and now and then fails the whole clip.
    EXPECT_FALSE(player.PlaysSound());
    int frames = 0;
    bool ended = false;
    player.Play({ClipToPlay{path, 0, 0}}, [&](const QImage& image) { frames += image.isNull() ? 0 : 1; },
                [&] { ended = true; });
    EXPECT_TRUE(qfutest::waitUntil([&] { return ended; }, 15000));
    // Two seconds at 25 pictures a second; a few may be dropped on a busy machine.
    EXPECT_GE(frames, 25);
}

// Three clips played to their ends, one after the other, each shown: an end
// the player reported twice went on two clips and skipped the second.
TEST(MenuClipPlayer, EveryClipIsShownWhenEachPlaysToItsEnd)
{
    SoundOutputIs none(false);
    const QString dir = qfutest::freshDir("three");
    QList<ClipToPlay> clips;
    for (const char* colour : {"red", "lime", "blue"}) {
        const QString path = QDir(dir).filePath(QString::fromLatin1(colour) + ".mp4");
        ASSERT_EQ(qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                                              QStringLiteral("color=c=%1:size=160x120:rate=25").arg(colour), "-t", "1",
                                              "-c:v", "mpeg4", path}),
                  0);
        clips << ClipToPlay{path, 0, 1000}; // the out point a clip gets when it is added: its length
    }
    CClipPlayer player;
    QString runs;
    bool ended = false;
    player.Play(
        clips,
        [&](const QImage& image) {
            const QRgb c = image.pixel(image.width() / 2, image.height() / 2);
            const QChar name = qRed(c) > 150 && qGreen(c) < 100 ? 'r' : qGreen(c) > 150 && qRed(c) < 100 ? 'g'
                                                                   : qBlue(c) > 150 && qRed(c) < 100   ? 'b'
                                                                                                        : '?';
            if (name != '?' && (runs.isEmpty() || runs.back() != name))
                runs += name;
        },
        [&] { ended = true; });
    EXPECT_TRUE(qfutest::waitUntil([&] { return ended; }, 20000));
    EXPECT_EQ(runs.toStdString(), "rgb");
}

// A phone clip turned upright, shown by a display that takes long over a
// picture (the turn, the scaling, a busy machine): the clip plays on to its
// end. The picture was handed over while GStreamer's sink waited for it; past
// 300 ms the sink gave up and the whole clip failed after its first picture
// ("Internal data stream error").
TEST(MenuClipPlayer, AClipPlaysToItsEndUprightWhenTheDisplayIsSlowOverAPicture)
{
    SoundOutputIs none(false);
    const QString path = qfutest::makePhoneClip(qfutest::freshDir("phone"), 2);
    ASSERT_FALSE(path.isEmpty());
    CClipPlayer player;
    int frames = 0, lying = 0;
    bool ended = false;
    player.Play(
        {ClipToPlay{path, 0, 0}},
        [&](const QImage& image) {
            if (frames++ == 0)
                QThread::msleep(400);
            lying += image.width() > image.height() ? 1 : 0;
        },
        [&] { ended = true; });
    EXPECT_TRUE(qfutest::waitUntil([&] { return ended; }, 20000));
    // Two seconds at 25 pictures a second; those that came during the long
    // picture are dropped, and many more on a machine so busy that the
    // display falls far behind. Failed, the clip showed its first picture
    // only.
    EXPECT_GE(frames, 5);
    EXPECT_EQ(lying, 0);
}
