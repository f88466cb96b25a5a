#include "uiframework/foundation/Environment.h"
#include "uiframework/foundation/FakeEnvironment.h"
#include "uiframework/foundation/FrameworkStrings.h"

#include <gtest/gtest.h>

namespace {

TEST(UIFEnvironment, FakeIsUsedWhileInstalledAndQtAfter)
{
    CUIFFakeEnvironment fake;
    fake.SetTickCountMs(1000);
    fake.cursor = QPoint(12, 34);
    {
        CUIFScopedEnvironment scope(fake);
        EXPECT_EQ(&GetUIFEnvironment(), &fake);
        fake.Advance(250);
        EXPECT_EQ(GetUIFEnvironment().TickCountMs(), 1250);
        EXPECT_EQ(GetUIFEnvironment().CursorPos(), QPoint(12, 34));
        GetUIFEnvironment().PlaySound(UIFSound::MenuPopup);
    }
    EXPECT_NE(&GetUIFEnvironment(), &fake);
    EXPECT_EQ(fake.Sounds(), std::vector<UIFSound>{UIFSound::MenuPopup});
}

TEST(UIFEnvironment, QtClockNeverGoesBack)
{
    CUIFQtEnvironment qt;
    const auto first = qt.TickCountMs();
    EXPECT_GE(first, 0);
    EXPECT_GE(qt.TickCountMs(), first);
    EXPECT_FALSE(qt.WorkAreas().isEmpty());
    EXPECT_GT(qt.ColorDepth(), 0);
}

TEST(UIFEnvironment, PixelsOutsideTheDesktopAreBlack)
{
    CUIFFakeEnvironment fake;
    fake.desktop = QImage(4, 4, QImage::Format_RGB32);
    fake.desktop.fill(qRgb(10, 20, 30));
    EXPECT_EQ(fake.PixelAt(QPoint(3, 3)), qRgb(10, 20, 30));
    EXPECT_EQ(fake.PixelAt(QPoint(4, 0)), qRgb(0, 0, 0));
    const QImage grab = fake.GrabRect(QRect(2, 2, 4, 4));
    ASSERT_EQ(grab.size(), QSize(4, 4));
    EXPECT_EQ(grab.pixel(1, 1), qRgb(10, 20, 30));
    EXPECT_EQ(grab.pixel(2, 2), qRgb(0, 0, 0));
    EXPECT_TRUE(fake.GrabRect(QRect()).isNull());
}

// Two screens side by side: a point or rectangle picks the screen it is on,
// else the nearest one.
TEST(UIFEnvironment, WorkAreaOfPointsAndRectangles)
{
    CUIFFakeEnvironment fake;
    const QRect left(0, 0, 1000, 740), right(1000, 0, 800, 600);
    fake.workAreas = {left, right};
    struct Row {
        QPoint point;
        QRect expected;
    };
    for (const Row& row : {Row{{10, 10}, left}, Row{{1500, 10}, right}, Row{{1500, 700}, right},
                           Row{{-50, 300}, left}, Row{{5000, 5000}, right}})
        EXPECT_EQ(fake.WorkAreaAt(row.point), row.expected) << row.point.x() << "," << row.point.y();
    EXPECT_EQ(fake.WorkAreaFor(QRect(900, 0, 300, 100)), right); // 200 px on the right screen
    EXPECT_EQ(fake.WorkAreaFor(QRect(950, 0, 100, 100)), left);  // a tie keeps the first
    EXPECT_EQ(fake.WorkAreaFor(QRect(-500, -500, 10, 10)), left);
}

TEST(UIFStrings, LanguageSwitchAndLookups)
{
    ASSERT_TRUE(SetUIFLanguage("en"));
    EXPECT_EQ(UIFString(UIFStringId::KeyCtrl), "Ctrl");
    EXPECT_TRUE(SetUIFLanguage("de_DE"));
    EXPECT_EQ(GetUIFLanguage(), "de");
    EXPECT_EQ(UIFString(UIFStringId::KeyCtrl), "Strg");
    EXPECT_FALSE(SetUIFLanguage("fr"));
    EXPECT_EQ(GetUIFLanguage(), "de");
    EXPECT_EQ(UIFString(UIFStringId::KeyHome, "en"), "Home");
    SetUIFLanguage("en");

    UIFStringId id = UIFStringId::KeyAlt;
    EXPECT_TRUE(UIFStringIdFromName("KeyDelete", id));
    EXPECT_EQ(id, UIFStringId::KeyDelete);
    EXPECT_FALSE(UIFStringIdFromName("NoSuchString", id));
    EXPECT_EQ(id, UIFStringId::KeyDelete);
    EXPECT_EQ(UIFStringName(UIFStringId::KeyShift), "KeyShift");
}

// Every string has a text in both languages.
TEST(UIFStrings, NoneIsEmpty)
{
    for (int i = 0; i < int(UIFStringId::Count); ++i) {
        EXPECT_FALSE(UIFString(UIFStringId(i), "en").isEmpty()) << i;
        EXPECT_FALSE(UIFString(UIFStringId(i), "de").isEmpty()) << i;
    }
}

} // namespace
