// The balloon tip as the mouse meets it: resting over a registered widget
// shows the text after the delay with the pointer's tip on the mouse; moving
// to an unregistered place or pressing a button takes it away.

#include "controls/HoverTipWnd.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct HoverTip : ::testing::Test {
    QWidget owner;
    QWidget* hinted = new QWidget(&owner);
    QWidget* plain = new QWidget(&owner);
    CHoverTipWnd* tip = new CHoverTipWnd(&owner);

    void SetUp() override
    {
        owner.resize(400, 300);
        hinted->setGeometry(10, 10, 180, 120);
        plain->setGeometry(210, 10, 180, 120);
        tip->AddTool(hinted, QStringLiteral("First line\nSecond line"));
        tip->SetShowDelay(1000);
        // Away from the screen's edges, where the balloon takes its usual place.
        owner.move(owner.screen()->availableGeometry().center() - QPoint(200, 150));
        owner.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    }
};

TEST_F(HoverTip, RestingOverARegisteredWidgetShowsTheBalloonWithItsPointerOnTheMouse)
{
    const QPoint at(60, 50);
    QTest::mouseMove(hinted, at);
    const QPoint global = hinted->mapToGlobal(at);
    EXPECT_TRUE(tip->IsShowPending());
    EXPECT_FALSE(tip->isVisible()); // not before the delay
    EXPECT_EQ(tip->Text(), QStringLiteral("First line\nSecond line"));
    EXPECT_EQ(tip->Anchor(), global);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tip->isVisible(); }, 10000));
    // The pointer's tip, (w - 12, h + 15) of the balloon, is on the mouse.
    // (The offscreen platform moves every window by its frame of a few pixels.)
    EXPECT_LE((tip->pos() + QPoint(tip->width() - 12, tip->height() - 10) - global).manhattanLength(), 4);
    // The text fits inside the box above the pointer, two lines high.
    const QFontMetrics fm(tip->font());
    EXPECT_GE(tip->height() - CHoverTipWnd::kPointer, 2 * fm.height() + 2 * CHoverTipWnd::kMarginY);
    EXPECT_GE(tip->width(), fm.horizontalAdvance(QStringLiteral("Second line")) + 2 * CHoverTipWnd::kMarginX);
    // Its shape: the balloon's outline, not a rectangle.
    EXPECT_FALSE(tip->mask().contains(QPoint(tip->width() - 1, tip->height() - 1)));
    EXPECT_TRUE(tip->mask().contains(QPoint(tip->width() - 14, tip->height() - 20)));

    QTest::mousePress(hinted, Qt::LeftButton, {}, at);
    EXPECT_FALSE(tip->isVisible());
    QTest::mouseRelease(hinted, Qt::LeftButton, {}, at);
}

// Over a control at the screen's top left corner the balloon opens below
// the mouse and slides to the right, whole on the screen, its pointer's tip
// still on the mouse.
TEST_F(HoverTip, NearTheScreensTopLeftCornerTheBalloonStaysOnTheScreen)
{
    const QRect screen = owner.screen()->availableGeometry();
    owner.move(screen.topLeft());
    ASSERT_TRUE(QTest::qWaitFor([&] { return hinted->mapToGlobal(QPoint(0, 0)).x() < screen.left() + 40; }, 5000));
    tip->SetShowDelay(10);
    const QPoint at(8, 8);
    QTest::mouseMove(hinted, at);
    const QPoint global = hinted->mapToGlobal(at);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tip->isVisible(); }, 10000));
    EXPECT_FALSE(tip->Placement().pointerBelow);
    EXPECT_TRUE(screen.contains(tip->geometry())) << tip->geometry().x() << "," << tip->geometry().y();
    EXPECT_LE((tip->pos() + tip->Placement().Tip() - global).manhattanLength(), 4);
    // The shape: the pointer at the upper left, up to the tip; the box
    // below it.
    const QPoint tipAt = tip->Placement().Tip();
    EXPECT_TRUE(tip->mask().contains(tipAt + QPoint(2, 8)));
    EXPECT_FALSE(tip->mask().contains(QPoint(tip->width() - 14, 4)));
    EXPECT_TRUE(tip->mask().contains(QPoint(tip->width() - 14, tip->height() - 14)));
}

TEST_F(HoverTip, MovingOntoAnUnregisteredWidgetCancelsTheBalloon)
{
    QTest::mouseMove(hinted, QPoint(30, 30));
    ASSERT_TRUE(tip->IsShowPending());
    QTest::mouseMove(plain, QPoint(30, 30));
    EXPECT_FALSE(tip->IsShowPending());
    EXPECT_FALSE(tip->isVisible());
    // An empty text takes a widget off the list.
    tip->AddTool(hinted, QString());
    QTest::mouseMove(hinted, QPoint(40, 40));
    EXPECT_FALSE(tip->IsShowPending());
}

} // namespace
