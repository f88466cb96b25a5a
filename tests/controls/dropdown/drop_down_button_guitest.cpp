#include "../MessageRecorder.h"

#include "controls/GdiHelpers.h"
#include "controls/dropdown/DropDownButton.h"
#include "controls/dropdown/DropDownListBox.h"
#include "controls/dropdown/DropDownPopup.h"
#include "platform/ui/ControlIds.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using controlstest::MessageRecorder;

namespace {

constexpr UINT kId = 30901;

// A main window with a status-bar-like parent holding the drop-down, made
// with the main window's colours.
class DropDownTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        main.resize(600, 400);
        bar = new MessageRecorder(&main);
        bar->setGeometry(0, 370, 600, 25);
        button = new CDropDownButton();
        ASSERT_TRUE(button->Create(QString(), QRect(), bar, kId, 0xDBE6D6, 0x00FFFF, 0xFF0000, 0x0000FF, nullptr,
                                   0xFFFFFF, 0));
        button->setGeometry(130, 2, 148, 21);
        button->GetListBox()->SetHighlightColor(0x64FFFF);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    }

    void fill(const QStringList& items)
    {
        for (const QString& s : items)
            button->GetListBox()->AddItem(s);
    }

    CDropDownPopup* popup() { return button->GetPopup(); }
    CDropDownListBox* list() { return button->GetListBox(); }

    void clickButton() { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(20, 10)); }

    void clickItem(int row)
    {
        const QRect r = list()->visualItemRect(list()->item(row));
        QTest::mouseMove(list()->viewport(), r.center());
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, r.center());
    }

    MessageRecorder main;
    MessageRecorder* bar = nullptr;
    CDropDownButton* button = nullptr;
};

TEST_F(DropDownTest, CreateGivesTheButtonItsIdAndTheListItsOwn)
{
    EXPECT_EQ(qfu::findControl<CDropDownButton>(&main, kId), button);
    EXPECT_EQ(qfu::controlId(list()), IDC_DROPDOWN_LIST);
    EXPECT_EQ(list()->GetBackgroundColor(), 0xFFFFFFu);
    CDropDownButton orphan;
    EXPECT_FALSE(orphan.Create("x", QRect(), nullptr, 1, 0, 0, 0, 0, nullptr, 0, 0));
}

TEST_F(DropDownTest, SelectingAnItemNotifiesParentAndMainWindowWithTheIndex)
{
    fill({"DVD Video Disc", "VCD 2.0 Video Disc", "SVCD Video Disc"});
    list()->SetItemData(2, 3);
    clickButton();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup()));
    EXPECT_TRUE(button->IsOpen());
    clickItem(2);
    EXPECT_FALSE(popup()->isVisible());
    QCoreApplication::processEvents();

    const auto toBar = bar->of(WM_DROPDOWN_SELECTED);
    const auto toMain = main.of(WM_DROPDOWN_SELECTED);
    ASSERT_EQ(toBar.size(), 1);
    ASSERT_EQ(toMain.size(), 1);
    EXPECT_EQ(toBar[0].wParam, kId);
    EXPECT_EQ(toBar[0].lParam, 2);
    EXPECT_EQ(toMain[0].wParam, kId);
    EXPECT_EQ(toMain[0].lParam, 2);
    EXPECT_EQ(list()->GetItemData(int(toMain[0].lParam)).toInt(), 3);
    EXPECT_EQ(button->text(), "SVCD Video Disc");
    EXPECT_EQ(list()->GetCommittedIndex(), 2);
    EXPECT_FALSE(button->IsOpen());

    // The popup told the main window when it showed and when it hid.
    const auto shown = main.of(WM_DROPDOWN_SHOWN);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].wParam, WPARAM(TRUE));
    EXPECT_EQ(shown[1].wParam, WPARAM(FALSE));
}

TEST_F(DropDownTest, ChoosingTheCurrentItemAgainStillReportsIt)
{
    fill({"A", "B"});
    clickButton();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup()));
    clickItem(1);
    QCoreApplication::processEvents();
    clickButton();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup()));
    clickItem(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->of(WM_DROPDOWN_SELECTED).size(), 2);
    EXPECT_FALSE(popup()->isVisible());
}

