// A clip's first play on a real display: this test program runs itself
// again on an Xvfb display (the child case below plays a clip with its sound
// track and tells how many pictures it showed). There Qt converts the first
// frame through its graphics stack, which takes long enough with a software
// renderer that GStreamer's video sink gave up and the clip stopped after
// its first picture.

#include "mediaplatform/video/ClipPlayer.h"
#include "platform/media/SoundOutput.h"
#include "support/DesktopChild.h"
#include "support/TestEnv.h"
#include "support/WaitUntil.h"
#include "uiframework/support/XvfbSession.h"

#include <QDir>
#include <QProcess>

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

constexpr const char* kChildVariable = "QFU_CLIP_DISPLAY_CHILD";

TEST(ClipOnADisplayChild, PlaysAClipAndTellsItsPictures)
{
    if (!std::getenv(kChildVariable))
        GTEST_SKIP() << "runs as the child of ClipOnADisplay";
    const std::function<bool()> old = SetSoundOutputCheck([] { return false; });
    const QString path = QDir(qfutest::freshDir("clips")).filePath("tone.mp4");
    ASSERT_EQ(qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25",
                                          "-f", "lavfi", "-i", "sine", "-t", "2", "-c:v", "mpeg4", path}),
              0);
    video::CClipPlayer player;
    bool ended = false;
    player.SetOnFrame([](const QImage&) {});
    player.SetOnEnded([&] { ended = true; });
    ASSERT_TRUE(player.Play({{path, 0, 0}}));
    qfutest::waitUntil([&] { return ended; }, 20000);
    qfutest::SayLine(QStringLiteral("END ended=%1 pictures=%2").arg(ended).arg(player.FramesShown()));
    SetSoundOutputCheck(old);
}

TEST(ClipOnADisplay, TheFirstPlayShowsTheClipToItsEnd)
{
    const uiftest::DesktopTools tools;
    if (!tools.Present())
        GTEST_SKIP() << "Xvfb, openbox or xdotool is not installed";
    QProcess child;
    QString display, seen;
    const QString end = qfutest::StartDesktopChildAndWaitFor(
        child, display, kChildVariable, QStringLiteral("ClipOnADisplayChild.PlaysAClipAndTellsItsPictures"),
        QStringLiteral("END "), seen);
    ASSERT_FALSE(end.isEmpty()) << qPrintable(seen);
    EXPECT_EQ(end.section(u' ', 1, 1), QStringLiteral("ended=1"));
    // Two seconds at 25 pictures a second; a few may be dropped on a busy machine.
    EXPECT_GE(end.section(u' ', 2, 2).section(u'=', 1).toInt(), 25) << qPrintable(end);
    EXPECT_TRUE(child.waitForFinished(uiftest::kWaitMs));
}

} // namespace
