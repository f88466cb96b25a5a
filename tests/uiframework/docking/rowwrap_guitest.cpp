// Bars in a dock row too short for them: bars of other kinds give up length
// from the row's last one back (a toolbar's chevron lists the buttons that
// no longer fit) down to their least length; a row too short even for
// every bar's least length wraps its last bar into a row of its own.

#include <gtest/gtest.h>
#include "uiframework/bars/CustomizeButton.h"
#include "uiframework/bars/ToolBar.h"
#include "uiframework/docking/DockBar.h"
#include "uiframework/docking/SizingControlBar.h"

#include <QTest>

namespace {

// A bar of another kind with its own size and (when valid) a least size.
class ShrinkBar : public QWidget {
public:
    ShrinkBar(QSize size, QSize least) : m_size(size), m_least(least) {}
    QSize sizeHint() const override { return m_size; }
    QSize minimumSizeHint() const override { return m_least; }

private:
    QSize m_size, m_least;
};

TEST(UIFDockRowWrap, ARowTooShortShrinksItsBarsFromTheLastBackThenWrapsTheLast)
{
    // 't' a bar 200 long that can shrink to 60, 'f' one 150 long that
    // cannot (no least size), 's' a sizing bar (least length 40); each bar
    // of another kind after its gripper of 10. Columns on the left side:
    // the side's height less 2 is their length.
    struct Row {
        const char* name;
        BOOL leftSide;
        int length; // the side's length
        const char* kinds;
        QList<QList<int>> rows; // bar indexes per row, after the layout
        QList<QRect> geometry;
    } table[] = {
        {"both fit", FALSE, 500, "tt", {{0, 1}}, {QRect(10, 0, 200, 30), QRect(220, 0, 200, 30)}},
        {"the last gives up what is missing", FALSE, 350, "tt", {{0, 1}},
         {QRect(10, 0, 200, 30), QRect(220, 0, 130, 30)}},
        {"the last down to its least, then the one before", FALSE, 200, "tt", {{0, 1}},
         {QRect(10, 0, 120, 30), QRect(140, 0, 60, 30)}},
        {"too short for both least lengths: the last wraps", FALSE, 130, "tt", {{0}, {1}},
         {QRect(10, 0, 120, 30), QRect(10, 30, 120, 30)}},
        {"bars that cannot shrink wrap", FALSE, 300, "ff", {{0}, {1}},
         {QRect(10, 0, 150, 30), QRect(10, 30, 150, 30)}},
        {"a lone bar that cannot shrink stays whole", FALSE, 100, "f", {{0}}, {QRect(10, 0, 150, 30)}},
        {"a toolbar leaves a sizing bar its least length", FALSE, 250, "ts", {{0, 1}},
         {QRect(10, 0, 198, 30), QRect(208, 0, 42, 100)}},
        {"too short for both: the toolbar after the sizing bar wraps", FALSE, 100, "st", {{0}, {1}},
         {QRect(0, 0, 100, 100), QRect(10, 100, 90, 30)}},
        {"a column shrinks the same way", TRUE, 202, "tt", {{0, 1}},
         {QRect(0, 10, 30, 120), QRect(0, 140, 30, 60)}},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        QWidget host;
        host.resize(700, 600);
        auto* side = new CUIFDockBar(row.leftSide ? AFX_IDW_DOCKBAR_LEFT : AFX_IDW_DOCKBAR_TOP, &host);
        side->setGeometry(row.leftSide ? QRect(0, 0, 300, row.length) : QRect(0, 0, row.length, 100));
        QList<QWidget*> bars;
        UINT id = 1;
        for (const char* k = row.kinds; *k; ++k) {
            QWidget* bar = nullptr;
            if (*k == 's') {
                auto* sizing = new CUIFSizingControlBar;
                sizing->Create(QString("Bar %1").arg(id), nullptr, QSize(200, 100), TRUE, id);
                sizing->SetMinSize(QSize(40, 60));
                ++id;
                bar = sizing;
            } else if (*k == 't') {
                bar = row.leftSide ? new ShrinkBar(QSize(30, 200), QSize(30, 60)) : new ShrinkBar(QSize(200, 30), QSize(60, 30));
            } else {
                bar = new ShrinkBar(QSize(150, 30), QSize());
            }
            side->DockControlBar(bar, 0);
            bars << bar;
        }
        QList<QList<int>> rows;
        for (const QList<QWidget*>& r : side->BarRows()) {
            rows.append(QList<int>());
            for (QWidget* b : r)
                rows.last() << int(bars.indexOf(b));
        }
        EXPECT_EQ(rows, row.rows);
        QList<QRect> geometry;
        for (QWidget* b : bars)
            geometry << b->geometry();
        EXPECT_EQ(geometry, row.geometry);
    }
}

TEST(UIFDockRowWrap, AShrunkToolbarsChevronListsWhatDoesNotFitAndGivesItBackWhenTheSideGrows)
{
    QWidget host;
    host.resize(700, 300);
    auto* side = new CUIFDockBar(AFX_IDW_DOCKBAR_TOP, &host);
    side->setGeometry(0, 0, 700, 100);
    auto* toolbar = new CUIFToolBar(nullptr, 0xE811);
    toolbar->SetButtons({101, 102, 0, 103, 104, 105, 106});
    toolbar->EnableCustomizeButton(TRUE, 0);
    side->DockControlBar(toolbar, 0);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    const int full = toolbar->sizeHint().width();
    EXPECT_EQ(toolbar->width(), full);
    EXPECT_TRUE(toolbar->GetCustomizeButton()->hiddenButtons.isEmpty());

    // Shorter than the bar: it takes the side's length less its gripper and
    // the chevron lists the buttons beyond.
    side->resize(CUIFDockBar::kGripper + full / 2, 100);
    EXPECT_EQ(toolbar->width(), full / 2);
    EXPECT_FALSE(toolbar->GetCustomizeButton()->hiddenButtons.isEmpty());
    EXPECT_EQ(toolbar->GetCustomizeButton()->hiddenButtons.last(), toolbar->GetButton(toolbar->GetCount() - 2));
    EXPECT_EQ(side->BarRows().size(), 1);

    side->resize(700, 100);
    EXPECT_EQ(toolbar->width(), full);
    EXPECT_TRUE(toolbar->GetCustomizeButton()->hiddenButtons.isEmpty());
}

} // namespace
