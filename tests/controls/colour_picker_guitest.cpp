// The colour picker as a user drives it: the palette opens under the button,
// a cell or a colour from the dialog becomes the button's and the parent is
// told; the 20 colours are shared by every picker and ordered by recency.

#include "MessageRecorder.h"

#include "controls/ColorPalette.h"
#include "controls/ColorPalettePopup.h"
#include "controls/ColorPickerButton.h"
#include "controls/ControlStrings.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/PromptService.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QApplication>
#include <algorithm>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using controlstest::MessageRecorder;

namespace {

QList<int> ranks(const CColorPalette& p)
{
    QList<int> r;
    for (int i = 0; i < CColorPalette::kCells; ++i)
        r << p.Rank(i);
    return r;
}

struct Picker : ::testing::Test {
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use{prompts};
    CColorPalette saved = SharedColorPalette();
    MessageRecorder parent;
    CColorPickerButton* button = nullptr;
    QList<COLORREF> signalled;

    void SetUp() override
    {
        SharedColorPalette() = CColorPalette(); // the table as a run starts it
        parent.resize(300, 200);
        button = new CColorPickerButton(&parent);
        qfu::setControlId(button, 1154);
        button->setGeometry(20, 20, 64, 26);
        QObject::connect(button, &CColorPickerButton::colourPicked, [this](COLORREF c) { signalled << c; });
        parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    }
    void TearDown() override { SharedColorPalette() = saved; }

    CColorPalettePopup* open()
    {
        QTest::mouseClick(button, Qt::LeftButton);
        CColorPalettePopup* popup = button->Palette();
        if (popup && !QTest::qWaitForWindowExposed(popup))
            return nullptr;
        return popup;
    }
    QList<controlstest::Received> picks()
    {
        QApplication::processEvents(); // the choice is posted
        return parent.of(WM_COLOR_PICKED);
    }
};

TEST(ColorPalette, ChoosingACellMakesItTheMostRecentAndMovesTheMoreRecentOnesDown)
{
    CColorPalette p;
    const QList<int> before = ranks(p);
    EXPECT_EQ(before, (QList<int>{1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2}));
    p.Choose(2); // rank 5
    for (int i = 0; i < CColorPalette::kCells; ++i) {
        SCOPED_TRACE(i);
        const int r = before[i];
        EXPECT_EQ(p.Rank(i), i == 2 ? 1 : r < 5 ? r + 1 : r);
    }
    // A colour of the table selects its cell and changes no colour; a new
    // one takes the least recent cell (at first cell 10, 0xF0FBFF).
    const COLORREF red = 0x0000FF;
    EXPECT_EQ(p.ChooseOther(red), 13);
    EXPECT_EQ(p.Colour(13), red);
    EXPECT_EQ(p.Rank(13), 1);
    EXPECT_EQ(p.Colour(10), COLORREF(0xF0FBFF));
    EXPECT_EQ(p.ChooseOther(RGB(1, 2, 3)), 10);
    EXPECT_EQ(p.Colour(10), RGB(1, 2, 3));
    EXPECT_EQ(p.Rank(10), 1);
    QList<int> sorted = ranks(p);
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < CColorPalette::kCells; ++i)
        EXPECT_EQ(sorted[i], i + 1);
}

TEST(ColorPalette, ThePopupOpensBelowTheButtonOrAboveAndShiftedLeftAtTheScreensEdges)
{
    const QSize size(73, 118);
    const QRect screen(0, 0, 1280, 1024);
    EXPECT_EQ(CColorPalettePopup::PlaceFor(QRect(100, 100, 64, 26), size, screen), QPoint(100, 126));
    EXPECT_EQ(CColorPalettePopup::PlaceFor(QRect(100, 950, 64, 26), size, screen), QPoint(100, 950 - 118));
    EXPECT_EQ(CColorPalettePopup::PlaceFor(QRect(1250, 100, 64, 26), size, screen), QPoint(1280 - 73, 126));
}

