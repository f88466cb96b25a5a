// The gallery's bars as a person meets them under a window manager: the
// frame's toolbar dragged off its row by its gripper and back, and the
// status bar kept inside a window sized to the screen.

#include "../support/GalleryDriver.h"

#include "support/TestEnv.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace {

using namespace uiftest;

constexpr const char* kFrameToolbar = "e801";

class UIFGalleryBarsAsAPerson : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("XDG_CONFIG_HOME", qfutest::freshDir(QStringLiteral("gallery-bars-config")).toUtf8());
        const GallerySession::Started started =
            s.Start({QStringLiteral("--customize-test"), QStringLiteral("--lang"), QStringLiteral("en")},
                    QStringLiteral("CUSTOMIZE ready"));
        if (started == GallerySession::Started::NoTools)
            GTEST_SKIP() << "Xvfb, openbox or xdotool is not installed";
        ASSERT_EQ(started, GallerySession::Started::Yes) << qPrintable(s.seen);
    }
    // The frame's bar rows, as "e801,..." (hidden bars with a minus).
    QString Rows() { return d.StateLine(QStringLiteral("DOCK rows ")).mid(10); }

    GallerySession s;
    GalleryDriver d{s};
};

// The frame's toolbar has a gripper before it: dragged off the rows it
// floats in a mini frame, whose caption dragged onto the rows docks it again.
TEST_F(UIFGalleryBarsAsAPerson, TheFrameToolbarDragsOffByItsGripperAndDocksBack)
{
    const QString grip = QStringLiteral("grip:%1").arg(QLatin1String(kFrameToolbar));
    const QString floating = QStringLiteral("float:%1").arg(QLatin1String(kFrameToolbar));
    ASSERT_TRUE(Rows().contains(QLatin1String(kFrameToolbar))) << qPrintable(Rows());
    const std::optional<QPoint> gripper = d.Where(grip);
    const std::optional<QPoint> content = d.Where(QStringLiteral("content"));
    ASSERT_TRUE(gripper && content) << "the toolbar in the rows has a gripper";
    ASSERT_TRUE(d.Drag(*gripper, *content));
    EXPECT_TRUE(d.StateUntil(QStringLiteral("STATE DOCK float e801 "), [](const QString& l) { return l.endsWith(u'1'); }))
        << qPrintable(d.State().join(u'\n'));
    EXPECT_FALSE(Rows().contains(QLatin1String(kFrameToolbar))) << qPrintable(Rows());

    // Its frame's caption dropped on the menu bar docks it in the rows.
    const std::optional<QPoint> caption = d.Where(floating);
    const std::optional<QPoint> menuBar = d.Where(QStringLiteral("menu:0"));
    ASSERT_TRUE(caption && menuBar) << qPrintable(s.seen);
    ASSERT_TRUE(d.Drag(*caption, *menuBar + QPoint(200, 0)));
    EXPECT_TRUE(d.StateUntil(QStringLiteral("STATE DOCK rows "),
                             [](const QString& l) { return l.contains(QLatin1String(kFrameToolbar)); }))
        << qPrintable(d.State().join(u'\n'));
    EXPECT_TRUE(d.Where(grip).has_value()) << "docked again, with its gripper";
}

// A window narrowed by the user below its toolbar's width shows the
// toolbar's chevron inside the window (the toolbar had none, and the
// window's least width was wider than the toolbar).
TEST_F(UIFGalleryBarsAsAPerson, ANarrowWindowShowsTheFrameToolbarsChevron)
{
    ASSERT_TRUE(d.Click(QStringLiteral("frame.centre")));
    ASSERT_TRUE(s.Do({QStringLiteral("getactivewindow"), QStringLiteral("windowsize"), QStringLiteral("200"),
                      QStringLiteral("600")}));
    EXPECT_TRUE(d.Until("WHERE frame.chevron", QStringLiteral("AT frame.chevron"),
                        [&](const QString& at) {
                            const std::optional<QPoint> right = d.WhereNow(QStringLiteral("frame.right"));
                            const QStringList parts = at.split(u' ');
                            return right && parts.size() == 4 && parts[2].toInt() < right->x();
                        },
                        20000))
        << qPrintable(s.seen.right(400));
}

