// The font list as the text pages' user sees it: rows as high as the preview
// size allows, the sample after the widest name in style 2, nothing after
// the name in style 1, and an open list wide enough for names and samples.

#include "controls/FontPreviewCombo.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Whether any pixel of the row right of x differs from the row's background.
bool inkRightOf(const QImage& rows, const QRect& row, int x)
{
    const QRgb background = rows.pixel(row.right() - 1, row.top() + 1);
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int i = x; i < row.right(); ++i)
            if (rows.pixel(i, y) != background)
                return true;
    return false;
}

struct FontCombo : ::testing::Test {
    QWidget window;
    CFontPreviewCombo* combo = nullptr;
    void SetUp() override
    {
        window.resize(500, 400);
        combo = new CFontPreviewCombo(&window);
        combo->setGeometry(10, 10, 220, 26);
        combo->m_strSample = QStringLiteral("Sample");
        combo->SetPreviewSize(15, FALSE);
        combo->SetStyle(2, FALSE);
        combo->FillFonts();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_GT(combo->count(), 0) << "no scalable font installed";
    }
    QRect openRow(int row)
    {
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        return view->visualRect(view->model()->index(row, 0));
    }
};

TEST_F(FontCombo, RowsFollowThePreviewSizeAndTheListIsWideEnoughForNameAndSample)
{
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_GT(combo->MaxNameWidth(), 0);
    EXPECT_GT(combo->MaxSampleWidth(), 0);
    const QRect row = openRow(0);
    EXPECT_EQ(row.height(), 15 + 4);
    EXPECT_GE(combo->view()->width(), combo->MaxNameWidth() + combo->MaxSampleWidth() + 35);
    combo->hidePopup();

    combo->SetPreviewSize(24, TRUE);
    EXPECT_EQ(openRow(0).height(), 24 + 4);
    combo->hidePopup();
}

TEST_F(FontCombo, StyleTwoWritesTheSampleAfterTheWidestNameAndStyleOneOnlyTheName)
{
    const int sampleAt = 15 + 20 + combo->MaxNameWidth();
    QRect row = openRow(0);
    QImage rows = combo->view()->viewport()->grab().toImage();
    EXPECT_TRUE(inkRightOf(rows, row, row.left() + sampleAt));
    combo->hidePopup();

    combo->SetStyle(1, TRUE);
    EXPECT_EQ(combo->MaxNameWidth(), 0); // nothing is measured for names alone
    row = openRow(0);
    rows = combo->view()->viewport()->grab().toImage();
    EXPECT_FALSE(inkRightOf(rows, row, row.left() + sampleAt));
    combo->hidePopup();
}

// The closed field writes the sample after the name when it fits whole and
// leaves it out rather than cut it.
TEST_F(FontCombo, TheClosedFieldShowsTheSampleWholeOrNotAtAll)
{
    const QString name = combo->itemText(0);
    const int sampleAt = 15 + 10 + QFontMetrics(combo->font()).horizontalAdvance(name) + 10;
    const int sampleWidth = QFontMetrics(combo->PreviewFont(name)).horizontalAdvance(combo->m_strSample);
    for (int width : {sampleAt + sampleWidth + 4, sampleAt + sampleWidth / 2}) {
        SCOPED_TRACE(width);
        QImage field(width, 20, QImage::Format_RGB32);
        QPainter p(&field);
        combo->DrawItem(p, field.rect(), 0, false, true);
        p.end();
        EXPECT_EQ(inkRightOf(field, field.rect(), sampleAt), width > sampleAt + sampleWidth);
    }
}

} // namespace