TEST_F(Picker, ACellClickedBecomesTheButtonsColourAndTheParentIsTold)
{
    CColorPalettePopup* popup = open();
    ASSERT_TRUE(popup);
    // Under the button's bottom-left corner (the offscreen platform moves
    // every window by its frame of a few pixels).
    const QPoint below = button->mapToGlobal(QPoint(0, button->height()));
    EXPECT_LE((popup->pos() - below).manhattanLength(), 4) << popup->pos().x() << "," << popup->pos().y();
    QTest::mouseClick(popup->Cell(13), Qt::LeftButton);
    const auto got = picks();
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].wParam, WPARAM(0x0000FF));
    EXPECT_EQ(got[0].lParam, LPARAM(1154));
    EXPECT_EQ(signalled, QList<COLORREF>{0x0000FF});
    EXPECT_EQ(button->GetPickedColor(), COLORREF(0x0000FF));
    EXPECT_EQ(SharedColorPalette().Rank(13), 1);
    EXPECT_FALSE(button->Palette());
    // The swatch shows it.
    const QImage face = button->grab().toImage();
    EXPECT_EQ(QColor(face.pixel(20, button->height() / 2)), QColor(Qt::red));
}

TEST_F(Picker, OtherTakesTheDialogsColourAndACancelledDialogKeepsThePaletteOpen)
{
    CColorPalettePopup* popup = open();
    ASSERT_TRUE(popup);
    prompts.answerColourCancelled();
    QTest::mouseClick(popup->OtherButton(), Qt::LeftButton);
    ASSERT_TRUE(button->Palette());
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(picks().isEmpty());

    prompts.answerColour(RGB(1, 2, 3));
    QTest::mouseClick(popup->OtherButton(), Qt::LeftButton);
    const auto got = picks();
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].wParam, WPARAM(RGB(1, 2, 3)));
    EXPECT_EQ(SharedColorPalette().Colour(10), RGB(1, 2, 3)); // the least recent cell
    const auto asked = prompts.callsOf(qfu::CScriptedPrompts::Kind::ChooseColor);
    ASSERT_EQ(asked.size(), 2);
}

TEST_F(Picker, AClickOutsideClosesThePaletteAndChangesNothing)
{
    button->SetPickedColor(RGB(9, 9, 9));
    const QList<int> before = ranks(SharedColorPalette());
    CColorPalettePopup* popup = open();
    ASSERT_TRUE(popup);
    QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(-20, -20));
    QApplication::processEvents();
    EXPECT_FALSE(button->Palette());
    EXPECT_TRUE(picks().isEmpty());
    EXPECT_EQ(button->GetPickedColor(), RGB(9, 9, 9));
    EXPECT_EQ(ranks(SharedColorPalette()), before);
}

TEST_F(Picker, ADisabledPickerShowsNoSwatch)
{
    button->SetPickedColor(RGB(255, 0, 0));
    QImage face = button->grab().toImage();
    const QPoint inSwatch(20, button->height() / 2);
    EXPECT_EQ(QColor(face.pixel(inSwatch)), QColor(Qt::red));
    button->setEnabled(false);
    face = button->grab().toImage();
    EXPECT_NE(QColor(face.pixel(inSwatch)), QColor(Qt::red));
}

TEST_F(Picker, OtherIsNamedInTheUsersLanguage)
{
    // Before the language layer installs its lookup the English text shows.
    CColorPalettePopup* popup = open();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->OtherButton()->text(), QStringLiteral("Other..."));
    popup->close();
    QApplication::processEvents();

    SetControlStringLoader([](UINT id) {
        return id == CColorPalettePopup::kOtherTextId ? QStringLiteral("Andere...") : QString();
    });
    popup = open();
    SetControlStringLoader({});
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->OtherButton()->text(), QStringLiteral("Andere..."));
}

} // namespace
