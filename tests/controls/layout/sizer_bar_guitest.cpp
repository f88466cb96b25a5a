// The layout engine over real child windows, and the splitter bar dragged
// with the mouse between two panes.

#include "controls/layout/LayoutEngine.h"
#include "controls/layout/SizerBar.h"
#include "platform/ui/ControlIds.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A dialog with two panes and a horizontal splitter bar between them; the
// pane above answers the size query with a minimum height of 60.
struct PanesDialog : CMessageReceiver<QWidget> {
    LAYOUTRULE rules[6];
    CLayoutEngine engine;
    QWidget* top;
    QWidget* bottom;
    CSizerBar* bar;
    QList<LAYOUTNOTIFY> moves;

    static LAYOUTRULE* build(LAYOUTRULE* r)
    {
        r[0].Set(LR_VGROUP, 0, 0);
        r[1].Set(LR_KEEPSIZE, 10, 0);
        r[2].Set(LR_FIXED, 11, 6);
        r[3].Set(LR_FILL, 12, 0);
        r[4].Set(LR_ENDGROUP, -1, 0);
        r[5].Set(LR_ENDTABLE, -1, 0);
        return r;
    }

    PanesDialog()
        : engine(build(rules))
    {
        resize(300, 400);
        top = new QWidget(this);
        qfu::setControlId(top, 10);
        top->setGeometry(0, 0, 300, 150);
        bottom = new QWidget(this);
        qfu::setControlId(bottom, 12);
        bar = new CSizerBar(this);
        bar->Create(this, &engine, 11, QRect(), true);
        MapMessage(RegisterLayoutMessage(), [this](WPARAM id, LPARAM l, const QVariant&) -> LRESULT {
            auto* n = reinterpret_cast<LAYOUTNOTIFY*>(l);
            if (n->code == LAYOUT_SPLITTER_MOVED) {
                moves << *n;
                engine.MoveSplitter(engine.FindRule(int(id)), n->move.dx, n->move.dy, this);
                engine.MoveControls(this);
                return 1;
            }
            if (n->code == LAYOUT_QUERY_SIZE && id == 10) {
                n->sizes.minimum.cy = 60;
                return 1;
            }
            return 0;
        });
        engine.InitFromDialog(this);
        engine.LayoutDialog(this, rect());
    }
};

} // namespace

TEST(LayoutEngineWindows, MovesTheChildrenAndAsksThemForSizes)
{
    PanesDialog d;
    EXPECT_EQ(d.top->geometry(), QRect(0, 0, 300, 150));
    EXPECT_EQ(d.bar->geometry(), QRect(0, 150, 300, 6));
    EXPECT_EQ(d.bottom->geometry(), QRect(0, 156, 300, 244));
    LAYOUTSIZES s;
    d.engine.ComputeSizes(&s, d.engine.FindRule(10), &d);
    EXPECT_EQ(s.minimum.cy, 60);
    EXPECT_EQ(s.current, (LAYOUTSIZE{300, 400})); // the parent group's extent
}

TEST(LayoutEngineWindows, HiddenControlsOfAVisibleDialogTakeNoSpace)
{
    PanesDialog d;
    // While the dialog is hidden a hidden pane still counts with its size.
    d.top->hide();
    LAYOUTSIZES s;
    d.engine.ComputeSizes(&s, d.engine.FindRule(10), &d);
    EXPECT_EQ(s.desired.cy, 150);
    d.show();
    QApplication::processEvents();
    d.engine.ComputeSizes(&s, d.engine.FindRule(10), &d);
    EXPECT_EQ(s.desired, (LAYOUTSIZE{0, 0}));
    d.bar->hide();
    d.engine.ComputeSizes(&s, d.engine.FindRule(11), &d);
    EXPECT_EQ(s.minimum, (LAYOUTSIZE{0, 0}));
    EXPECT_EQ(s.maximum, (LAYOUTSIZE{0, 0}));
}

TEST(SizerBar, ReportsTheVerticalMoveOnly)
{
    PanesDialog d;
    d.show();
    QApplication::processEvents();
    ASSERT_EQ(d.bar->IsHorizontal(), 1);
    d.bar->OnLButtonDown(QPoint(100, 3));
    EXPECT_TRUE(d.bar->IsDragging());
    d.bar->OnMouseMove(QPoint(112, 33));
    d.bar->OnLButtonUp(QPoint(112, 33));
    ASSERT_EQ(d.moves.size(), 1);
    EXPECT_EQ(d.moves[0].move.dx, 0);
    EXPECT_EQ(d.moves[0].move.dy, 30);
    EXPECT_EQ(d.moves[0].id, 11);
    EXPECT_EQ(d.top->height(), 180);
    EXPECT_EQ(d.bar->y(), 180);
}

TEST(SizerBar, StopsAtThePaneMinimum)
{
    PanesDialog d;
    d.show();
    QApplication::processEvents();
    d.bar->OnLButtonDown(QPoint(10, 2));
    d.bar->OnMouseMove(QPoint(10, -500));
    d.bar->OnLButtonUp(QPoint(10, -500));
    ASSERT_EQ(d.moves.size(), 1);
    EXPECT_EQ(d.moves[0].move.dy, -90); // 150 high, at least 60
    EXPECT_EQ(d.top->height(), 60);
}

TEST(SizerBar, EscapeCancelsAndAClickReportsNoMove)
{
    PanesDialog d;
    d.show();
    QApplication::processEvents();
    d.bar->OnLButtonDown(QPoint(10, 2));
    d.bar->OnMouseMove(QPoint(10, 40));
    QTest::keyClick(d.bar, Qt::Key_Escape);
    EXPECT_FALSE(d.bar->IsDragging());
    EXPECT_TRUE(d.moves.isEmpty());
    EXPECT_EQ(d.top->height(), 150);
    QTest::mouseClick(d.bar, Qt::LeftButton, {}, QPoint(10, 2));
    ASSERT_EQ(d.moves.size(), 1);
    EXPECT_EQ(d.moves[0].move.dx, 0);
    EXPECT_EQ(d.moves[0].move.dy, 0);
}

TEST(SizerBar, ASquareBarCountsAsVertical)
{
    QWidget parent;
    LAYOUTRULE r[2];
    r[0].Set(LR_HGROUP, 0, 0);
    r[1].Set(LR_ENDTABLE, -1, 0);
    CLayoutEngine engine(r);
    CSizerBar bar;
    bar.Create(&parent, &engine, 5, QRect(0, 0, 8, 8));
    EXPECT_EQ(bar.IsHorizontal(), 0);
}
