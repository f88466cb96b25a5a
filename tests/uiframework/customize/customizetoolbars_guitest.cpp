// The Toolbars page of the customisation sheet: showing and hiding bars,
// text labels, reset, and user toolbars made, renamed and deleted.
#include "../frames/FrameFixture.h"

#include "platform/ui/ScriptedPrompts.h"
#include "uiframework/customize/CustomizePageToolbars.h"
#include "uiframework/customize/CustomizeSheet.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/foundation/Workspace.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class UIFToolbarsPageTest : public UIFFrameFixture<CUIFFrameWnd> {
protected:
    void Populate() override
    {
        UIFFrameFixture::Populate();
        bar = new CUIFToolBar(nullptr, 0xE801);
        bar->setWindowTitle(QStringLiteral("Standard"));
        bar->SetButtons({kNew, kOpen});
        frame->AddControlBar(bar);
        frame->Core().SetUserToolbarRange(0xE900, 0xE903);
    }
    void TearDown() override
    {
        if (CUIFToolbarCustomize* open = CUIFToolbarCustomize::Current())
            open->OnClose();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UIFFrameFixture::TearDown();
    }
    CUIFToolbarsPage* Open()
    {
        auto* sheet = new CUIFToolbarCustomize(frame.get(), TRUE, UIFCUSTOMIZE_TEXT_LABELS);
        EXPECT_TRUE(sheet->Create());
        return sheet->ToolbarsPage();
    }
    QStringList Names(const CUIFToolbarsPage* page)
    {
        QStringList names;
        for (int i = 0; i < page->List()->count(); ++i)
            names << page->List()->item(i)->text();
        return names;
    }
    QList<UINT> Ids()
    {
        QList<UINT> ids;
        for (int i = 0; i < bar->GetCount(); ++i)
            ids << bar->GetButton(i)->nID;
        return ids;
    }
    CUIFToolBar* bar = nullptr;
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService scopedPrompts{prompts};
};

TEST_F(UIFToolbarsPageTest, TheCheckMarkShowsAndHidesTheBarAndFollowsItFromOutside)
{
    CUIFToolbarsPage* page = Open();
    ASSERT_EQ(Names(page), QStringList{"Standard"});
    QListWidgetItem* item = page->List()->item(0);
    EXPECT_EQ(item->checkState(), Qt::Checked);
    item->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(bar->isVisible());
    item->setCheckState(Qt::Checked);
    EXPECT_TRUE(bar->isVisible());
    CUIFToolbarCustomize::Current()->OnBarLayoutChanged(bar, FALSE);
    EXPECT_EQ(item->checkState(), Qt::Unchecked);
    EXPECT_TRUE(bar->isVisible()); // only the mark follows
}

TEST_F(UIFToolbarsPageTest, TextLabelsAndResetActOnTheSelectedBar)
{
    CUIFToolbarsPage* page = Open();
    ASSERT_TRUE(page->TextLabels()->isVisibleTo(page));
    QTest::mouseClick(page->TextLabels(), Qt::LeftButton);
    EXPECT_TRUE(bar->AreTextLabels());

    bar->RemoveButtonAt(0);
    ASSERT_EQ(Ids(), QList<UINT>{kOpen});
    prompts.answerMessageBox(IDNO);
    QTest::mouseClick(page->ResetButton(), Qt::LeftButton);
    EXPECT_EQ(Ids(), QList<UINT>{kOpen});
    prompts.answerMessageBox(IDYES);
    QTest::mouseClick(page->ResetButton(), Qt::LeftButton);
    EXPECT_EQ(Ids(), (QList<UINT>{kNew, kOpen}));
    EXPECT_TRUE(prompts.callsOf(qfu::CScriptedPrompts::Kind::MessageBox).last().text.contains("Standard"));
}

