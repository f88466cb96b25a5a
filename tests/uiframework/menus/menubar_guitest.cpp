// The menu bar in a frame: keyboard access, the dropped menu following the
// mouse, the reset to the program's menu and the contents in the settings store.
#include "../frames/FrameFixture.h"

#include "platform/ui/Beep.h"
#include "uiframework/foundation/Registry.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

using UIFMenuBarTest = UIFFrameFixture<CUIFFrameWnd>;

TEST_F(UIFMenuBarTest, ShowsTheFrameMenuAsEntries)
{
    EXPECT_EQ(Entries(Bar()), (QStringList{"&File", "&View", "&Window"}));
    EXPECT_TRUE(Entry(0)->ArrowRect().isEmpty()) << "menu entries show no drop arrow";
    EXPECT_EQ(Bar()->width(), frame->width()) << "the bar takes the frame's width";
}

TEST_F(UIFMenuBarTest, AltAndF10AloneFocusTheBarAndGiveTheFocusBack)
{
    for (Qt::Key key : {Qt::Key_Alt, Qt::Key_F10}) {
        Key(key);
        EXPECT_TRUE(Bar()->hasFocus()) << key;
        EXPECT_EQ(Bar()->GetHotIndex(), 0) << "the first entry is hot";
        Key(key);
        EXPECT_TRUE(edit->hasFocus()) << "the focus goes back where it was";
        EXPECT_EQ(Bar()->GetHotIndex(), -1);
    }
}

TEST_F(UIFMenuBarTest, AltAsAModifierDoesNotFocusTheBar)
{
    Key(Qt::Key_Z, Qt::AltModifier); // no entry has Z
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(CUIFPopupMenu::GetActiveMenu(), nullptr);
}

TEST_F(UIFMenuBarTest, AltWithAControlsKeyLeavesTheFocusOnTheControl)
{
    // The label's shortcut uses up the letter (no key press follows); Alt
    // coming up afterwards was not pressed alone and must not take the
    // focus to the menu bar.
    auto* other = new QLineEdit(edit);
    auto* label = new QLabel(QStringLiteral("&Look:"), edit);
    label->setBuddy(other);
    label->show();
    other->show();
    // As a desktop may deliver it: Alt comes up before the letter.
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier); // no entry has L
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt, Qt::NoModifier);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_L, Qt::NoModifier);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_FALSE(Bar()->hasFocus());
    EXPECT_EQ(Bar()->GetHotIndex(), -1);
}

TEST_F(UIFMenuBarTest, ArrowsWrapAndDownDropsTheHotMenu)
{
    Key(Qt::Key_F10);
    Key(Qt::Key_Right);
    EXPECT_EQ(Bar()->GetHotIndex(), 1);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    EXPECT_EQ(Bar()->GetHotIndex(), 0) << "Right wraps to the first entry";
    Key(Qt::Key_Left);
    EXPECT_EQ(Bar()->GetHotIndex(), 2) << "Left wraps to the last entry";
    Key(Qt::Key_Down);
    ASSERT_NE(Entry(2)->GetPopupMenu(), nullptr);
    EXPECT_EQ(Entry(2)->GetPopupMenu()->GetMenuBar()->GetHotIndex(), 0) << "its first item selected";
    Key(Qt::Key_Escape);
    EXPECT_EQ(Entry(2)->GetPopupMenu(), nullptr);
    Key(Qt::Key_Escape);
    EXPECT_TRUE(edit->hasFocus()) << "Escape on the bar gives the focus back";
}

// Escape closes the open menu and leaves its entry hot, so the user sees
// where the keyboard is and Down opens that menu again: the bar kept the
// keyboard with nothing shown, and the next arrow opened another menu.
TEST_F(UIFMenuBarTest, EscapeFromAMenuKeepsItsEntryHot)
{
    Key(Qt::Key_F10);
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    ASSERT_NE(Entry(1)->GetPopupMenu(), nullptr);
    Key(Qt::Key_Escape);
    EXPECT_EQ(Entry(1)->GetPopupMenu(), nullptr);
    EXPECT_TRUE(Bar()->hasFocus());
    EXPECT_EQ(Bar()->GetHotIndex(), 1);
    Key(Qt::Key_Down);
    EXPECT_NE(Entry(1)->GetPopupMenu(), nullptr) << "the same menu opens again";
    Key(Qt::Key_Escape);
    Key(Qt::Key_Escape);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(Bar()->GetHotIndex(), -1);
}