// While the eyedropper picks, the colour dialog's "New" swatch shows the
// colour under the pointer as the pointer moves (the overlay over the desktop
// once showed the swatch as it was until the click).
TEST_F(UIFGalleryBarsAsAPerson, TheEyedroppersNewSwatchFollowsThePointer)
{
    constexpr unsigned kColours = 40102;
    ASSERT_TRUE(d.Click(QStringLiteral("menu:3")));
    ASSERT_TRUE(d.Click(QStringLiteral("item:%1").arg(kColours))) << qPrintable(s.seen);
    const std::optional<QPoint> swatch = d.Where(QStringLiteral("colours.new"));
    const std::optional<QPoint> content = d.Where(QStringLiteral("content"));
    ASSERT_TRUE(swatch && content) << qPrintable(s.seen);
    ASSERT_TRUE(d.Click(QStringLiteral("colours.eyedropper")));
    // Over a point of the window away from the dialog, without a click.
    const QPoint over = *content + QPoint(0, 40);
    ASSERT_TRUE(d.MoveInSteps(*content, over));
    const QString shot = QDir(qfutest::freshDir(QStringLiteral("eyedropper"))).filePath(QStringLiteral("screen.png"));
    bool same = false;
    QColor under, shown;
    for (int attempt = 0; attempt < 20 && !same; ++attempt) {
        ASSERT_TRUE(d.MoveTo(over + QPoint(attempt % 2, 0)));
        ASSERT_EQ(qfutest::runTool(QStringLiteral("import"), {QStringLiteral("-display"), s.server.display,
                                                               QStringLiteral("-window"), QStringLiteral("root"), shot}),
                  0);
        const QImage screen(shot);
        ASSERT_FALSE(screen.isNull());
        under = screen.pixelColor(over + QPoint(attempt % 2, 0) + QPoint(3, 3)); // beside the cross cursor's middle
        shown = screen.pixelColor(*swatch);
        same = under == shown;
    }
    EXPECT_TRUE(same) << "under the pointer " << qPrintable(under.name()) << ", the swatch " << qPrintable(shown.name());
    ASSERT_TRUE(d.Keys({QStringLiteral("Escape")}));
}

// A double click on the grid's yes/no value switches it: the first click
// selects the item and opens its edit under the pointer, passing the press
// on to it, and the second click lands on that edit. The press passed on
// once overwrote where Qt saw the last press, so the second click was no
// double click and the value stayed.
TEST_F(UIFGalleryBarsAsAPerson, ADoubleClickOnAYesNoItemSwitchesIt)
{
    EXPECT_EQ(d.StateLine(QStringLiteral("LOOP ")), QStringLiteral("LOOP Yes"));
    ASSERT_TRUE(d.DoubleClick(QStringLiteral("grid.loop"))) << qPrintable(s.seen);
    EXPECT_TRUE(d.StateUntil(QStringLiteral("STATE LOOP "), [](const QString& l) { return l.endsWith(QLatin1String("No")); }))
        << qPrintable(d.StateLine(QStringLiteral("LOOP ")));
}

// At scale 2 the gallery asks for more than the screen has and is sized to
// the work area; under the window manager its title bar comes on top of
// that, and the window must still show its status bar on the screen: a
// frame never lays out below its status bar.
class UIFGalleryBarsAtScaleTwo : public UIFGalleryBarsAsAPerson {
protected:
    void SetUp() override
    {
        qputenv("QT_SCALE_FACTOR", "2");
        UIFGalleryBarsAsAPerson::SetUp();
        qunsetenv("QT_SCALE_FACTOR");
    }
};

