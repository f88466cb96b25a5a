// The Menus page of the customisation sheet: the menu the bar shows while
// customising, each menu keeping its edits, reset, context menus edited on
// the bar, and the menu animation and shadow options.
#include "../frames/FrameFixture.h"

#include "platform/ui/ScriptedPrompts.h"
#include "uiframework/customize/CustomizePageMenu.h"
#include "uiframework/customize/CustomizeSheet.h"
#include "uiframework/foundation/MenuStateCache.h"
#include "uiframework/foundation/ContextMenuManager.h"
#include "uiframework/foundation/Workspace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

constexpr UINT kKindId = 300;

CUIFMenu KindMenu()
{
    CUIFMenu menu;
    menu.AddSubMenu(QStringLiteral("&File")).AddCommand(kNew, QStringLiteral("&New"));
    menu.AddSubMenu(QStringLiteral("&Edit")).AddCommand(kOpen, QStringLiteral("&Open"));
    return menu;
}

class UIFMenuPageTest : public UIFFrameFixture<CUIFFrameWnd> {
protected:
    void TearDown() override
    {
        if (CUIFToolbarCustomize* open = CUIFToolbarCustomize::Current())
            open->OnClose();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GetToolbarOptions().menuShadows = TRUE;
        UIFFrameFixture::TearDown();
    }
    CUIFMenuBar* Bar() { return frame->GetMenuBar(); }
    CUIFMenuPage* Open(UINT flags = UIFCUSTOMIZE_MENU_ANIMATIONS | UIFCUSTOMIZE_MENU_SHADOWS)
    {
        auto* sheet = new CUIFToolbarCustomize(frame.get(), TRUE, flags);
        EXPECT_TRUE(sheet->Create());
        return sheet->MenuPage();
    }
    void Close()
    {
        CUIFToolbarCustomize::Current()->OnClose();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Chooses an entry of a combo box with the keyboard.
    static void Choose(QComboBox* combo, int index)
    {
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        ASSERT_EQ(combo->currentIndex(), index);
    }
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService scopedPrompts{prompts};
};

TEST_F(UIFMenuPageTest, TheAnimationListMapsToTheOptionBothWays)
{
    struct Row {
        int stored, index;
    } const rows[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {999, 4}, {7, 0}, {-1, 0}};
    for (const Row& r : rows) {
        EXPECT_EQ(CUIFMenuPage::AnimationIndexForValue(r.stored), r.index) << r.stored;
        if (r.stored == r.index || r.stored == 999) {
            EXPECT_EQ(CUIFMenuPage::AnimationValueForIndex(r.index), r.stored) << r.index;
        }
    }
    GetToolbarOptions().menuAnimation = 999;
    CUIFMenuPage* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Animation()->currentIndex(), page->Animation()->count() - 1);
    Choose(page->Animation(), 2);
    EXPECT_EQ(GetToolbarOptions().menuAnimation, 2);
    Choose(page->Animation(), page->Animation()->count() - 1);
    EXPECT_EQ(GetToolbarOptions().menuAnimation, 999);
    QTest::mouseClick(page->Shadows(), Qt::LeftButton);
    EXPECT_FALSE(GetToolbarOptions().menuShadows);
}

TEST_F(UIFMenuPageTest, AnimationAndShadowsShowOnlyWithTheSheetsFlags)
{
    CUIFMenuPage* page = Open(0);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->Animation()->isVisibleTo(page));
    EXPECT_FALSE(page->Shadows()->isVisibleTo(page));
    EXPECT_TRUE(page->FrameMenus()->isVisibleTo(page));
}

TEST_F(UIFMenuPageTest, EachMenuKeepsItsEditsAndClosingPutsTheStartingMenuBack)
{
    Bar()->AddTemplateMenu(kKindId, KindMenu());
    CUIFMenuPage* page = Open();
    page->SetDocumentKindName([](UINT id) { return id == kKindId ? QStringLiteral("Album") : QString(); });
    ASSERT_EQ(page->FrameMenus()->count(), 2);
    EXPECT_EQ(page->FrameMenus()->itemText(0), QStringLiteral("Album"));
    EXPECT_EQ(page->FrameMenus()->currentIndex(), 1) << "the frame's own menu is showing";

    Choose(page->FrameMenus(), 0);
    EXPECT_EQ(Entries(Bar()), (QStringList{"&File", "&Edit"}));
    Bar()->RemoveButtonAt(1);
    Choose(page->FrameMenus(), 1);
    EXPECT_EQ(Entries(Bar()), (QStringList{"&File", "&View", "&Window"}));
    Bar()->RemoveButtonAt(0);
    Choose(page->FrameMenus(), 0);
    EXPECT_EQ(Entries(Bar()), QStringList{"&File"});
    Close();
    EXPECT_EQ(Bar()->GetCurrentMenu(), Bar()->GetDefaultMenu());
    EXPECT_EQ(Entries(Bar()), (QStringList{"&View", "&Window"}));
}

