#include "controls/BitmapStatic.h"
#include "controls/GdiHelpers.h"

#include <QImage>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QImage quarters(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(0, 0, w / 2, h, Qt::red);
    p.fillRect(w / 2, 0, w - w / 2, h, Qt::blue);
    return img;
}

} // namespace

TEST(CBitmapStatic, ShowsItsBitmapAtNaturalSizeAndSizesItself)
{
    QWidget parent;
    parent.resize(200, 200);
    CBitmapStatic s(&parent);
    s.setGeometry(7, 9, 10, 10);
    s.SetBitmap(quarters(40, 20));
    EXPECT_EQ(s.geometry(), QRect(7, 9, 40, 20)); // resized in place
    parent.show();
    const QImage shot = s.grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(0, 0)), QColor(Qt::red));
    EXPECT_EQ(QColor(shot.pixel(19, 19)), QColor(Qt::red));
    EXPECT_EQ(QColor(shot.pixel(20, 0)), QColor(Qt::blue));
    EXPECT_EQ(QColor(shot.pixel(39, 19)), QColor(Qt::blue));
}

TEST(CBitmapStatic, AFrameGrowsTheControlSoTheWholeBitmapShows)
{
    CBitmapStatic s;
    s.setFrameStyle(QFrame::Box | QFrame::Plain);
    s.setLineWidth(2);
    s.resize(10, 10);
    s.SetBitmap(quarters(40, 20));
    EXPECT_EQ(s.size(), QSize(44, 24));
    EXPECT_EQ(s.contentsRect().size(), QSize(40, 20));
    s.show();
    const QImage shot = s.grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(2, 2)), QColor(Qt::red));
    EXPECT_EQ(QColor(shot.pixel(41, 21)), QColor(Qt::blue));
}

TEST(CBitmapStatic, NullBitmapKeepsTheSizeAndPaintsTheFaceColour)
{
    CBitmapStatic s;
    s.SetBitmap(quarters(40, 20));
    s.show();
    s.SetBitmap(QImage());
    EXPECT_EQ(s.size(), QSize(40, 20));
    const QImage shot = s.grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(5, 5)), ToQColor(GetSysColor(COLOR_BTNFACE)));
}

TEST(CBitmapStatic, ALayoutGivesItItsNaturalSize)
{
    QWidget parent;
    auto* layout = new QVBoxLayout(&parent);
    auto* s = new CBitmapStatic(&parent);
    s->setFrameStyle(QFrame::Box | QFrame::Plain);
    s->setLineWidth(2);
    layout->addWidget(s, 0, Qt::AlignLeft | Qt::AlignTop);
    s->SetBitmap(quarters(40, 20));
    parent.resize(200, 200);
    parent.show();
    layout->activate();
    EXPECT_EQ(s->size(), QSize(44, 24));
}
