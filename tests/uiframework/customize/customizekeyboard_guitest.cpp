// The Keyboard page of the customisation sheet: capturing a key by pressing
// it, assigning and removing shortcuts of a command, and the table kept
// through a save and load.
#include "../frames/FrameFixture.h"

#include "platform/ui/ScriptedPrompts.h"
#include "uiframework/customize/CustomizePageKeyboard.h"
#include "uiframework/customize/CustomizeSheet.h"
#include "uiframework/foundation/KeyboardManager.h"
#include "uiframework/foundation/Workspace.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

class UIFKeyboardPageTest : public UIFFrameFixture<CUIFFrameWnd> {
protected:
    void SetUp() override
    {
        UIFFrameFixture::SetUp();
        ASSERT_TRUE(ws.InitKeyboardManager());
        const UIFAccelTable table{{BYTE(FVIRTKEY | FCONTROL), 'N', WORD(kNew)}};
        GetKeyboardManager()->SetResourceTable(0, table);
        ASSERT_TRUE(GetKeyboardManager()->UpdateAcceleratorTable(0, table));
        sheet = std::make_unique<CUIFToolbarCustomize>(frame.get());
        sheet->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
        page = sheet->KeyboardPage();
        ASSERT_NE(page, nullptr);
        sheet->Pages()->setCurrentWidget(page);
        page->Capture()->setFocus();
    }
    void TearDown() override
    {
        sheet.reset();
        UIFFrameFixture::TearDown();
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers mods) { QTest::keyPress(page->Capture(), key, mods); }
    void Release(Qt::Key key, Qt::KeyboardModifiers mods) { QTest::keyRelease(page->Capture(), key, mods); }
    void CtrlShiftF5()
    {
        Press(Qt::Key_Control, Qt::ControlModifier);
        Press(Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
        Press(Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
    }
    QStringList Keys()
    {
        QStringList keys;
        for (int i = 0; i < page->CurrentKeys()->count(); ++i)
            keys << page->CurrentKeys()->item(i)->text();
        return keys;
    }
    void SelectCommand(const QString& text)
    {
        for (int i = 0; i < page->Commands()->count(); ++i)
            if (page->Commands()->item(i)->text() == text)
                page->Commands()->setCurrentRow(i);
    }

    CUIFWorkspace ws;
    std::unique_ptr<CUIFToolbarCustomize> sheet;
    CUIFKeyboardPage* page = nullptr;
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService scopedPrompts{prompts};
};

TEST_F(UIFKeyboardPageTest, CtrlThenShiftThenF5IsCapturedAndStaysAfterTheRelease)
{
    CtrlShiftF5();
    EXPECT_EQ(page->Capture()->text(), QStringLiteral("Ctrl+Shift+F5"));
    Release(Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
    Release(Qt::Key_Shift, Qt::ControlModifier);
    Release(Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(page->Capture()->text(), QStringLiteral("Ctrl+Shift+F5"));
    EXPECT_TRUE(page->Capture()->IsKeyComplete());
    // A new press starts over.
    Press(Qt::Key_Insert, Qt::NoModifier);
    EXPECT_EQ(page->Capture()->text(), QStringLiteral("Insert"));
    // Escape alone clears and keeps the focus.
    Press(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(page->Capture()->text().isEmpty());
    EXPECT_TRUE(page->Capture()->hasFocus());
}

TEST_F(UIFKeyboardPageTest, TabAloneMovesTheFocusOn)
{
    ASSERT_TRUE(page->Capture()->hasFocus());
    QTest::keyClick(page->Capture(), Qt::Key_Tab);
    EXPECT_FALSE(page->Capture()->hasFocus());
    EXPECT_TRUE(page->Capture()->text().isEmpty());
}

TEST_F(UIFKeyboardPageTest, TabAfterACapturedKeyKeepsItSoTheKeyboardAloneAssignsIt)
{
    SelectCommand(QStringLiteral("Open"));
    page->Capture()->setFocus();
    Press(Qt::Key_Control, Qt::ControlModifier);
    Press(Qt::Key_F7, Qt::ControlModifier);
    Release(Qt::Key_F7, Qt::ControlModifier);
    Release(Qt::Key_Control, Qt::NoModifier);
    // The release reaches the widget the press gave the focus to.
    QTest::keyPress(page->Capture(), Qt::Key_Tab);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(page->Capture()->text(), QStringLiteral("Ctrl+F7"));
    ASSERT_TRUE(page->AssignButton()->hasFocus());
    QTest::keyClick(page->AssignButton(), Qt::Key_Space);
    EXPECT_EQ(Keys(), QStringList{"Ctrl+F7"});
    EXPECT_EQ(GetKeyboardManager()->Table(0)->size(), 2);
    // The disabled Assign hands the focus back to the commands.
    EXPECT_TRUE(page->Commands()->hasFocus());
}

TEST_F(UIFKeyboardPageTest, KeysAreAssignedAndRemovedAndTheTableKeepsThemThroughASaveAndLoad)
{
    SelectCommand(QStringLiteral("Open"));
    EXPECT_TRUE(Keys().isEmpty());
    // A key in use names its command.
    Press(Qt::Key_Control, Qt::ControlModifier);
    Press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(page->AssignedTo(), QStringLiteral("New"));
    CtrlShiftF5();
    EXPECT_TRUE(page->AssignedTo().isEmpty());
    QTest::mouseClick(page->AssignButton(), Qt::LeftButton);
    page->Capture()->setFocus();
    Press(Qt::Key_F7, Qt::NoModifier);
    QTest::mouseClick(page->AssignButton(), Qt::LeftButton);
    EXPECT_EQ(Keys(), (QStringList{"Ctrl+Shift+F5", "F7"}));
    EXPECT_EQ(GetKeyboardManager()->Table(0)->size(), 3);

    page->CurrentKeys()->setCurrentRow(0);
    QTest::mouseClick(page->RemoveButton(), Qt::LeftButton);
    EXPECT_EQ(Keys(), QStringList{"F7"});
    const UIFAccelTable expected{{BYTE(FVIRTKEY | FCONTROL), 'N', WORD(kNew)}, {FVIRTKEY, WORD(VK_F1 + 6), WORD(kOpen)}};
    EXPECT_EQ(*GetKeyboardManager()->Table(0), expected);

    ASSERT_TRUE(ws.SaveState(QString(), &frame->Core()));
    GetKeyboardManager()->ResetAll();
    EXPECT_EQ(GetKeyboardManager()->Table(0)->size(), 1);
    ASSERT_TRUE(ws.LoadState(QString(), &frame->Core()));
    EXPECT_EQ(*GetKeyboardManager()->Table(0), expected);
}

TEST_F(UIFKeyboardPageTest, ARefusedKeyChangesNothingAndResetAllAsksFirst)
{
    SelectCommand(QStringLiteral("Open"));
    page->canAssign = [](const UIFAccel&) { return false; };
    Press(Qt::Key_F7, Qt::NoModifier);
    QTest::mouseClick(page->AssignButton(), Qt::LeftButton);
    EXPECT_TRUE(Keys().isEmpty());
    page->canAssign = nullptr;
    page->Capture()->setFocus();
    Press(Qt::Key_F8, Qt::NoModifier);
    QTest::mouseClick(page->AssignButton(), Qt::LeftButton);
    EXPECT_EQ(Keys(), QStringList{"F8"});

    prompts.answerMessageBox(IDNO);
    QTest::mouseClick(page->ResetAllButton(), Qt::LeftButton);
    EXPECT_EQ(Keys(), QStringList{"F8"});
    prompts.answerMessageBox(IDYES);
    QTest::mouseClick(page->ResetAllButton(), Qt::LeftButton);
    EXPECT_TRUE(Keys().isEmpty());
    EXPECT_EQ(GetKeyboardManager()->Table(0)->size(), 1);
}

} // namespace
