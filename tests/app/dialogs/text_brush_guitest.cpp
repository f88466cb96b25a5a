// The Text Brush dialog as a user drives it: the kind picked with its radio
// button, colours chosen through the colour dialog, a texture picked from the
// texture folder's list; OK hands the brush back, Cancel leaves it alone.

#include "app/dialogs/TextBrushDlg.h"
#include "datamodel/ProjectOptions.h"
#include "platform/ui/PromptService.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct TextBrush : ::testing::Test {
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use{prompts};
    _TextBrushStyle caller{};
    std::unique_ptr<CTextBrushDlg> dlg;

    void open()
    {
        dlg = std::make_unique<CTextBrushDlg>();
        dlg->m_pBrushStyle = &caller;
        dlg->OnInitDialog();
        dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    }
    void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2)); }
};

TEST_F(TextBrush, AGradientWithBothColoursChosenComesBackOnOk)
{
    caller.nType = 0;
    caller.clrSolid = RGB(10, 20, 30);
    caller.nValue2 = 7;
    open();
    EXPECT_TRUE(dlg->KindRadio(0)->isChecked());
    EXPECT_EQ(dlg->WorkingBrush().clrSolid, RGB(10, 20, 30));
    EXPECT_FALSE(dlg->GradientButton()->isVisible());
    EXPECT_FALSE(dlg->TextureCombo()->isEnabled());

    click(dlg->KindRadio(1));
    EXPECT_TRUE(dlg->GradientButton()->isVisible());
    prompts.answerColour(RGB(200, 0, 0));
    click(dlg->SolidButton()); // the first gradient colour
    prompts.answerColour(RGB(0, 0, 200));
    click(dlg->GradientButton());
    dlg->accept();
    EXPECT_EQ(caller.nType, 1);
    EXPECT_EQ(caller.clrGradient1, RGB(200, 0, 0));
    EXPECT_EQ(caller.clrGradient2, RGB(0, 0, 200));
    EXPECT_EQ(caller.nValue1, 90);
    EXPECT_EQ(caller.nValue2, 7);
    EXPECT_EQ(caller.clrSolid, RGB(10, 20, 30)); // taken over from the caller, kept
}

TEST_F(TextBrush, ATexturePickedFromTheListAndCancelKeepsTheCallersBrush)
{
    caller.nType = 2;
    SetOptionsText(caller.szTextureName, QStringLiteral("ocean.png"));
    open();
    QComboBox* textures = dlg->TextureCombo();
    ASSERT_GE(textures->count(), 2);
    EXPECT_TRUE(dlg->KindRadio(2)->isChecked());
    EXPECT_TRUE(textures->isEnabled());
    EXPECT_EQ(textures->currentText(), QStringLiteral("ocean.png"));
    // The texture kind has no colour to choose.
    click(dlg->SolidButton());
    EXPECT_TRUE(prompts.callsOf(qfu::CScriptedPrompts::Kind::ChooseColor).isEmpty());

    textures->setFocus();
    QTest::keyClick(textures, Qt::Key_Up);
    const QString picked = textures->currentText();
    EXPECT_NE(picked, QStringLiteral("ocean.png"));
    EXPECT_EQ(GetOptionsText(dlg->WorkingBrush().szTextureName), picked);
    dlg->reject();
    EXPECT_EQ(GetOptionsText(caller.szTextureName), QStringLiteral("ocean.png"));

    open();
    textures = dlg->TextureCombo();
    textures->setFocus();
    QTest::keyClick(textures, Qt::Key_Up);
    dlg->accept();
    EXPECT_EQ(caller.nType, 2);
    EXPECT_EQ(GetOptionsText(caller.szTextureName), picked);
}

} // namespace
