// The status prompt: a toolbar button or a menu item under the mouse shows
// its command's prompt in the frame's status bar, and the idle text comes
// back once none is hot or the menu closes; the string id a command's
// prompt is looked up under.

#include "../frames/FrameFixture.h"

#include "uiframework/bars/StatusBar.h"
#include "uiframework/bars/ToolbarButton.h"
#include "uiframework/foundation/MessageString.h"

#include <QDialog>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

constexpr UINT kPrint = 103;
constexpr UINT kBarId = 0xE832;

class CommandPromptTest : public UIFFrameFixture<CUIFFrameWnd> {
protected:
    void Populate() override
    {
        status = new CUIFStatusBar;
        status->SetIndicators({0});
        status->SetText(QStringLiteral("Ready"));
        frame->SetStatusBar(status);
        bar = new CUIFToolBar(nullptr, kBarId);
        bar->InsertButton(new CUIFToolbarButton(kNew, -1, QStringLiteral("New")));
        bar->InsertSeparator();
        bar->InsertButton(new CUIFToolbarButton(kPrint, -1, QStringLiteral("Print")));
        bar->ShowTextLabels(TRUE);
        frame->AddControlBar(bar);
        frame->commandPrompt = [](UINT id) {
            switch (id) {
            case kNew: return QStringLiteral("Makes a new album\nNew");
            case kOpen: return QStringLiteral("Opens an album");
            default: return QString(); // Print has none
            }
        };
    }
    QPoint Centre(int index) const { return bar->GetButton(index)->rect.center(); }

    CUIFStatusBar* status = nullptr;
    CUIFToolBar* bar = nullptr;
};

TEST_F(CommandPromptTest, AToolbarButtonShowsItsPromptWhileHotAndTheIdleTextComesBack)
{
    QApplication::processEvents();
    Hover(bar, Centre(0));
    EXPECT_EQ(status->GetText(), QStringLiteral("Makes a new album")) << "the prompt's first line";
    Hover(bar, Centre(1));
    EXPECT_EQ(status->GetText(), QStringLiteral("Ready")) << "a separator is no command";
    Hover(bar, Centre(0));
    Hover(bar, Centre(2));
    EXPECT_EQ(status->GetText(), QString()) << "a command without a prompt shows none";
    Leave(bar);
    EXPECT_EQ(status->GetText(), QStringLiteral("Ready"));
    // Customising, the buttons show nothing.
    CUIFToolBar::SetCustomizeMode(TRUE);
    Hover(bar, Centre(0));
    EXPECT_EQ(status->GetText(), QStringLiteral("Ready"));
    CUIFToolBar::SetCustomizeMode(FALSE);
}

TEST_F(CommandPromptTest, AMenuItemShowsItsPromptAndTheMenuClosingTakesItBack)
{
    CUIFMenuBar* menuBar = frame->GetMenuBar();
    ASSERT_NE(menuBar, nullptr);
    auto* file = dynamic_cast<CUIFToolbarMenuButton*>(menuBar->GetButton(0));
    ASSERT_NE(file, nullptr);
    QTest::mouseClick(menuBar, Qt::LeftButton, {}, file->rect.center());
    CUIFPopupMenu* popup = file->GetPopupMenu();
    ASSERT_NE(popup, nullptr);
    CUIFPopupMenuBar* items = popup->GetMenuBar();
    ASSERT_NE(items, nullptr);
    int open = -1;
    for (int i = 0; i < items->GetCount(); ++i)
        if (items->GetButton(i)->nID == kOpen)
            open = i;
    ASSERT_GE(open, 0);
    Hover(items, items->GetButton(open)->rect.center());
    EXPECT_EQ(status->GetText(), QStringLiteral("Opens an album"));
    popup->CloseChain();
    QApplication::processEvents();
    EXPECT_EQ(status->GetText(), QStringLiteral("Ready"));
}

TEST_F(CommandPromptTest, ABarInADialogLeavesTheFramesStatusBarAlone)
{
    QDialog dialog(frame.get());
    auto* inDialog = new CUIFToolBar(&dialog, kBarId + 1);
    inDialog->InsertButton(new CUIFToolbarButton(kNew, -1, QStringLiteral("New")));
    inDialog->ShowTextLabels(TRUE);
    inDialog->resize(inDialog->CalcSize(TRUE));
    dialog.show();
    QApplication::processEvents();
    Hover(inDialog, inDialog->GetButton(0)->rect.center());
    EXPECT_EQ(status->GetText(), QStringLiteral("Ready"));
}

TEST(CommandPrompt, TheStringIdOfACommandsPrompt)
{
    const struct {
        UINT command, id;
    } rows[] = {
        {UINT(-1), AFX_IDS_IDLEMESSAGE}, {0, AFX_IDS_IDLEMESSAGE}, {101, 101},
        {0xF000, 0xEF00},                {0xF020, 0xEF02},         {0xF1EF, 0xEF1E},
        {0xF1F0, 0xF1F0},                {0xFF00, 0xEF1F},         {0xFFFF, 0xEF1F},
    };
    for (const auto& r : rows)
        EXPECT_EQ(PromptStringId(r.command), r.id) << std::hex << r.command;
}

} // namespace