TEST_F(UIFMenuPageTest, ResetAsksFirstAndRestoresOnlyTheChosenMenu)
{
    Bar()->AddTemplateMenu(kKindId, KindMenu());
    CUIFMenuPage* page = Open();
    Choose(page->FrameMenus(), 0);
    Bar()->RemoveButtonAt(1);
    Choose(page->FrameMenus(), 1);
    Bar()->RemoveButtonAt(2);
    ASSERT_EQ(Entries(Bar()), (QStringList{"&File", "&View"}));

    prompts.answerMessageBox(IDNO);
    QTest::mouseClick(page->ResetButton(), Qt::LeftButton);
    EXPECT_EQ(Entries(Bar()), (QStringList{"&File", "&View"}));
    prompts.answerMessageBox(IDYES);
    QTest::mouseClick(page->ResetButton(), Qt::LeftButton);
    EXPECT_TRUE(prompts.callsOf(qfu::CScriptedPrompts::Kind::MessageBox).last().text.contains(
        page->FrameMenus()->currentText()));
    EXPECT_EQ(Entries(Bar()), (QStringList{"&File", "&View", "&Window"}));
    Choose(page->FrameMenus(), 0);
    EXPECT_EQ(Entries(Bar()), QStringList{"&File"}) << "the document kind's menu keeps its edit";
}

TEST_F(UIFMenuPageTest, WhatThePageChangedSurvivesASaveAndLoad)
{
    CUIFWorkspace ws;
    CUIFMenuPage* page = Open();
    Choose(page->Animation(), 3);
    Bar()->RemoveButtonAt(1);
    Close();
    ASSERT_TRUE(ws.SaveState(QString(), &frame->Core()));
    GetToolbarOptions().menuAnimation = 0;

    CUIFFrameWnd other;
    other.LoadFrame(kFrameMenuId, FrameMenu());
    ASSERT_TRUE(ws.LoadState(QString(), &other.Core()));
    EXPECT_EQ(GetToolbarOptions().menuAnimation, 3);
    EXPECT_EQ(Entries(other.GetMenuBar()), (QStringList{"&File", "&Window"}));
}

TEST_F(UIFMenuPageTest, WithoutAContextMenuManagerTheContextListIsHidden)
{
    CUIFMenuPage* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->ContextMenus()->isVisibleTo(page));
    EXPECT_FALSE(page->ResetContextButton()->isVisibleTo(page));
}

// A context menu chosen in its list shows on the bar, where its items are
// edited like a menu's; the edits stay with the manager's menu, its reset
// asks first, and a frame menu (or the list's first entry) takes the bar back.
TEST_F(UIFMenuPageTest, AContextMenuIsEditedOnTheBarAndKeepsItsEdits)
{
    CUIFContextMenuManager menus;
    CUIFMenu popup;
    popup.AddCommand(kNew, QStringLiteral("&Cut"));
    popup.AddCommand(kOpen, QStringLiteral("C&opy"));
    const CUIFMenu* registered = menus.AddMenu(QStringLiteral("Edit"), 0x1A, popup);
    Bar()->AddTemplateMenu(kKindId, KindMenu());
    CUIFMenuPage* page = Open();
    ASSERT_EQ(page->ContextMenus()->count(), 2);
    EXPECT_TRUE(page->ContextMenus()->isEnabled());
    EXPECT_FALSE(page->ResetContextButton()->isEnabled());

    Choose(page->ContextMenus(), 1);
    EXPECT_EQ(Entries(Bar()), (QStringList{"&Cut", "C&opy"}));
    EXPECT_TRUE(page->ResetContextButton()->isEnabled());
    EXPECT_FALSE(page->ResetButton()->isEnabled()) << "no frame menu on the bar to reset";
    Bar()->RemoveButtonAt(0);
    Choose(page->ContextMenus(), 0);
    EXPECT_EQ(Entries(Bar()), (QStringList{"&File", "&View", "&Window"}));
    EXPECT_FALSE(page->ResetContextButton()->isEnabled());
    CUIFMenu shown;
    ASSERT_TRUE(menus.GetCustomizedMenu(0x1A, shown));
    ASSERT_EQ(shown.items.size(), 1);
    EXPECT_EQ(shown.items[0].id, UINT(kOpen));

    Choose(page->ContextMenus(), 1);
    EXPECT_EQ(Entries(Bar()), QStringList{"C&opy"});
    prompts.answerMessageBox(IDNO);
    QTest::mouseClick(page->ResetContextButton(), Qt::LeftButton);
    EXPECT_EQ(Entries(Bar()), QStringList{"C&opy"});
    prompts.answerMessageBox(IDYES);
    QTest::mouseClick(page->ResetContextButton(), Qt::LeftButton);
    EXPECT_TRUE(prompts.callsOf(qfu::CScriptedPrompts::Kind::MessageBox).last().text.contains("Edit"));
    EXPECT_EQ(Entries(Bar()), (QStringList{"&Cut", "C&opy"}));
    ASSERT_TRUE(menus.GetCustomizedMenu(0x1A, shown));
    EXPECT_EQ(shown.items.size(), 2);

    // A frame menu chosen takes the bar back and clears the context choice.
    Choose(page->FrameMenus(), 0);
    EXPECT_EQ(Entries(Bar()), (QStringList{"&File", "&Edit"}));
    EXPECT_EQ(page->ContextMenus()->currentIndex(), 0);
    Choose(page->ContextMenus(), 1);
    Close();
    EXPECT_EQ(Bar()->GetCurrentMenu(), Bar()->GetDefaultMenu());
    EXPECT_EQ(Entries(Bar()), (QStringList{"&File", "&View", "&Window"}));
    GetMenuStateCache().RemoveMenu(registered);
}

} // namespace