TEST_F(DropDownTest, ThePopupOpensAboveTheButtonAsHighAsItsItems)
{
    clickButton(); // no items: the greatest height
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup()));
    EXPECT_EQ(list()->height(), 100);
    const QRect b(button->mapToGlobal(QPoint(0, 0)), button->size());
    EXPECT_EQ(popup()->geometry().bottom(), b.top() - 1);
    EXPECT_EQ(popup()->geometry().left(), b.left());
    EXPECT_EQ(popup()->width(), button->width());
    popup()->hide();

    fill({"one", "two", "three"});
    button->m_listWidth = 220;
    clickButton();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup()));
    EXPECT_EQ(list()->height(), 48); // three items of 16 pixels
    EXPECT_EQ(popup()->width(), 220);
    popup()->hide();

    for (int i = 0; i < 30; ++i)
        list()->AddItem(QString("profile %1").arg(i));
    button->m_maxListHeight = 258;
    clickButton();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup()));
    EXPECT_EQ(list()->height(), 258);
    popup()->hide();
}

TEST_F(DropDownTest, ClickingTheButtonWhileOpenClosesWithoutReopening)
{
    fill({"A", "B"});
    clickButton();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup()));
    clickButton();
    QCoreApplication::processEvents();
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_TRUE(bar->of(WM_DROPDOWN_SELECTED).isEmpty());
    // And the next click opens it again.
    clickButton();
    EXPECT_TRUE(popup()->isVisible());
    popup()->hide();
}

TEST_F(DropDownTest, ArrowKeysWithTheMouseElsewhereCloseAndRestoreTheCommittedChoice)
{
    fill({"A", "B", "C"});
    list()->SetCommittedIndex(0);
    list()->SetCurSel(0);
    clickButton();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup()));
    QTest::keyClick(list(), Qt::Key_Down);
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_EQ(list()->GetCurSel(), 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(bar->of(WM_DROPDOWN_SELECTED).isEmpty());
    EXPECT_TRUE(main.of(WM_DROPDOWN_SELECTED).isEmpty());
}

TEST_F(DropDownTest, HoveringMakesTheButtonHotAndAsksForItsPrompt)
{
    const QImage cold = button->grab().toImage();
    EXPECT_EQ(QColor(cold.pixel(3, 3)), ToQColor(0xDBE6D6));
    EXPECT_EQ(QColor(cold.pixel(0, 0)), ToQColor(0)); // the frame
    QTest::mouseMove(button, QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->IsHot(); }));
    const QImage hot = button->grab().toImage();
    EXPECT_EQ(QColor(hot.pixel(3, 3)), ToQColor(0x00FFFF));
    QCoreApplication::processEvents();
    const auto prompt = main.of(WM_SETMESSAGESTRING);
    ASSERT_EQ(prompt.size(), 1);
    EXPECT_EQ(prompt[0].wParam, kId);
    QTest::mouseMove(&main, QPoint(10, 10));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !button->IsHot(); }));
}

// Reached with Tab, the button shows a dotted frame in its text colour (the
// status bar's format button was a stop that showed nothing).
TEST_F(DropDownTest, TheKeyboardFocusShowsAsADottedFrame)
{
    auto frameInk = [&] {
        const QImage shot = button->grab().toImage();
        int ink = 0;
        for (int x = 4; x < shot.width() - 4; ++x)
            ink += QColor(shot.pixel(x, 2)) == ToQColor(0xFF0000) ? 1 : 0;
        return ink;
    };
    auto* before = new QLineEdit(&main);
    before->setGeometry(10, 10, 100, 22);
    before->show();
    QWidget::setTabOrder(before, button);
    main.activateWindow();
    before->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return before->hasFocus(); }));
    EXPECT_EQ(frameInk(), 0);
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->hasFocus(); }));
    EXPECT_GT(frameInk(), 10);
}

TEST_F(DropDownTest, ListRowsDrawInTheBackgroundAndTheSelectedOneHighlighted)
{
    fill({"A", "B"});
    list()->SetCurSel(1);
    clickButton();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup()));
    const QImage shot = list()->viewport()->grab().toImage();
    const QRect r0 = list()->visualItemRect(list()->item(0));
    const QRect r1 = list()->visualItemRect(list()->item(1));
    EXPECT_EQ(r1.height(), 16);
    EXPECT_EQ(QColor(shot.pixel(r0.right() - 1, r0.center().y())), QColor(Qt::white));
    EXPECT_EQ(QColor(shot.pixel(r1.right() - 1, r1.center().y())), ToQColor(0x64FFFF));
    popup()->hide();
}

TEST_F(DropDownTest, AddingTheSecondItemSelectsTheCommittedOne)
{
    list()->SetCommittedIndex(0);
    list()->AddItem("A");
    EXPECT_EQ(list()->GetCurSel(), -1);
    list()->AddItem("B");
    EXPECT_EQ(list()->GetCurSel(), 0);
    list()->RemoveAll();
    EXPECT_EQ(list()->GetCount(), 0);
    EXPECT_EQ(list()->GetCommittedIndex(), 0);
}

} // namespace
