// The Options page of the customisation sheet: the global options switched
// at once, the options a frame cannot use hidden, the usage data reset after
// asking, and the options kept through a save and load.
#include "../frames/FrameFixture.h"

#include "platform/ui/ScriptedPrompts.h"
#include "uiframework/foundation/CommandUsageCounter.h"
#include "uiframework/customize/CustomizePageOptions.h"
#include "uiframework/customize/CustomizeSheet.h"
#include "uiframework/bars/ToolBar.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/foundation/Workspace.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

class UIFOptionsPageTest : public UIFFrameFixture<CUIFFrameWnd> {
protected:
    void SetUp() override
    {
        UIFFrameFixture::SetUp();
        saved = GetToolbarOptions();
        GetToolbarOptions().basicCommands = {kNew};
    }
    void TearDown() override
    {
        GetToolbarOptions() = saved;
        UIFFrameFixture::TearDown();
    }
    CUIFToolbarOptions saved;
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService scopedPrompts{prompts};
};

TEST_F(UIFOptionsPageTest, ABoxSwitchesItsOptionAtOnceAndEnablesItsDependent)
{
    GetToolbarOptions().tooltips = TRUE;
    CUIFToolbarCustomize sheet(frame.get());
    CUIFOptionsPage* page = sheet.OptionsPage();
    EXPECT_TRUE(page->ShortcutKeys()->isEnabled());
    QTest::mouseClick(page->Tooltips(), Qt::LeftButton);
    EXPECT_FALSE(GetToolbarOptions().tooltips);
    EXPECT_FALSE(page->ShortcutKeys()->isEnabled());
    const BOOL recent = GetToolbarOptions().recentlyUsedMenus;
    QTest::mouseClick(page->RecentlyUsedMenus(), Qt::LeftButton);
    EXPECT_NE(GetToolbarOptions().recentlyUsedMenus, recent);
    EXPECT_EQ(page->ShowAllAfterDelay()->isEnabled(), GetToolbarOptions().recentlyUsedMenus != FALSE);
}

TEST_F(UIFOptionsPageTest, OptionsTheFrameCannotUseAreHidden)
{
    struct Row {
        UINT flags;
        bool basicCommands;
        bool menusShown, largeIconsShown;
    };
    const Row rows[] = {{0, true, true, true}, {0, false, false, true}, {UIFCUSTOMIZE_NO_LARGE_ICONS, true, true, false}};
    for (const Row& row : rows) {
        GetToolbarOptions().basicCommands = row.basicCommands ? QList<UINT>{kNew} : QList<UINT>{};
        CUIFToolbarCustomize sheet(frame.get(), TRUE, row.flags);
        CUIFOptionsPage* page = sheet.OptionsPage();
        EXPECT_EQ(page->RecentlyUsedMenus()->isVisibleTo(page), row.menusShown) << row.flags;
        EXPECT_EQ(page->LargeIcons()->isVisibleTo(page), row.largeIconsShown) << row.flags;
        EXPECT_FALSE(page->Look2000()->isVisibleTo(page)); // not offered
    }
}

TEST_F(UIFOptionsPageTest, TheUsageDataIsResetOnlyAfterYes)
{
    GetCommandUsageCounter().Reset();
    GetCommandUsageCounter().AddCommand(kOpen);
    CUIFToolbarCustomize sheet(frame.get());
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    sheet.Pages()->setCurrentWidget(sheet.OptionsPage());
    prompts.answerMessageBox(IDNO);
    QTest::mouseClick(sheet.OptionsPage()->ResetUsage(), Qt::LeftButton);
    EXPECT_EQ(GetCommandUsageCounter().GetCount(kOpen), 1u);
    prompts.answerMessageBox(IDYES);
    QTest::mouseClick(sheet.OptionsPage()->ResetUsage(), Qt::LeftButton);
    EXPECT_EQ(prompts.callsOf(qfu::CScriptedPrompts::Kind::MessageBox).size(), 2);
    EXPECT_EQ(GetCommandUsageCounter().GetCount(kOpen), 0u);
}

TEST_F(UIFOptionsPageTest, TheOptionsSurviveASaveAndLoad)
{
    CUIFWorkspace ws;
    GetToolbarOptions().tooltips = TRUE;
    {
        CUIFToolbarCustomize sheet(frame.get());
        QTest::mouseClick(sheet.OptionsPage()->Tooltips(), Qt::LeftButton);
    }
    ASSERT_TRUE(ws.SaveState(QString(), &frame->Core()));
    GetToolbarOptions().tooltips = TRUE;
    ASSERT_TRUE(ws.LoadState(QString(), &frame->Core()));
    EXPECT_FALSE(GetToolbarOptions().tooltips);
}

TEST_F(UIFOptionsPageTest, EveryBoxIsKeptThroughASaveAndALoadAndShowsSoAfterwards)
{
    // The classic look offers Look 2000.
    CUIFVisualManager::SetDefaultManager(nullptr);
    CUIFWorkspace ws;
    CUIFToolbarOptions& o = GetToolbarOptions();
    struct Row {
        const char* name;
        QCheckBox* (CUIFOptionsPage::*box)() const;
        std::function<BOOL()> value;
    };
    const Row rows[] = {
        {"recently used menus", &CUIFOptionsPage::RecentlyUsedMenus, [&o] { return o.recentlyUsedMenus; }},
        {"show all after a delay", &CUIFOptionsPage::ShowAllAfterDelay, [&o] { return o.showAllMenusAfterDelay; }},
        {"large icons", &CUIFOptionsPage::LargeIcons, [&o] { return o.largeIcons; }},
        {"tooltips", &CUIFOptionsPage::Tooltips, [&o] { return o.tooltips; }},
        {"shortcut keys", &CUIFOptionsPage::ShortcutKeys, [&o] { return o.shortcutKeys; }},
        {"look 2000", &CUIFOptionsPage::Look2000, [] { return CUIFVisualManager::GetActiveManager()->look2000; }},
    };
    for (const Row& row : rows) {
        // The boxes the others depend on are on, so every box can be clicked.
        o.tooltips = TRUE;
        o.recentlyUsedMenus = TRUE;
        const BOOL before = row.value();
        {
            CUIFToolbarCustomize sheet(frame.get(), TRUE, UIFCUSTOMIZE_LOOK_2000);
            sheet.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
            sheet.Pages()->setCurrentWidget(sheet.OptionsPage());
            QCheckBox* box = (sheet.OptionsPage()->*row.box)();
            ASSERT_TRUE(box->isVisible() && box->isEnabled()) << row.name;
            EXPECT_EQ(box->isChecked(), before != FALSE) << row.name;
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
            EXPECT_EQ(row.value() != FALSE, before == FALSE) << row.name;
            ASSERT_TRUE(ws.SaveState(QString(), &frame->Core())) << row.name;
            // Back as before, then the stored state is loaded.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
            ASSERT_EQ(row.value(), before) << row.name;
        }
        ASSERT_TRUE(ws.LoadState(QString(), &frame->Core())) << row.name;
        EXPECT_EQ(row.value() != FALSE, before == FALSE) << row.name;
        CUIFToolbarCustomize again(frame.get(), TRUE, UIFCUSTOMIZE_LOOK_2000);
        EXPECT_EQ((again.OptionsPage()->*row.box)()->isChecked(), before == FALSE) << row.name;
    }
    CUIFToolBar::SwitchLargeIcons(FALSE);
}

} // namespace