TEST_F(UIFMenuBarTest, RightToLeftBarsSwapTheArrows)
{
    Bar()->setLayoutDirection(Qt::RightToLeft);
    Key(Qt::Key_F10);
    Key(Qt::Key_Right);
    EXPECT_EQ(Bar()->GetHotIndex(), 2);
}

TEST_F(UIFMenuBarTest, MnemonicsDropTheirMenuAndChooseACommand)
{
    Key(Qt::Key_V, Qt::AltModifier);
    ASSERT_NE(Entry(1)->GetPopupMenu(), nullptr) << "Alt+V from the content drops View";
    Key(Qt::Key_G);
    EXPECT_EQ(chosen, QList<UINT>{kGrid});
    EXPECT_TRUE(CUIFPopupMenu::GetOpenMenus().isEmpty());

    Key(Qt::Key_Alt);
    Key(Qt::Key_F);
    ASSERT_NE(Entry(0)->GetPopupMenu(), nullptr) << "a letter on the focused bar drops its menu";
}

TEST_F(UIFMenuBarTest, ADroppedMenuFollowsTheMouseAcrossEntries)
{
    QTest::mouseClick(Bar(), Qt::LeftButton, {}, Entry(0)->rect.center());
    ASSERT_NE(Entry(0)->GetPopupMenu(), nullptr);
    QTest::mouseMove(Bar(), Entry(1)->rect.center());
    EXPECT_EQ(Entry(0)->GetPopupMenu(), nullptr);
    ASSERT_NE(Entry(1)->GetPopupMenu(), nullptr);
    QTest::mouseMove(Bar(), Entry(2)->rect.center());
    EXPECT_EQ(Entry(1)->GetPopupMenu(), nullptr);
    EXPECT_NE(Entry(2)->GetPopupMenu(), nullptr);
}

TEST_F(UIFMenuBarTest, ResetRestoresTheDefaultMenu)
{
    QList<UINT> told;
    Bar()->onResetMenu = [&told](UINT id) { told << id; };
    Bar()->RemoveButtonAt(1);
    Bar()->InsertButton(new CUIFToolbarButton(kNew, -1, QStringLiteral("&New")), 0);
    ASSERT_EQ(Entries(Bar()), (QStringList{"&New", "&File", "&Window"}));
    EXPECT_TRUE(Bar()->ResetMenus());
    EXPECT_EQ(Entries(Bar()), (QStringList{"&File", "&View", "&Window"}));
    EXPECT_EQ(Bar()->ContentAsMenu(), FrameMenu());
    EXPECT_EQ(told, QList<UINT>{kFrameMenuId});
}

TEST_F(UIFMenuBarTest, ItsStateSurvivesASaveAndALoad)
{
    Bar()->RemoveButtonAt(1);
    Bar()->UpdateLayout();
    const QString section = QStringLiteral("Test\\");
    ASSERT_TRUE(Bar()->SaveState(section));
    EXPECT_EQ(Entries(Bar()), (QStringList{"&File", "&Window"})) << "saving keeps what is shown";

    CUIFFrameWnd other;
    other.LoadFrame(kFrameMenuId, FrameMenu());
    QList<UINT> told;
    other.GetMenuBar()->onResetMenu = [&told](UINT id) { told << id; };
    ASSERT_EQ(other.GetMenuBar()->GetCount(), 3);
    EXPECT_TRUE(other.GetMenuBar()->LoadState(section));
    EXPECT_EQ(Entries(other.GetMenuBar()), (QStringList{"&File", "&Window"}));
    EXPECT_TRUE(told.isEmpty());
    // The loaded menu still drops its items.
    auto* file = dynamic_cast<CUIFToolbarMenuButton*>(other.GetMenuBar()->GetButton(0));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetMenu().Commands(), (QList<UINT>{kNew, kOpen}));
}