TEST_F(UIFGalleryBarsAtScaleTwo, AWindowSizedToTheScreenKeepsItsStatusBarOnIt)
{
    const std::optional<QString> screen = XDoTool(s.xdotool, s.server.display, {QStringLiteral("getdisplaygeometry")});
    ASSERT_TRUE(screen);
    const int screenHeight = screen->section(u' ', 1).toInt() / 2; // in the gallery's scaled pixels
    // The window manager and the layout settle: the status bar's last row
    // is the window's, and on the screen.
    EXPECT_TRUE(d.Until("WHERE status.bottom", QStringLiteral("AT status.bottom"),
                        [&](const QString& at) {
                            const std::optional<QPoint> bottom = d.WhereNow(QStringLiteral("frame.bottom"));
                            const QStringList parts = at.split(u' ');
                            return bottom && parts.size() == 4 && parts[3].toInt() <= bottom->y()
                                   && parts[3].toInt() >= bottom->y() - 2 && bottom->y() < screenHeight;
                        },
                        20000))
        << qPrintable(s.seen.right(400));
}

// The "Tab options" bar in German, where its texts are longest, on small
// screens: scale 2 (the 1600x1200 screen is 800x600 to the gallery) and a
// 700x700 screen. Docked, its controls keep their least size, none over
// another, and it scrolls up and down only (it once scrolled sideways too,
// its combo box cut at the right); floated, its frame shows the whole page
// (it once opened a little too small, cutting the last button).
struct SmallScreen {
    const char* name;
    const char* screen; // empty: the shared desktop
    const char* scale;  // empty: none
};

class UIFGalleryOptionsBar : public ::testing::TestWithParam<SmallScreen> {
protected:
    void SetUp() override
    {
        qputenv("XDG_CONFIG_HOME", qfutest::freshDir(QStringLiteral("gallery-options-config")).toUtf8());
        if (*GetParam().scale)
            qputenv("QT_SCALE_FACTOR", GetParam().scale);
        s.server.screen = QString::fromLatin1(GetParam().screen);
        const GallerySession::Started started =
            s.Start({QStringLiteral("--customize-test"), QStringLiteral("--lang"), QStringLiteral("de")},
                    QStringLiteral("CUSTOMIZE ready"));
        qunsetenv("QT_SCALE_FACTOR");
        if (started == GallerySession::Started::NoTools)
            GTEST_SKIP() << "Xvfb, openbox or xdotool is not installed";
        ASSERT_EQ(started, GallerySession::Started::Yes) << qPrintable(s.seen);
    }
    GallerySession s;
    GalleryDriver d{s};
};

TEST_P(UIFGalleryOptionsBar, ItsControlsKeepTheirLeastSizeDockedAndFloating)
{
    const QString docked = QStringLiteral("OPTIONSPAGE sideways=0 least=1 overlap=0 cut=0");
    EXPECT_TRUE(d.StateUntil(QStringLiteral("STATE OPTIONSPAGE "),
                             [&](const QString& l) { return l.mid(6).startsWith(docked); }))
        << qPrintable(d.StateLine(QStringLiteral("OPTIONSPAGE ")));

    const std::optional<QPoint> caption = d.Where(QStringLiteral("options.caption"));
    const std::optional<QPoint> content = d.Where(QStringLiteral("content"));
    ASSERT_TRUE(caption && content) << qPrintable(s.seen);
    // The gallery answers in its own pixels, the screen's are scaled.
    const int scale = *GetParam().scale ? QByteArray(GetParam().scale).toInt() : 1;
    ASSERT_TRUE(d.Drag(*caption * scale, *content * scale));
    EXPECT_TRUE(d.StateUntil(QStringLiteral("STATE OPTIONSPAGE "),
                             [](const QString& l) {
                                 return l.endsWith(QLatin1String(
                                     "sideways=0 least=1 overlap=0 cut=0 whole=1 floating=1"));
                             }))
        << qPrintable(d.StateLine(QStringLiteral("OPTIONSPAGE ")));
}

INSTANTIATE_TEST_SUITE_P(German, UIFGalleryOptionsBar,
                         ::testing::Values(SmallScreen{"ScaleTwo", "", "2"},
                                           SmallScreen{"Screen700", "700x700x24", ""}),
                         [](const ::testing::TestParamInfo<SmallScreen>& info) { return info.param.name; });

} // namespace
