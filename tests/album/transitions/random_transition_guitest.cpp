// "Randomize Transition Effect": the saved subset shown, moving effects
// between the lists, and what OK stores in each mode.

#include "album/transitions/RandomTransitionDlg.h"
#include "album/transitions/TransitionListBox.h"
#include "app/settings/AppSettings.h"
#include "datamodel/DVDImage.h"
#include "platform/ui/ScriptedPrompts.h"
#include "render/transitions/TransitionCatalogue.h"

#include <QCheckBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

struct RandomDialog : ::testing::Test {
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use{prompts};
    CTransitionSettings saved;
    QStringList savedSubset = CDVDImage::GetTransitionSubset();
    BOOL savedValid = CDVDImage::GetEmptyTransitionSubsetIsValid();

    void SetUp() override
    {
        if (GetTransitionList().isEmpty())
            LoadBuiltinTransitions();
        saved = GetAppSettings()->m_transition;
        GetAppSettings()->m_transition.m_arrTransitionName.clear();
        GetAppSettings()->m_transition.m_bEmptySubsetIsValid = 0;
    }
    void TearDown() override
    {
        GetAppSettings()->m_transition = saved;
        CDVDImage::SetTransitionSubset(savedSubset);
        CDVDImage::SetEmptyTransitionSubsetIsValid(savedValid);
    }
};

TEST_F(RandomDialog, FirstStartPutsEveryEffectButTheFirstInTheSubset)
{
    const int count = int(GetTransitionList().size());
    ASSERT_GE(count, 4);
    CRandomTransitionDlg dlg(FALSE);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.SubsetList()->count(), count - 1);
    ASSERT_EQ(dlg.UnselectedList()->count(), 1);
    EXPECT_EQ(dlg.UnselectedList()->EntryAt(0), 0);
    EXPECT_TRUE(dlg.OkButton()->isEnabled());
}

TEST_F(RandomDialog, MovesKeepOrderSelectAndGateOk)
{
    CRandomTransitionDlg dlg(FALSE);
    dlg.OnInitDialog();
    const int count = int(GetTransitionList().size());
    dlg.OnRemoveAll();
    EXPECT_EQ(dlg.SubsetList()->count(), 0);
    EXPECT_FALSE(dlg.OkButton()->isEnabled());
    // Remove All moved them in order to the top: entry 1, 2, ... then 0.
    EXPECT_EQ(dlg.UnselectedList()->EntryAt(0), 1);
    EXPECT_EQ(dlg.UnselectedList()->EntryAt(count - 1), 0);
    dlg.UnselectedList()->setCurrentRow(count - 1);
    dlg.OnAdd();
    EXPECT_EQ(dlg.SubsetList()->EntryAt(0), 0);
    EXPECT_EQ(dlg.SubsetList()->currentRow(), 0);
    EXPECT_EQ(dlg.UnselectedList()->currentRow(), count - 2); // the new last one
    EXPECT_TRUE(dlg.OkButton()->isEnabled());
}

TEST_F(RandomDialog, OkSortsByCatalogueAndSavesOnlyWhenAsked)
{
    const QList<TransitionEntry*>& list = GetTransitionList();
    {
        CRandomTransitionDlg dlg(FALSE);
        dlg.OnInitDialog();
        dlg.OnRemoveAll();
        for (int row : {2, 0}) { // entries 3 then (after the first move) 1
            dlg.UnselectedList()->setCurrentRow(row);
            dlg.OnAdd();
        }
        dlg.DefaultCheck()->setChecked(false);
        dlg.accept();
        EXPECT_EQ(dlg.GetResult(), (QStringList{list[1]->name, list[3]->name}));
        EXPECT_TRUE(GetAppSettings()->m_transition.m_arrTransitionName.isEmpty());
    }
    {
        CRandomTransitionDlg dlg(FALSE);
        dlg.OnInitDialog();
        dlg.OnRemoveAll();
        dlg.UnselectedList()->setCurrentRow(1);
        dlg.OnAdd();
        dlg.accept();
        EXPECT_EQ(GetAppSettings()->m_transition.m_arrTransitionName, QStringList{list[2]->name});
        EXPECT_EQ(GetAppSettings()->m_transition.m_bEmptySubsetIsValid, 1);
        EXPECT_EQ(CDVDImage::GetTransitionSubset(), QStringList{list[2]->name});
    }
    // A saved subset is shown as it is.
    CRandomTransitionDlg again(FALSE);
    again.OnInitDialog();
    ASSERT_EQ(again.SubsetList()->count(), 1);
    EXPECT_EQ(again.SubsetList()->EntryAt(0), 2);
}

TEST_F(RandomDialog, AnEmptySubsetIsConfirmedFirst)
{
    CRandomTransitionDlg dlg(TRUE);
    dlg.OnInitDialog();
    dlg.OnRemoveAll();
    prompts.answerMessageBox(IDNO);
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    ASSERT_EQ(prompts.callsOf(qfu::CScriptedPrompts::Kind::MessageBox).size(), 1);
    EXPECT_TRUE(prompts.calls().last().text.startsWith(QStringLiteral("Warning: The subset")));
    EXPECT_TRUE(GetAppSettings()->m_transition.m_arrTransitionName.isEmpty());
    EXPECT_EQ(GetAppSettings()->m_transition.m_bEmptySubsetIsValid, 0);
}

} // namespace
