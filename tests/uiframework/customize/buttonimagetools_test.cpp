// The button image editor's tools on small images: each changes exactly the
// pixels of its table, shapes are the same in either drag direction, and
// colours keep their channels on a desktop whose button face is not grey.

#include "uiframework/customize/ButtonImageTools.h"
#include "uiframework/support/KnownColours.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {
using T = CUIFButtonImageTools;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

QImage Blank(int w = 6, int h = 5)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(qRgb(255, 255, 255));
    return image;
}

// '#' for red pixels, '.' for anything else.
QStringList Rows(const QImage& image)
{
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x)
            row += image.pixel(x, y) == qRgb(255, 0, 0) ? '#' : '.';
        rows << row;
    }
    return rows;
}
} // namespace

TEST(ButtonImageTools, EachShapeChangesExactlyItsPixelsInEitherDirection)
{
    UseKnownColours();
    struct Row {
        int tool;
        QPoint a, b;
        QStringList expected;
    };
    const QList<Row> rows = {
        {T::Line, {0, 0}, {5, 2}, {"##....", "..##..", "....##", "......", "......"}},
        {T::Line, {2, 0}, {2, 4}, {"..#...", "..#...", "..#...", "..#...", "..#..."}},
        {T::Line, {0, 4}, {4, 0}, {"....#.", "...#..", "..#...", ".#....", "#....."}},
        {T::Line, {3, 3}, {3, 3}, {"......", "......", "......", "...#..", "......"}},
        {T::Rectangle, {1, 1}, {4, 3}, {"......", ".####.", ".#..#.", ".####.", "......"}},
        {T::Rectangle, {2, 2}, {2, 2}, {"......", "......", "..#...", "......", "......"}},
        {T::Ellipse, {0, 0}, {4, 4}, {".###..", "#...#.", "#...#.", "#...#.", ".###.."}},
        {T::Ellipse, {0, 1}, {5, 3}, {"......", ".####.", "#....#", ".####.", "......"}},
    };
    for (const Row& row : rows) {
        for (bool reversed : {false, true}) {
            QImage image = Blank();
            const QPoint a = reversed ? row.b : row.a, b = reversed ? row.a : row.b;
            if (row.tool == T::Line)
                T::DrawLine(image, a, b, kRed);
            else if (row.tool == T::Rectangle)
                T::DrawRectangle(image, a, b, kRed);
            else
                T::DrawEllipse(image, a, b, kRed);
            EXPECT_EQ(Rows(image), row.expected)
                << "tool " << row.tool << (reversed ? " reversed" : "") << ": " << Rows(image).join('|').toStdString();
        }
    }
}

TEST(ButtonImageTools, ShapesPartlyOutsideTheImageDrawOnlyInside)
{
    QImage image = Blank(4, 3);
    T::DrawLine(image, {-2, 1}, {9, 1}, kRed);
    EXPECT_EQ(Rows(image), QStringList({"....", "####", "...."}));
    image = Blank(4, 3);
    T::DrawRectangle(image, {1, 1}, {7, 7}, kRed);
    EXPECT_EQ(Rows(image), QStringList({"....", ".###", ".#.."}));
}

TEST(ButtonImageTools, FillReplacesOnlyTheConnectedAreaOfTheColourFound)
{
    UseKnownColours();
    QImage image = Blank(6, 5);
    T::DrawRectangle(image, {1, 0}, {4, 4}, RGB(0, 0, 255));
    T::FloodFill(image, {2, 2}, kRed);
    EXPECT_EQ(Rows(image), QStringList({"......", "..##..", "..##..", "..##..", "......"}));
    // Filling with the colour already there changes nothing.
    T::FloodFill(image, {2, 2}, kRed);
    EXPECT_EQ(Rows(image), QStringList({"......", "..##..", "..##..", "..##..", "......"}));
    // Diagonal neighbours are not connected.
    image = Blank(3, 3);
    T::DrawLine(image, {0, 2}, {2, 0}, RGB(0, 0, 255));
    T::FloodFill(image, {0, 0}, kRed);
    EXPECT_EQ(Rows(image), QStringList({"##.", "#..", "..."}));
}

