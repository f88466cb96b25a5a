// The buffered list as its user sees it: the grey hint in the middle of an
// empty list and only there, every key reported to the parent before the list
// acts on it, and the scrolling state while the thumb is dragged.

#include "../MessageRecorder.h"

#include "controls/ControlStrings.h"
#include "controls/lists/BufferedListCtrl.h"
#include "controls/lists/BufferedListHint.h"
#include "platform/messages/MessageIds.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>

#include <gtest/gtest.h>

using controlstest::MessageRecorder;

namespace {

struct BufferedList : ::testing::Test {
    MessageRecorder parent;
    CBufferedListCtrl* list = nullptr;

    void SetUp() override
    {
        SetControlStringLoader([](UINT id) { return id == 57477 ? QStringLiteral("Drop photos here") : QString(); });
        parent.resize(320, 240);
        list = new CBufferedListCtrlEx(&parent);
        list->setColumnCount(2);
        list->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size")});
        list->setGeometry(10, 10, 300, 220);
        parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    }
    void TearDown() override { SetControlStringLoader({}); }

    void addRows(int n)
    {
        for (int i = 0; i < n; ++i)
            list->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("row %1").arg(i), QStringLiteral("1 KB")}));
    }
    // The bounding box of what is drawn over the empty viewport's base, null
    // when nothing is; only the hint's own grey counts as the hint.
    QRect greyBox()
    {
        const QImage image = list->viewport()->grab().toImage();
        const QRgb base = list->palette().color(QPalette::Base).rgb() & 0xFFFFFF;
        QRect box;
        bool grey = false;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y) & 0xFFFFFF;
                grey = grey || c == kBufferedListHintRgb;
                if (c != base)
                    box |= QRect(x, y, 1, 1);
            }
        }
        return grey ? box : QRect();
    }
};

TEST(BufferedListLayout, TheHintIsCentredOnTheRowsArea)
{
    struct Case {
        QRect client;
        QSize text;
        QRect want;
    };
    for (const Case& c : {Case{QRect(0, 0, 300, 200), QSize(100, 14), QRect(100, 93, 100, 14)},
                          Case{QRect(5, 0, 301, 201), QSize(100, 15), QRect(105, 93, 100, 15)},
                          // Wider than the list: starts left of it, still centred.
                          Case{QRect(0, 0, 80, 40), QSize(120, 10), QRect(-20, 15, 120, 10)}}) {
        EXPECT_EQ(BufferedListHintRect(c.client, c.text), c.want);
    }
}

TEST_F(BufferedList, AnEmptyListShowsTheGreyHintCentredUntilARowArrives)
{
    EXPECT_TRUE(greyBox().isNull()); // no hint asked for
    list->SetEmptyText(TRUE, 57477);
    QTest::qWait(0);
    const QRect box = greyBox();
    ASSERT_FALSE(box.isNull());
    const QPoint middle = list->viewport()->rect().center();
    EXPECT_LE(std::abs(box.center().x() - middle.x()), 3);
    EXPECT_LE(std::abs(box.center().y() - middle.y()), 3);

    addRows(1);
    EXPECT_TRUE(greyBox().isNull());
    list->clear();
    EXPECT_FALSE(greyBox().isNull());
    list->SetEmptyText(FALSE, 0);
    EXPECT_TRUE(greyBox().isNull());
    list->SetEmptyText(TRUE, 0); // on without a string: nothing to show
    EXPECT_TRUE(greyBox().isNull());
}

TEST_F(BufferedList, KeysArePostedToTheParentBeforeTheListMoves)
{
    addRows(3);
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(0));
    struct Case {
        Qt::Key key;
        WPARAM vk;
    };
    for (const Case c : {Case{Qt::Key_Down, 0x28}, Case{Qt::Key_Delete, 0x2E}, Case{Qt::Key_F2, 0x71},
                         Case{Qt::Key_A, 'A'}}) {
        parent.got.clear();
        QTest::keyClick(list, c.key);
        EXPECT_TRUE(parent.of(WM_LIST_KEYDOWN).isEmpty()); // posted, not sent
        QApplication::processEvents();
        const auto got = parent.of(WM_LIST_KEYDOWN);
        ASSERT_EQ(got.size(), 1) << c.key;
        EXPECT_EQ(got[0].wParam, c.vk);
        EXPECT_EQ(got[0].lParam, LPARAM(0));
    }
    EXPECT_EQ(list->currentItem(), list->topLevelItem(1)); // the default handling still ran
}

TEST_F(BufferedList, DraggingTheThumbIsScrolling)
{
    addRows(200);
    QScrollBar* bar = list->verticalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->isVisible(); })); // shown by the next layout
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.pageStep = bar->pageStep();
    option.singleStep = bar->singleStep();
    const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    ASSERT_FALSE(thumb.isEmpty());

    EXPECT_FALSE(list->IsScrolling());
    QTest::mousePress(bar, Qt::LeftButton, {}, thumb.center());
    EXPECT_TRUE(list->IsScrolling());
    QTest::mouseMove(bar, thumb.center() + QPoint(0, 40));
    EXPECT_TRUE(list->IsScrolling());
    QTest::mouseRelease(bar, Qt::LeftButton, {}, thumb.center() + QPoint(0, 40));
    EXPECT_FALSE(list->IsScrolling());
    EXPECT_GT(bar->value(), 0);
}

} // namespace
