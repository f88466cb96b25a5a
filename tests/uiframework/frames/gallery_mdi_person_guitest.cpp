// The MDI gallery (--mdi) as a person meets it, on the test process's
// desktop under a window manager, driven with xdotool (see
// gallery_person_guitest.cpp): the line that tells the last action belongs
// to the window, not to one of the album windows that come and go.

#include "../support/GalleryDriver.h"

#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

using namespace uiftest;

constexpr unsigned kNewCommand = 40001;

class UIFGalleryMdiAsAPerson : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("XDG_CONFIG_HOME", qfutest::freshDir(QStringLiteral("gallery-config")).toUtf8());
        const GallerySession::Started started =
            s.Start({QStringLiteral("--customize-test"), QStringLiteral("--lang"), QStringLiteral("en"),
                     QStringLiteral("--mdi")},
                    QStringLiteral("CUSTOMIZE ready"));
        if (started == GallerySession::Started::NoTools)
            GTEST_SKIP() << "Xvfb, openbox or xdotool is not installed";
        ASSERT_EQ(started, GallerySession::Started::Yes) << qPrintable(s.seen);
    }
    // Asks until the named place no longer shows.
    bool Gone(const QString& name)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < kWaitMs)
            if (!d.WhereNow(name))
                return true;
        return false;
    }

    GallerySession s;
    GalleryDriver d{s};
};

// Album 1 closed with its close button, then File > New from the keyboard:
// the line lay in Album 1's page, and New wrote to it after it was gone (the
// gallery died).
TEST_F(UIFGalleryMdiAsAPerson, TheLastActionLineOutlivesTheAlbumWindows)
{
    ASSERT_TRUE(d.StatusHolds(QStringLiteral("Last action: "))) << qPrintable(s.seen);
    ASSERT_TRUE(d.Click(QStringLiteral("album.close:1"))) << qPrintable(s.seen);
    ASSERT_TRUE(Gone(QStringLiteral("album.close:1"))) << "Album 1 closed";
    ASSERT_TRUE(d.Keys({QStringLiteral("alt+f")}));
    ASSERT_TRUE(d.Where(QStringLiteral("item:%1").arg(kNewCommand)).has_value()) << "File is open";
    ASSERT_TRUE(d.Keys({QStringLiteral("n")}));
    EXPECT_TRUE(d.StatusHolds(QStringLiteral("Last action: \"New\" clicked"), 10000))
        << qPrintable(d.Status()) << qPrintable(s.seen);
}

} // namespace
