// The slide bar as the trim dialog's user sees it: the track over the whole
// width, the range over its part, the thumb at the position and never beyond
// the right end; a left click moves the position and tells the parent.

#include "MessageRecorder.h"

#include "controls/SlideBar.h"
#include "platform/messages/MessageIds.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using controlstest::MessageRecorder;

namespace {

QImage solid(int w, int h, QColor c)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(c);
    return image;
}

const QColor kTrack(Qt::gray);
const QColor kRange(Qt::blue);
const QColor kThumb(Qt::red);
const QColor kBackground(0xEC, 0xE9, 0xD8); // 0xD8E9EC as a COLORREF

struct Bar : ::testing::Test {
    MessageRecorder parent;
    CSlideBar* bar = nullptr;

    void SetUp() override
    {
        parent.resize(260, 60);
        bar = new CSlideBar(&parent);
        bar->setGeometry(10, 10, 200, 24);
        bar->SetBitmaps(solid(8, 6, kTrack), solid(8, 6, kRange), solid(10, 20, kThumb));
        bar->total = 1000;
        parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    }
    QImage shot() { return bar->grab().toImage(); }
    QColor at(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)); }
    QList<controlstest::Received> clicks()
    {
        QApplication::processEvents(); // the click is posted
        return parent.of(WM_SLIDEBAR_CLICK);
    }
};

TEST_F(Bar, ALeftClickMovesThePositionAndPostsItToTheParent)
{
    struct Case {
        int x;
        int percent;
    };
    for (const Case c : {Case{0, 0}, Case{101, 50}, Case{199, 99}}) {
        SCOPED_TRACE(c.x);
        parent.got.clear();
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(c.x, 12));
        EXPECT_EQ(bar->GetPos(), c.percent);
        const auto got = clicks();
        ASSERT_EQ(got.size(), 1);
        EXPECT_EQ(got[0].wParam, WPARAM(c.percent));
        EXPECT_EQ(got[0].lParam, LPARAM(0));
    }
    // The right button, moves and a disabled bar change nothing.
    parent.got.clear();
    QTest::mouseClick(bar, Qt::RightButton, {}, QPoint(20, 12));
    QTest::mouseMove(bar, QPoint(150, 12));
    bar->setEnabled(false);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(150, 12));
    EXPECT_EQ(bar->GetPos(), 99);
    EXPECT_TRUE(clicks().isEmpty());
}

TEST_F(Bar, TrackRangeAndThumbAreDrawnWhereTheValuesPutThem)
{
    bar->rangeStart = 250; // x 50
    bar->rangeEnd = 500;   // to x 100
    bar->SetPos(0);
    QImage image = shot();
    const int middle = 12; // the pictures are centred on the 24-pixel bar
    EXPECT_EQ(at(image, 5, middle), kThumb);
    EXPECT_EQ(at(image, 30, middle), kTrack);
    EXPECT_EQ(at(image, 60, middle), kRange);
    EXPECT_EQ(at(image, 99, middle), kRange);
    EXPECT_EQ(at(image, 100, middle), kTrack);
    EXPECT_EQ(at(image, 30, 0), kBackground); // above the 6-row track
    EXPECT_EQ(at(image, 5, 1), kBackground); // the thumb is 20 high: rows 2 to 21
    EXPECT_EQ(at(image, 5, 2), kThumb);
    EXPECT_EQ(at(image, 5, 21), kThumb);

    // At 100 per cent the thumb ends at the right edge.
    bar->SetPos(100);
    image = shot();
    EXPECT_EQ(at(image, 199, middle), kThumb);
    EXPECT_EQ(at(image, 190, middle), kThumb);
    EXPECT_EQ(at(image, 189, middle), kTrack);
}

TEST_F(Bar, AnEmptyRangeOrNoLengthShowsNoRangeAndMissingPicturesOnlyTheBackground)
{
    bar->SetPos(100);
    for (unsigned total : {1000u, 0u}) {
        SCOPED_TRACE(total);
        bar->total = total;
        bar->rangeStart = bar->rangeEnd = 400;
        const QImage image = shot();
        for (int x = 0; x < 190; x += 10)
            EXPECT_EQ(at(image, x, 12), kTrack) << x;
    }
    bar->SetBitmaps(solid(8, 6, kTrack), QImage(), solid(10, 20, kThumb));
    const QImage image = shot();
    EXPECT_EQ(at(image, 195, 12), kBackground);
    EXPECT_EQ(at(image, 50, 12), kBackground);
}

} // namespace
