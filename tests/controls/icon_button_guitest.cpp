// The icon button as a user sees it: an icon alone centred, with a caption at
// the left; pressing moves the face one pixel; a disabled button shows its
// icon greyed; the focus frame's inset.

#include "controls/IconButton.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QImage solid(int w, int h, QColor c)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(c);
    return image;
}

bool isRed(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y)) == QColor(Qt::red);
}

// The smallest rectangle holding the red pixels.
QRect redArea(const QImage& image)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isRed(image, x, y))
                area |= QRect(x, y, 1, 1);
    return area;
}

struct IconButtonTest : ::testing::Test {
    QWidget window;
    CIconButton* button = nullptr;
    void SetUp() override
    {
        window.resize(200, 80);
        button = new CIconButton(QString(), &window);
        button->setGeometry(10, 10, 28, 24);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

TEST_F(IconButtonTest, AnIconAloneIsCentredAndMovesWhenPressed)
{
    EXPECT_FALSE(button->SetIcon(QImage(), 16, 16));
    ASSERT_TRUE(button->SetIcon(solid(16, 16, Qt::red), 16, 16));
    EXPECT_EQ(redArea(button->grab().toImage()), QRect(6, 4, 16, 16));
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(14, 12));
    EXPECT_EQ(redArea(button->grab().toImage()), QRect(7, 5, 16, 16));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(14, 12));
    EXPECT_EQ(redArea(button->grab().toImage()), QRect(6, 4, 16, 16));
}

TEST_F(IconButtonTest, ACaptionPutsTheIconAtTheLeftAndTheTextInTheRoomBeside)
{
    button->setText(QStringLiteral("&Play"));
    button->setGeometry(10, 10, 120, 28);
    button->SetIcon(solid(16, 16, Qt::red), 16, 16);
    EXPECT_EQ(redArea(button->grab().toImage()), QRect(4, 6, 16, 16));
    // A caption alone is centred, one pixel above the middle; beside an icon
    // it is centred in the room after it.
    EXPECT_EQ(CIconButton::CaptionPosition(QSize(120, 28), QSize(), QSize(40, 14)), QPoint(40, 6));
    EXPECT_EQ(CIconButton::CaptionPosition(QSize(120, 28), QSize(16, 16), QSize(40, 14)), QPoint(8 + 26 + 20, 6));
    EXPECT_EQ(CIconButton::CaptionPosition(QSize(40, 28), QSize(16, 16), QSize(40, 14)), QPoint(28, 6));
    // The text is drawn there: nothing of it left of the icon's right edge
    // plus the gap, something in the room.
    const QImage face = button->grab().toImage();
    const QColor text = button->palette().color(QPalette::ButtonText);
    int leftmost = face.width();
    for (int y = 6; y < 22; ++y)
        for (int x = 21; x < 110; ++x)
            if (QColor(face.pixel(x, y)) == text)
                leftmost = std::min(leftmost, x);
    EXPECT_LT(leftmost, 110);
    EXPECT_GE(leftmost, 28);
}

TEST_F(IconButtonTest, ADisabledButtonGreysItsIconAndShowsNoFocusFrame)
{
    button->SetIcon(solid(16, 16, Qt::red), 16, 16);
    button->setEnabled(false);
    const QImage face = button->grab().toImage();
    EXPECT_TRUE(redArea(face).isEmpty());
    const QColor middle(face.pixel(14, 12));
    EXPECT_LE(std::abs(middle.red() - middle.green()), 40) << "grey, not red";

    EXPECT_EQ(CIconButton::FocusRect(QRect(0, 0, 28, 24)), QRect(3, 3, 22, 18));
    EXPECT_EQ(CIconButton::FocusRect(QRect(0, 0, 40, 8)), QRect(2, 2, 36, 4));
    EXPECT_EQ(CIconButton::FocusRect(QRect(0, 0, 40, 16)), QRect(3, 3, 34, 10));
}

} // namespace