TEST_F(UIFToolbarsPageTest, AUserToolbarIsMadeRenamedAndDeleted)
{
    CUIFToolbarsPage* page = Open();
    EXPECT_FALSE(page->RenameButton()->isEnabled()); // Standard is no user toolbar
    QString answer = QStringLiteral("Mine");
    page->askName = [&](QString& name) {
        name = answer;
        return true;
    };
    QTest::mouseClick(page->NewButton(), Qt::LeftButton);
    EXPECT_EQ(Names(page), (QStringList{"Standard", "Mine"}));
    CUIFToolBar* mine = page->SelectedBar();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->GetBarId(), 0xE900u);
    EXPECT_TRUE(mine->IsCustomizing()); // takes buttons at once
    EXPECT_TRUE(page->RenameButton()->isEnabled());

    answer = QStringLiteral("Ours");
    QTest::mouseClick(page->RenameButton(), Qt::LeftButton);
    EXPECT_EQ(mine->windowTitle(), QStringLiteral("Ours"));
    EXPECT_EQ(Names(page), (QStringList{"Standard", "Ours"}));

    prompts.answerMessageBox(IDYES);
    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    EXPECT_EQ(Names(page), QStringList{"Standard"});
    EXPECT_TRUE(frame->Core().GetUserToolbars().isEmpty());
}

TEST_F(UIFToolbarsPageTest, TheNameDialogTakesOnlyANonEmptyName)
{
    CUIFToolbarNameDialog dialog{QString()};
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    QTest::keyClicks(dialog.Edit(), "Bar");
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    dialog.Edit()->setText("   ");
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
}

TEST_F(UIFToolbarsPageTest, TheNameDialogSpeaksTheFrameworksLanguageAndItsLabelsKeyFocusesTheName)
{
    ASSERT_TRUE(SetUIFLanguage(QStringLiteral("de")));
    struct EnglishAfter {
        ~EnglishAfter() { SetUIFLanguage(QStringLiteral("en")); }
    } english;
    CUIFToolbarNameDialog dialog{QStringLiteral("Meine")};
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QStringList buttons;
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        buttons << b->text();
    EXPECT_EQ(buttons, (QStringList{"OK", "Abbrechen"}));
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0]->buddy(), dialog.Edit()) << "the label draws its key underlined, not as an \"&\"";

    dialog.OkButton()->setFocus();
    QTest::keyClick(&dialog, Qt::Key_N, Qt::AltModifier); // "&Name der Symbolleiste:"
    EXPECT_TRUE(dialog.Edit()->hasFocus());
    QPushButton* cancel = nullptr;
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Abbrechen"))
            cancel = b;
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(UIFToolbarsPageTest, WhatThePageChangedSurvivesASaveAndLoad)
{
    CUIFWorkspace ws;
    CUIFToolbarsPage* page = Open();
    QTest::mouseClick(page->TextLabels(), Qt::LeftButton); // Standard gets text labels
    bar->RemoveButtonAt(0);
    page->askName = [](QString& name) {
        name = QStringLiteral("Mine");
        return true;
    };
    QTest::mouseClick(page->NewButton(), Qt::LeftButton);
    // An empty user toolbar is not kept: it gets a button first.
    ASSERT_NE(page->SelectedBar(), nullptr);
    page->SelectedBar()->InsertButton(new CUIFToolbarButton(kGrid, QStringLiteral("Grid")));
    CUIFToolbarCustomize::Current()->OnClose();
    ASSERT_TRUE(ws.SaveState(QString(), &frame->Core()));

    CUIFFrameWnd other;
    other.Core().SetUserToolbarRange(0xE900, 0xE903);
    other.LoadFrame(kFrameMenuId, FrameMenu());
    auto* standard = new CUIFToolBar(nullptr, 0xE801);
    standard->SetButtons({kNew, kOpen});
    other.AddControlBar(standard);
    ASSERT_TRUE(ws.LoadState(QString(), &other.Core()));
    EXPECT_TRUE(standard->AreTextLabels());
    ASSERT_EQ(standard->GetCount(), 1);
    EXPECT_EQ(standard->GetButton(0)->nID, kOpen);
    ASSERT_EQ(other.Core().GetUserToolbars().size(), 1);
    EXPECT_EQ(other.Core().GetUserToolbars()[0]->windowTitle(), QStringLiteral("Mine"));
    EXPECT_EQ(other.Core().GetUserToolbars()[0]->GetButton(0)->nID, kGrid);
}

} // namespace
