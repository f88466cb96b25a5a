// The status bar: pane layout with the stretching pane and the size grip,
// an icon animation on the fake clock, the progress pane, the message text
// and double clicks, driven with real widgets and mouse events.

#include "uiframework/bars/StatusBar.h"
#include "uiframework/foundation/FakeEnvironment.h"
#include "uiframework/support/KnownColours.h"

#include <QStyle>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

QImage Solid(QColor colour)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A window with the bar at its bottom (sizable unless fixed).
struct StatusWindow {
    explicit StatusWindow(bool sizable, int width = 400)
    {
        UseKnownColours();
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addStretch(1);
        bar = new CUIFStatusBar(&window);
        layout->addWidget(bar);
        bar->SetIndicators({0, 1, 2});
        bar->SetPaneInfo(1, 1, SBPS_NORMAL, 50);
        bar->SetPaneInfo(2, 2, SBPS_NORMAL, 30);
        bar->SetPaneIcon(2, Solid(Qt::red));
        if (sizable)
            window.resize(width, 120);
        else
            window.setFixedSize(width, 120);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QWidget window;
    CUIFStatusBar* bar = nullptr;
};

} // namespace

TEST(StatusBar, TheStretchingPaneTakesTheRestAndTheGripTheCorner)
{
    StatusWindow fixed(false);
    CUIFStatusBar* bar = fixed.bar;
    ASSERT_EQ(bar->width(), 400);
    EXPECT_FALSE(bar->HasGrip()) << "a window that cannot be sized";
    // Free room 2 + 400 - (6 + 56 + 48) = 292 goes to the message pane.
    struct Row { int index, left, right; };
    for (const Row& r : {Row{0, 0, 296}, Row{1, 298, 352}, Row{2, 354, 400}}) {
        const QRect pane = bar->GetPane(r.index)->rect;
        EXPECT_EQ(pane.left(), r.left) << "pane " << r.index;
        EXPECT_EQ(pane.left() + pane.width(), r.right) << "pane " << r.index;
        EXPECT_EQ(pane.top(), CUIFStatusBar::kTopBorder);
        EXPECT_EQ(pane.bottom(), bar->height() - 1);
    }
    EXPECT_TRUE(bar->GripRect().isEmpty());
    EXPECT_FALSE(bar->IsInGrip(QPoint(398, bar->height() - 2)));

    StatusWindow sizable(true);
    bar = sizable.bar;
    ASSERT_TRUE(bar->HasGrip());
    const int grip = std::min(bar->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 1,
                              bar->height() - CUIFStatusBar::kTopBorder);
    const QRect last = bar->GetPane(2)->rect;
    EXPECT_EQ(last.left() + last.width(), 400 - grip);
    EXPECT_EQ(bar->GetPane(0)->rect.width(), 296 - grip);
    EXPECT_EQ(bar->GripRect().left(), 400 - grip);
    EXPECT_TRUE(bar->IsInGrip(QPoint(398, bar->height() - 2)));
    EXPECT_EQ(bar->HitTestPane(QPoint(320, 10)), 1);
    EXPECT_EQ(bar->HitTestPane(QPoint(297 - grip, 10)), -1) << "the gap between panes";

    sizable.window.showMaximized();
    QTest::qWait(0);
    sizable.window.setWindowState(Qt::WindowMaximized);
    QCoreApplication::sendPostedEvents();
    if (sizable.window.isMaximized()) {
        EXPECT_FALSE(bar->HasGrip()) << "a maximised window";
    }
}

TEST(StatusBar, AnAnimationOfThreeFramesShowsEachOncePerPeriod)
{
    CUIFFakeEnvironment env;
    CUIFScopedEnvironment use(env);
    StatusWindow w(false);
    CUIFStatusBar* bar = w.bar;
    const QList<QColor> colours{Qt::red, Qt::green, Qt::blue};
    bar->SetPaneAnimation(1, {Solid(colours[0]), Solid(colours[1]), Solid(colours[2])}, 100);
    const CUIFStatusBarPane* pane = bar->GetPane(1);
    ASSERT_EQ(pane->frameCount, 3);
    auto shown = [bar, pane] {
        const QImage img = bar->grab().toImage();
        const QRect r = pane->rect.adjusted(2, 1, -2, -1);
        return img.pixelColor(r.left() + 4, r.top() + r.height() / 2);
    };
    const int expected[] = {0, 1, 2, 0, 1};
    for (int step = 0; step < 5; ++step) {
        EXPECT_EQ(pane->currentFrame, expected[step]) << "period " << step;
        EXPECT_EQ(shown(), colours[expected[step]]) << "period " << step;
        env.Advance(99);
        bar->OnTick();
        EXPECT_EQ(pane->currentFrame, expected[step]) << "not before the period is over";
        env.Advance(1);
        bar->OnTick();
    }
    env.Advance(250); // two periods late: two frames on
    bar->OnTick();
    EXPECT_EQ(pane->currentFrame, 1);
    // An icon stops the animation.
    bar->SetPaneIcon(1, Solid(Qt::yellow));
    EXPECT_EQ(pane->frameCount, 0);
    EXPECT_EQ(shown(), QColor(Qt::yellow));
}

TEST(StatusBar, TheProgressPaneFillsItsDoneShare)
{
    StatusWindow w(false);
    CUIFStatusBar* bar = w.bar;
    bar->SetPaneInfo(1, 1, SBPS_NORMAL, 100);
    bar->EnablePaneProgressBar(1, 200);
    bar->SetPaneProgress(1, 50);
    const QRect inner = bar->GetPane(1)->rect.adjusted(1, 1, -1, -1);
    const QImage img = bar->grab().toImage();
    const int y = inner.top() + inner.height() / 2;
    const int done = inner.width() / 4;
    EXPECT_EQ(img.pixelColor(inner.left() + 1, y), QColor(0, 0, 128)) << "the selection colour";
    EXPECT_EQ(img.pixelColor(inner.left() + done - 1, y), QColor(0, 0, 128));
    EXPECT_NE(img.pixelColor(inner.left() + done + 1, y), QColor(0, 0, 128));
    bar->SetPaneProgress(1, 1000); // beyond the total: full
    EXPECT_EQ(bar->GetPane(1)->progressCurrent, 200);
}

TEST(StatusBar, TheMessagePaneHoldsTheTextAndADoubleClickRunsThePanesCommand)
{
    StatusWindow w(false);
    CUIFStatusBar* bar = w.bar;
    EXPECT_TRUE(bar->SetText(QStringLiteral("Ready")));
    EXPECT_EQ(bar->GetText(), QStringLiteral("Ready"));
    EXPECT_EQ(bar->GetPaneText(0), QStringLiteral("Ready"));
    EXPECT_TRUE(bar->SetPaneText(0, QStringLiteral("Ready")));
    EXPECT_FALSE(bar->SetPaneText(7, QStringLiteral("x"))) << "no such pane";

    QList<UINT> commands;
    bar->commandSink = [&commands](UINT id) { commands << id; };
    QTest::mouseDClick(bar, Qt::LeftButton, {}, bar->GetPane(1)->rect.center());
    EXPECT_TRUE(commands.isEmpty()) << "double clicks run nothing until asked";
    bar->dblClkCommand = TRUE;
    QTest::mouseDClick(bar, Qt::LeftButton, {}, bar->GetPane(1)->rect.center());
    EXPECT_EQ(commands, QList<UINT>{1});
}
