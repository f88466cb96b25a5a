// The drop-down toolbar button: a quick click runs the default command,
// holding it for the delay (on the framework clock) opens the group's frame,
// a choice there becomes the default, and a frame that cannot be made leaves
// nothing open.
#include "uiframework/bars/DropDownToolbarButton.h"
#include "uiframework/foundation/FakeEnvironment.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct DropDownFixture {
    CUIFFakeEnvironment env;
    CUIFScopedEnvironment scoped{env};
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    CUIFDropDownToolBar* group = new CUIFDropDownToolBar(window.get());
    CUIFToolBar* bar = new CUIFToolBar(window.get(), 0xE812);
    CUIFDropDownToolbarButton* button = nullptr;
    QList<UINT> fired;

    explicit DropDownFixture(bool withGroup = true)
    {
        env.SetTickCountMs(1000);
        group->hide();
        if (withGroup)
            group->SetButtons({301, 302, 303});
        button = new CUIFDropDownToolbarButton(QStringLiteral("Shapes"), group);
        bar->InsertButton(new CUIFToolbarButton(300, 0));
        bar->InsertButton(button);
        bar->commandSink = [this](UINT id) { fired << id; };
        bar->UpdateLayout();
        window->resize(300, 100);
        window->show();
    }
};

TEST(UIFDropDownButton, AQuickClickRunsTheDefaultCommand)
{
    DropDownFixture f;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.window.get()));
    EXPECT_EQ(f.button->nID, 301u); // the group's first command until one is chosen
    QTest::mousePress(f.bar, Qt::LeftButton, {}, f.button->rect.center());
    f.env.Advance(CUIFDropDownToolbarButton::kDropDownDelayMs - 1);
    CUIFDropDownToolbarButton::ProcessPendingTimer();
    EXPECT_FALSE(f.button->GetOpenFrame());
    QTest::mouseRelease(f.bar, Qt::LeftButton, {}, f.button->rect.center());
    EXPECT_EQ(f.fired, (QList<UINT>{301}));
    EXPECT_FALSE(f.button->IsTimerPending());
}

TEST(UIFDropDownButton, HoldingOpensTheGroupAndAChoiceBecomesTheDefault)
{
    DropDownFixture f;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.window.get()));
    QTest::mousePress(f.bar, Qt::LeftButton, {}, f.button->rect.center());
    f.env.Advance(CUIFDropDownToolbarButton::kDropDownDelayMs);
    CUIFDropDownToolbarButton::ProcessPendingTimer();
    CUIFDropDownFrame* frame = f.button->GetOpenFrame();
    ASSERT_TRUE(frame);
    // Letting go on the button keeps the frame open and runs nothing.
    QTest::mouseRelease(f.bar, Qt::LeftButton, {}, f.button->rect.center());
    EXPECT_TRUE(f.fired.isEmpty());
    ASSERT_TRUE(f.button->GetOpenFrame());
    // The frame shows the group's own buttons, below the button.
    CUIFDropDownToolBar* inside = frame->GetToolBar();
    ASSERT_EQ(inside->GetCount(), 3);
    EXPECT_EQ(inside->GetButton(2), f.group->GetButton(2));
    EXPECT_GE(frame->geometry().top(), f.bar->mapToGlobal(f.button->rect.bottomLeft()).y());
    QTest::mouseClick(inside, Qt::LeftButton, {}, inside->GetButton(2)->rect.center());
    EXPECT_EQ(f.fired, (QList<UINT>{303}));
    EXPECT_EQ(f.button->nID, 303u);
    QTest::qWait(0); // the closed frame goes
    EXPECT_FALSE(f.button->GetOpenFrame());
    EXPECT_EQ(f.group->GetCount(), 3); // closing never deletes the group's buttons
    // The next quick click runs the new default.
    QTest::mouseClick(f.bar, Qt::LeftButton, {}, f.button->rect.center());
    EXPECT_EQ(f.fired, (QList<UINT>{303, 303}));
}

TEST(UIFDropDownButton, AFrameThatCannotBeMadeLeavesNothingOpen)
{
    DropDownFixture f(false); // an empty group: nothing to show
    EXPECT_FALSE(f.button->DropDownToolbar(f.bar));
    EXPECT_FALSE(f.button->GetOpenFrame());
    EXPECT_FALSE(f.button->nStyle & TBBS_PRESSED);
    // The button still works afterwards.
    EXPECT_FALSE(f.button->DropDownToolbar(f.bar));
    f.group->SetButtons({301});
    EXPECT_TRUE(f.button->DropDownToolbar(f.bar));
    ASSERT_TRUE(f.button->GetOpenFrame());
    f.button->GetOpenFrame()->close();
}

} // namespace
