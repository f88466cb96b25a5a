// The masked edit with real keys: what a mask, a template and valid
// characters accept and refuse (a refusal beeps and changes nothing), how the
// caret moves through the groups, and the text set or pasted by a program.

#include "platform/ui/Beep.h"
#include "uiframework/propgrid/MaskEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class MaskEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        edit.resize(200, 24);
        edit.show();
        edit.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
        edit.setFocus();
    }

    // A date field: two digits, a slash, two digits, a slash, four digits.
    void useDate()
    {
        edit.EnableMask(QStringLiteral("DD DD DDDD"), QStringLiteral("__/__/____"), QLatin1Char(' '));
        edit.setCursorPosition(0);
    }
    void type(const QString& text) { QTest::keyClicks(&edit, text); }
    int beeps() const { return qfu::MessageBeepCount() - m_beeps; }
    void resetBeeps() { m_beeps = qfu::MessageBeepCount(); }

    CUIFMaskEdit edit;
    int m_beeps = qfu::MessageBeepCount();
};

TEST_F(MaskEditTest, DigitsFillAGroupAndTheCaretJumpsPastTheLiteral)
{
    useDate();
    EXPECT_EQ(edit.text(), QStringLiteral("__/__/____")) << "the template is the text at first";
    ASSERT_TRUE(edit.SetMaskedText(QString(), TRUE));
    edit.setText(edit.GetMaskedText());
    edit.setCursorPosition(0);
    resetBeeps();
    type(QStringLiteral("12"));
    EXPECT_EQ(edit.text(), QStringLiteral("12/  /    "));
    EXPECT_EQ(edit.cursorPosition(), 3) << "past the slash, at the second group";
    type(QStringLiteral("0"));
    EXPECT_EQ(edit.text(), QStringLiteral("12/0 /    "));
    EXPECT_EQ(beeps(), 0);
    EXPECT_EQ(edit.GetEnteredText(), QStringLiteral("120"));
    EXPECT_EQ(edit.GetEnteredText(TRUE), QStringLiteral("120     "));
}

TEST_F(MaskEditTest, MaskClassesAcceptAndRefuse)
{
    struct Case {
        const char* mask;
        QChar ch;
        bool accepted;
    };
    const Case cases[] = {
        {"D", QLatin1Char('5'), true},  {"D", QLatin1Char('x'), false}, {"D", QLatin1Char(' '), false},
        {"d", QLatin1Char(' '), true},  {"d", QLatin1Char('7'), true},  {"C", QLatin1Char('q'), true},
        {"C", QLatin1Char('1'), false}, {"c", QLatin1Char(' '), true},  {"A", QLatin1Char('9'), true},
        {"A", QLatin1Char('-'), false}, {"a", QLatin1Char(' '), true},  {"+", QLatin1Char('-'), true},
        {"+", QLatin1Char('+'), true},  {"+", QLatin1Char('3'), false}, {"X", QLatin1Char('1'), false},
    };
    for (const Case& c : cases) {
        edit.EnableMask(QString::fromLatin1(c.mask), QStringLiteral("_"), QLatin1Char(' '));
        edit.setCursorPosition(0);
        resetBeeps();
        QTest::keyClick(&edit, c.ch.toLatin1());
        EXPECT_EQ(edit.text() == QString(c.ch), c.accepted) << c.mask << " '" << c.ch.toLatin1() << "'";
        EXPECT_EQ(beeps(), c.accepted ? 0 : 1) << c.mask << " '" << c.ch.toLatin1() << "'";
    }
}

TEST_F(MaskEditTest, BackspaceAtAGroupStartMovesToThePreviousGroup)
{
    useDate();
    ASSERT_TRUE(edit.SetMaskedText(QStringLiteral("12/34/2020"), TRUE));
    edit.setText(edit.GetMaskedText());
    edit.setCursorPosition(3);
    resetBeeps();
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("12/34/2020")) << "nothing deleted";
    EXPECT_EQ(edit.cursorPosition(), 2) << "the end of the first group";
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("1 /34/2020"));
    EXPECT_EQ(edit.cursorPosition(), 1);
    // Delete at a group's end beeps; inside it pulls the rest of the run left.
    edit.setCursorPosition(5);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(beeps(), 1);
    edit.setCursorPosition(6);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), QStringLiteral("1 /34/020 "));
    // Insert has no overwrite switch here.
    QTest::keyClick(&edit, Qt::Key_Insert);
    EXPECT_EQ(edit.text(), QStringLiteral("1 /34/020 "));
}

