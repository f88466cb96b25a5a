// Menus on the screen as a person sees them, in the gallery under a window
// manager (openbox) with the real mouse:
// - the menu bar's View menu opened by moving over it from an open File
//   menu looks exactly as when it is opened by a click: its shadow darkens
//   the window under it, not the pixels the File menu left;
// - on a short screen the File menu scrolls, and scrolled down it starts
//   with a whole item right under its scroll-up button.

#include "../support/GalleryDriver.h"

#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

using namespace uiftest;

constexpr unsigned kNewCommand = 40001, kCustomizeMenuCommand = 40120;

// The gallery started with fresh settings on a screen of the given size
// (empty: the shared desktop's), its File menu open.
class UIFMenuOnScreen : public ::testing::Test {
protected:
    virtual QString Screen() const { return {}; }
    void SetUp() override
    {
        qputenv("XDG_CONFIG_HOME", qfutest::freshDir(QStringLiteral("gallery-config")).toUtf8());
        s.server.screen = Screen();
        const GallerySession::Started started =
            s.Start({QStringLiteral("--customize-test"), QStringLiteral("--lang"), QStringLiteral("en")},
                    QStringLiteral("CUSTOMIZE ready"));
        if (started == GallerySession::Started::NoTools)
            GTEST_SKIP() << "Xvfb, openbox or xdotool is not installed";
        ASSERT_EQ(started, GallerySession::Started::Yes) << qPrintable(s.seen);
        ASSERT_TRUE(d.Click(QStringLiteral("menu:0")));
        ASSERT_TRUE(d.Where(QStringLiteral("item:%1").arg(kNewCommand)).has_value()) << qPrintable(s.seen);
    }

    GallerySession s;
    GalleryDriver d{s};
};

class UIFMenuOnAShortScreen : public UIFMenuOnScreen {
protected:
    QString Screen() const override { return QStringLiteral("1600x240x24"); }
};

// The open menu's place and pixels ("x y w h md5"), once it shows.
QString MenuPixels(GallerySession& s)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < kWaitMs) {
        s.gallery.process.write("POPUPPIXELS\n");
        const QString answer = s.Line(QStringLiteral("POPUPPIXELS ")).mid(12);
        if (answer != QLatin1String("-"))
            return answer;
    }
    return {};
}

TEST_F(UIFMenuOnScreen, AMenuOpenedFromAnotherShadowsTheWindowNotTheOtherMenu)
{
    // File open, then the pointer moves on to View, which opens in its place.
    const std::optional<QPoint> view = d.Where(QStringLiteral("menu:1"));
    ASSERT_TRUE(view);
    ASSERT_TRUE(d.MoveInSteps(*d.Where(QStringLiteral("menu:0")), *view));
    ASSERT_TRUE(d.Where(QStringLiteral("item:%1").arg(kCustomizeMenuCommand)).has_value()) << qPrintable(s.seen);
    const QString switched = MenuPixels(s);
    ASSERT_FALSE(switched.isEmpty()) << qPrintable(s.seen);

    // Closed, and opened by a click on its entry with nothing open before.
    ASSERT_TRUE(d.Keys({QStringLiteral("Escape")}));
    ASSERT_TRUE(d.Until("POPUPPIXELS", QStringLiteral("POPUPPIXELS "),
                        [](const QString& a) { return a == QLatin1String("POPUPPIXELS -"); }, kWaitMs));
    ASSERT_TRUE(d.Keys({QStringLiteral("Escape")})); // the bar leaves its keyboard mode
    ASSERT_TRUE(d.Click(QStringLiteral("menu:1")));
    ASSERT_TRUE(d.Where(QStringLiteral("item:%1").arg(kCustomizeMenuCommand)).has_value()) << qPrintable(s.seen);
    EXPECT_EQ(switched, MenuPixels(s));
}

TEST_F(UIFMenuOnAShortScreen, AScrolledMenuShowsNoHalfItemUnderItsUpButton)
{
    // Resting on the scroll-down button scrolls it to its end.
    const std::optional<QPoint> down = d.Where(QStringLiteral("popup.scrolldown"));
    ASSERT_TRUE(down) << "the File menu scrolls on a short screen";
    ASSERT_TRUE(d.MoveTo(*down));
    ASSERT_TRUE(d.StateUntil(QStringLiteral("STATE POPUPSCROLL "),
                             [](const QString& line) { return !line.contains(QLatin1String("offset=0 ")); }));
    // Scrolled as far as it goes: the down button is gone.
    QElapsedTimer timer;
    timer.start();
    while (d.WhereNow(QStringLiteral("popup.scrolldown")).has_value() && timer.elapsed() < kWaitMs)
        s.gallery.process.waitForReadyRead(50);
    const QString scroll = d.StateLine(QStringLiteral("POPUPSCROLL "));
    ASSERT_FALSE(scroll.isEmpty());
    const int top = scroll.section(QStringLiteral("top="), 1).toInt();
    EXPECT_GE(top, 0) << qPrintable(scroll);
}

} // namespace
