#include "controls/GdiHelpers.h"
#include "controls/SkinProgressBar.h"

#include <QEvent>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Counts the paint passes a widget gets.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

TEST(CSkinProgressBar, FillsTheProportionOfTheInnerWidth)
{
    CSkinProgressBar bar;
    bar.resize(202, 20);
    bar.SetShowText(FALSE);
    bar.show();
    bar.SetRange(0, 100);
    bar.SetPos(50);
    const QImage shot = bar.grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(0, 10)), ToQColor(CSkinProgressBar::kFrameColour));
    EXPECT_EQ(QColor(shot.pixel(1, 10)), ToQColor(0xD28264));   // first filled pixel
    EXPECT_EQ(QColor(shot.pixel(100, 10)), ToQColor(0xD28264)); // 100th filled pixel
    EXPECT_EQ(QColor(shot.pixel(101, 10)), ToQColor(0xE6F0DC)); // first empty pixel
    EXPECT_EQ(QColor(shot.pixel(200, 10)), ToQColor(0xE6F0DC));
    EXPECT_EQ(QColor(shot.pixel(201, 10)), ToQColor(CSkinProgressBar::kFrameColour));
}

TEST(CSkinProgressBar, CaptionShowsThePercentageInBothColours)
{
    CSkinProgressBar bar;
    bar.resize(202, 24);
    QFont f = bar.font();
    f.setPixelSize(18);
    bar.setFont(f);
    bar.show();
    bar.SetPos(50);
    const QImage shot = bar.grab().toImage();
    // "50%" straddles the boundary: text pixels on the filled side use the
    // back colour, on the empty side the bar colour.
    int barTextOnBar = 0, backTextOnBack = 0;
    for (int y = 1; y < 23; ++y) {
        for (int x = 60; x < 101; ++x)
            barTextOnBar += QColor(shot.pixel(x, y)) == ToQColor(0xE6F0DC);
        for (int x = 101; x < 140; ++x)
            backTextOnBack += QColor(shot.pixel(x, y)) == ToQColor(0xD28264);
    }
    EXPECT_GT(barTextOnBar, 5);
    EXPECT_GT(backTextOnBack, 5);
}

TEST(CSkinProgressBar, RepaintsOnlyWhenTheFilledWidthChanges)
{
    CSkinProgressBar bar;
    bar.resize(202, 20);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    PaintCounter counter;
    bar.installEventFilter(&counter);
    bar.SetPos(50);
    const int afterFirst = counter.paints;
    EXPECT_GE(afterFirst, 1);
    EXPECT_EQ(bar.SetPos(50), 50); // the same width: the old position, no repaint
    EXPECT_EQ(counter.paints, afterFirst);
    bar.SetPos(51); // 51% of 202 is 103 pixels, not 101: repaint
    EXPECT_EQ(counter.paints, afterFirst + 1);
    bar.resize(300, 20);
    const int afterResize = counter.paints;
    bar.SetPos(51); // resized: the same position repaints
    EXPECT_EQ(counter.paints, afterResize + 1);
}

TEST(CSkinProgressBar, EmptyRangeDrawsNothingAndDoesNotRepaintRepeatedly)
{
    QWidget parent;
    parent.setAutoFillBackground(true);
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, Qt::green);
    parent.setPalette(pal);
    parent.resize(300, 40);
    CSkinProgressBar bar(&parent);
    bar.setGeometry(0, 0, 202, 20);
    parent.show();
    bar.SetRange(10, 10);
    PaintCounter counter;
    bar.installEventFilter(&counter);
    bar.SetPos(5);
    const int first = counter.paints;
    bar.SetPos(7);
    bar.SetPos(20);
    EXPECT_EQ(counter.paints, first);
    EXPECT_EQ(QColor(parent.grab().toImage().pixel(50, 10)), QColor(Qt::green));
}

TEST(CSkinProgressBar, CaptionReplacesThePercentageUntilClearedAgain)
{
    CSkinProgressBar bar;
    bar.resize(202, 20);
    bar.show();
    bar.SetPos(50);
    const QImage percentage = bar.grab().toImage();
    bar.SetText("Writing");
    EXPECT_EQ(bar.GetWindowText(), "Writing");
    const QImage caption = bar.grab().toImage();
    EXPECT_NE(caption, percentage);
    bar.SetText(QString());
    EXPECT_EQ(bar.grab().toImage(), percentage);
}