TEST_F(MaskEditTest, ArrowsHomeAndEndStayInTheGroups)
{
    useDate();
    ASSERT_TRUE(edit.SetMaskedText(QStringLiteral("12/34/2020"), TRUE));
    edit.setText(edit.GetMaskedText());
    edit.setCursorPosition(4);
    QTest::keyClick(&edit, Qt::Key_Home);
    EXPECT_EQ(edit.cursorPosition(), 3);
    QTest::keyClick(&edit, Qt::Key_End);
    EXPECT_EQ(edit.cursorPosition(), 5);
    QTest::keyClick(&edit, Qt::Key_Right);
    EXPECT_EQ(edit.cursorPosition(), 6) << "from a group's end into the next group";
    QTest::keyClick(&edit, Qt::Key_Left);
    EXPECT_EQ(edit.cursorPosition(), 5) << "from a group's start to the end of the one before";
    QTest::keyClick(&edit, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(edit.selectedText(), QStringLiteral("2020")) << "Ctrl selects the next group";
    QTest::keyClick(&edit, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(edit.selectedText(), QStringLiteral("34"));
}

TEST_F(MaskEditTest, ValidCharactersAloneLimitWhatCanBeTyped)
{
    edit.SetValidChars(QStringLiteral("0123456789"));
    edit.SetWindowText(QStringLiteral("25"));
    edit.setCursorPosition(2);
    resetBeeps();
    type(QStringLiteral("0x0"));
    EXPECT_EQ(edit.text(), QStringLiteral("2500"));
    EXPECT_EQ(beeps(), 1);

    // Only blanks: the value a program set stays, typed letters do not get in.
    edit.SetValidChars(QStringLiteral(" "));
    edit.SetWindowText(QStringLiteral("ac3"));
    EXPECT_EQ(edit.text(), QStringLiteral("ac3"));
    edit.setCursorPosition(3);
    resetBeeps();
    type(QStringLiteral("a "));
    EXPECT_EQ(edit.text(), QStringLiteral("ac3 "));
    EXPECT_EQ(beeps(), 1);
}

TEST_F(MaskEditTest, ProgramTextAndPasteMustFit)
{
    useDate();
    ASSERT_TRUE(edit.SetMaskedText(QStringLiteral("01/02/2003"), TRUE));
    EXPECT_FALSE(edit.SetMaskedText(QStringLiteral("01/02/20031"), TRUE)) << "longer than the mask";
    EXPECT_EQ(edit.GetMaskedText(), QStringLiteral("01/02/2003"));
    EXPECT_FALSE(edit.SetMaskedText(QStringLiteral("01-02-2003"), TRUE)) << "literals must match";
    EXPECT_TRUE(edit.SetMaskedText(QStringLiteral("0102"), FALSE));
    EXPECT_EQ(edit.GetMaskedText(), QStringLiteral("01/02/    "));

    // A text that does not fit is taken back with a beep.
    edit.setText(edit.GetMaskedText());
    resetBeeps();
    edit.SetWindowText(QStringLiteral("ab/cd/efgh"));
    EXPECT_EQ(edit.text(), QStringLiteral("01/02/    "));
    EXPECT_EQ(beeps(), 1);

    // Pasting overwrites from the caret when it fits.
    QApplication::clipboard()->setText(QStringLiteral("1999"));
    edit.setCursorPosition(6);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("01/02/1999"));
    QApplication::clipboard()->setText(QStringLiteral("xy"));
    edit.setCursorPosition(0);
    resetBeeps();
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("01/02/1999"));
    EXPECT_EQ(beeps(), 1);

    // Without a mask, a paste brings in only valid characters.
    edit.DisableMask();
    edit.SetValidChars(QStringLiteral("0123456789"));
    edit.SetWindowText(QStringLiteral("12"));
    edit.setCursorPosition(2);
    QApplication::clipboard()->setText(QStringLiteral("3a"));
    resetBeeps();
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("12"));
    EXPECT_EQ(beeps(), 1);
    QApplication::clipboard()->setText(QStringLiteral("34"));
    edit.setCursorPosition(2);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("1234"));
}

TEST_F(MaskEditTest, TemplateWithoutInputPositionsRefusesEveryKey)
{
    edit.EnableMask(QStringLiteral("DD"), QStringLiteral("--"), QLatin1Char(' '));
    resetBeeps();
    type(QStringLiteral("1"));
    QTest::keyClick(&edit, Qt::Key_Left);
    EXPECT_EQ(edit.text(), QStringLiteral("--"));
    EXPECT_EQ(beeps(), 2);
}

} // namespace