TEST_F(UIFMenuBarTest, StoredBytesThatDoNotReadGiveTheProgramsMenu)
{
    const QString section = QStringLiteral("Test\\");
    ASSERT_TRUE(Bar()->SaveState(section));
    {
        CUIFRegistry reg(FALSE, FALSE);
        ASSERT_TRUE(reg.Open(CUIFToolBar::StateKey(section, int(CUIFMenuBar::kMenuBarId), 0)));
        ASSERT_TRUE(reg.WriteBinary(QStringLiteral("Buttons"), QByteArray("\x03\x00\xff\xff\x01\x00", 6)));
    }
    Bar()->RemoveButtonAt(0);
    QList<UINT> told;
    Bar()->onResetMenu = [&told](UINT id) { told << id; };
    EXPECT_TRUE(Bar()->LoadState(section));
    EXPECT_EQ(Entries(Bar()), (QStringList{"&File", "&View", "&Window"}));
    EXPECT_EQ(told, QList<UINT>{kFrameMenuId}) << "the program hears that its menu was built afresh";
}

} // namespace

namespace {

TEST_F(UIFMenuBarTest, ADoubleClickOpensTheFullMenu)
{
    GetToolbarOptions().basicCommands = {kNew}; // "Open" is rarely used
    QTest::mouseClick(Bar(), Qt::LeftButton, {}, Entry(0)->rect.center());
    ASSERT_NE(Entry(0)->GetPopupMenu(), nullptr);
    EXPECT_FALSE(Entry(0)->GetPopupMenu()->GetMenuBar()->AllCommandsShown());
    Entry(0)->GetPopupMenu()->CloseChain();
    QTest::mouseDClick(Bar(), Qt::LeftButton, {}, Entry(0)->rect.center());
    ASSERT_NE(Entry(0)->GetPopupMenu(), nullptr);
    EXPECT_TRUE(Entry(0)->GetPopupMenu()->GetMenuBar()->AllCommandsShown());
    EXPECT_TRUE(CUIFMenuBar::GetShowFullMenus());
    Key(Qt::Key_Escape);
    Key(Qt::Key_Escape);
    EXPECT_FALSE(CUIFMenuBar::GetShowFullMenus()) << "Escape ends it";
    GetToolbarOptions().basicCommands.clear();
}

TEST_F(UIFMenuBarTest, TheSameMenuAgainKeepsTheButtonsUnlessForced)
{
    CUIFToolbarButton* first = Bar()->GetButton(0);
    Bar()->RemoveButtonAt(2);
    Bar()->CreateFromMenu(Bar()->GetDefaultMenu());
    EXPECT_EQ(Bar()->GetButton(0), first);
    EXPECT_EQ(Bar()->GetCount(), 2);
    Bar()->CreateFromMenu(Bar()->GetDefaultMenu(), FALSE, TRUE);
    EXPECT_EQ(Entries(Bar()), (QStringList{"&File", "&View", "&Window"})) << "forced: the menu's content comes back";
}

TEST_F(UIFMenuBarTest, ACaptionButtonWithoutAnMDIFrameBeeps)
{
    Bar()->SetMDIChildButtons(TRUE, CUIFMenu(), QIcon(), TRUE, TRUE, TRUE);
    ASSERT_EQ(Bar()->GetSystemButtonCount(), 3);
    const int beeps = qfu::MessageBeepCount();
    CUIFToolbarButton* close = Bar()->GetButton(Bar()->GetCount() - 1);
    QTest::mouseClick(Bar(), Qt::LeftButton, {}, close->rect.center());
    EXPECT_EQ(qfu::MessageBeepCount(), beeps + 1);
    EXPECT_TRUE(chosen.isEmpty());
    Bar()->SetMDIChildButtons(FALSE);
    EXPECT_EQ(Entries(Bar()), (QStringList{"&File", "&View", "&Window"})) << "exactly the child's buttons left";
}

} // namespace