TEST(ButtonImageTools, TheCellOfAPointIsClampedIntoTheImage)
{
    const QSize cell(10, 8), image(16, 15);
    const QList<std::pair<QPoint, QPoint>> rows = {
        {{1, 1}, {0, 0}},      {{10, 8}, {0, 0}},     {{11, 9}, {1, 1}},       {{0, 0}, {0, 0}},
        {{-40, 500}, {0, 14}}, {{1000, 5}, {15, 0}}, {{160, 120}, {15, 14}}, {{161, 121}, {15, 14}},
    };
    for (const auto& [point, expected] : rows)
        EXPECT_EQ(T::CellAt(point, cell, image), expected) << point.x() << "," << point.y();
}

TEST(ButtonImageTools, ColoursKeepTheirChannelsOnANonGreyButtonFace)
{
    UseKnownColours();
    QPalette pal = QApplication::palette();
    pal.setColor(QPalette::Button, QColor(200, 180, 150));
    QApplication::setPalette(pal);
    theGlobalState.ReloadSystemColors();

    const COLORREF blueish = RGB(10, 20, 200);
    for (COLORREF colour : {RGB(192, 192, 192), blueish, RGB(0, 0, 0), kWhite}) {
        QImage image = Blank(5, 1);
        T::SetPixel(image, {0, 0}, colour);
        T::DrawLine(image, {1, 0}, {1, 0}, colour);
        T::DrawRectangle(image, {2, 0}, {2, 0}, colour);
        T::DrawEllipse(image, {3, 0}, {3, 0}, colour);
        T::FloodFill(image, {4, 0}, colour);
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(T::ColorAt(image, {x, 0}), colour) << "tool " << x << " colour " << colour;
    }
    // Light grey is stored as the face colour, channel for channel.
    QImage image = Blank(1, 1);
    T::SetPixel(image, {0, 0}, RGB(192, 192, 192));
    EXPECT_EQ(Px(image, 0, 0), QColor(200, 180, 150));
    T::SetPixel(image, {0, 0}, blueish);
    EXPECT_EQ(Px(image, 0, 0), QColor(10, 20, 200));
    UseKnownColours();
}

TEST(ButtonImageTools, PasteCentresASmallerImageAndCropsALargerOneAtItsTopLeft)
{
    UseKnownColours();
    QImage small(2, 2, QImage::Format_ARGB32);
    small.fill(qRgb(255, 0, 0));
    small.setPixel(1, 1, qRgb(192, 192, 192)); // transparent
    QImage image = Blank(6, 5);
    ASSERT_TRUE(T::Paste(image, small));
    EXPECT_EQ(Rows(image), QStringList({"......", "..##..", "..#...", "......", "......"}));
    EXPECT_EQ(Px(image, 3, 2), QColor(192, 192, 192)); // the cleared face shows through
    EXPECT_EQ(Px(image, 0, 0), QColor(192, 192, 192));

    QImage large(9, 7, QImage::Format_ARGB32);
    large.fill(qRgb(0, 0, 255));
    for (int x = 0; x < 9; ++x)
        large.setPixel(x, 0, qRgb(255, 0, 0));
    image = Blank(4, 3);
    ASSERT_TRUE(T::Paste(image, large));
    EXPECT_EQ(Rows(image), QStringList({"####", "....", "...."}));
    EXPECT_EQ(Px(image, 3, 2), QColor(0, 0, 255));

    // A failed paste leaves the image as it was.
    image = Blank(4, 3);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    EXPECT_FALSE(T::Paste(image, QImage()));
    EXPECT_EQ(Rows(image), QStringList({"#...", "....", "...."}));
}

TEST(ButtonImageTools, ClearFillsWithTheButtonFace)
{
    UseKnownColours();
    QImage image = Blank(3, 2);
    T::Clear(image);
    EXPECT_EQ(Px(image, 2, 1), QColor(192, 192, 192));
    EXPECT_EQ(T::ColorAt(image, {0, 0}), RGB(192, 192, 192));
    EXPECT_EQ(T::ColorAt(image, {3, 0}), COLORREF(-1));
}
