// The list of button images driven with real clicks and keys: rows of
// buttons, a click selects the button under it, Home, End and the arrows move
// the selection, a selection out of view scrolls into it, and selecting by
// image finds the first button showing it.

#include "uiframework/bars/ToolbarButton.h"
#include "uiframework/customize/ToolbarButtonsList.h"
#include "uiframework/foundation/ImageStrip.h"
#include "uiframework/support/KnownColours.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
struct List {
    explicit List(int count, QSize size = QSize(120, 80))
    {
        UseKnownColours();
        strip.SetImageSize(QSize(16, 15));
        QImage cells(16 * count, 15, QImage::Format_ARGB32);
        cells.fill(qRgb(0, 128, 0));
        strip.AddImage(cells);
        list.resize(size);
        list.SetImages(&strip);
        for (int i = 0; i < count; ++i) {
            buttons.push_back(std::make_unique<CUIFToolbarButton>(0, i, QString(), FALSE, TRUE));
            list.AddButton(buttons.back().get());
        }
        list.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
    }
    CUIFImageStrip strip;
    CUIFToolbarButtonsList list;
    std::vector<std::unique_ptr<CUIFToolbarButton>> buttons;
};
} // namespace

TEST(ToolbarButtonsList, ButtonsFlowInRowsOfTheImageSizeAndNeedAScrollBarOnlyWhenLong)
{
    List shortList(3);
    EXPECT_EQ(shortList.list.GetButtonSize(), QSize(22, 22));
    EXPECT_EQ(shortList.list.ScrollBar(), nullptr);
    const QRect first = shortList.buttons[0]->rect, second = shortList.buttons[1]->rect;
    EXPECT_EQ(first.topLeft(), QPoint(4, 5));
    EXPECT_EQ(second.left(), first.right() + 1 + 4);
    EXPECT_EQ(second.top(), first.top());

    List longList(40);
    ASSERT_NE(longList.list.ScrollBar(), nullptr);
    EXPECT_GT(longList.list.GetMaxScrollOffset(), 0);
    // Every button lies left of the scroll bar.
    for (const auto& b : longList.buttons)
        EXPECT_LT(b->rect.right(), longList.list.ScrollBar()->x());
}

TEST(ToolbarButtonsList, AClickSelectsTheButtonUnderItAndKeysMoveTheSelection)
{
    List l(40);
    QSignalSpy changes(&l.list, &CUIFToolbarButtonsList::selectionChanged);
    QTest::keyClick(&l.list, Qt::Key_Right);
    EXPECT_EQ(l.list.GetSelButton(), l.buttons[0].get()); // no selection: the first
    QTest::mouseClick(&l.list, Qt::LeftButton, {}, l.list.ShownRect(l.buttons[2].get()).center());
    EXPECT_EQ(l.list.GetSelButton(), l.buttons[2].get());
    QTest::keyClick(&l.list, Qt::Key_Left);
    EXPECT_EQ(l.list.GetSelButton(), l.buttons[1].get());
    QTest::keyClick(&l.list, Qt::Key_Down);
    EXPECT_EQ(l.list.GetSelButton(), l.buttons[2].get());
    EXPECT_EQ(changes.count(), 4);

    // End selects the last button and scrolls it fully into view.
    QTest::keyClick(&l.list, Qt::Key_End);
    EXPECT_EQ(l.list.GetSelButton(), l.buttons.back().get());
    EXPECT_TRUE(l.list.rect().contains(l.list.ShownRect(l.buttons.back().get())));
    EXPECT_GT(l.list.GetScrollOffset(), 0);
    EXPECT_EQ(l.list.ScrollBar()->value(), l.list.GetScrollOffset());
    QTest::keyClick(&l.list, Qt::Key_Home);
    EXPECT_EQ(l.list.GetSelButton(), l.buttons.front().get());
    EXPECT_TRUE(l.list.rect().contains(l.list.ShownRect(l.buttons.front().get())));
}

TEST(ToolbarButtonsList, SelectingByImageFindsTheFirstButtonShowingItAndRemoveAllEmptiesTheList)
{
    List l(5);
    EXPECT_TRUE(l.list.SelectButtonByImage(3));
    EXPECT_EQ(l.list.GetSelButton(), l.buttons[3].get());
    EXPECT_FALSE(l.list.SelectButtonByImage(9));
    EXPECT_EQ(l.list.GetSelButton(), l.buttons[3].get());
    EXPECT_TRUE(l.list.SelectButtonByImage(-1));
    EXPECT_EQ(l.list.GetSelButton(), nullptr);
    l.list.SelectButtonByImage(2);
    l.list.RemoveAll();
    EXPECT_EQ(l.list.GetSelButton(), nullptr);
    EXPECT_TRUE(l.list.Buttons().isEmpty());
    EXPECT_EQ(l.list.GetScrollOffset(), 0);
    // A disabled list ignores clicks.
    List d(3);
    d.list.setEnabled(false);
    QTest::mouseClick(&d.list, Qt::LeftButton, {}, d.list.ShownRect(d.buttons[1].get()).center());
    EXPECT_EQ(d.list.GetSelButton(), nullptr);
}
