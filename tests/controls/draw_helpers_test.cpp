#include "controls/DrawHelpers.h"
#include "controls/GdiHelpers.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <gtest/gtest.h>

TEST(FormatMillisecondsClock, MinutesBelowAnHourHoursAbove)
{
    const struct {
        int ms;
        const char* text;
    } cases[] = {
        {0, "00:00"},         {59999, "00:59"},         {3599999, "59:59"},
        {3600000, "01:00:00"}, {36000000, "10:00:00"}, {360000000, "100:00:00"},
    };
    for (const auto& c : cases) {
        QString out;
        FormatMillisecondsClock(c.ms, &out);
        EXPECT_EQ(out, QString::fromLatin1(c.text)) << c.ms;
    }
}

TEST(CutBitmapFromStrip, CutsWholeImagesOnly)
{
    QImage strip(100, 10, QImage::Format_RGB32);
    strip.fill(Qt::black);
    QPainter(&strip).fillRect(40, 0, 40, 10, Qt::red);
    const QImage second = CutBitmapFromStrip(strip, 40, 1);
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(second.size(), QSize(40, 10));
    EXPECT_EQ(QColor(second.pixel(0, 0)), QColor(Qt::red));
    EXPECT_TRUE(CutBitmapFromStrip(strip, 40, 2).isNull());  // only two whole images
    EXPECT_TRUE(CutBitmapFromStrip(strip, 40, -1).isNull());
    EXPECT_TRUE(CutBitmapFromStrip(strip, 200, 0).isNull()); // no image at all
}

TEST(ImageListImageToBitmap, CopiesOneImageOrRefuses)
{
    QImage a(16, 15, QImage::Format_ARGB32);
    a.fill(Qt::blue);
    const QList<QImage> list{QImage(16, 15, QImage::Format_ARGB32), a};
    QImage out(1, 1, QImage::Format_RGB32);
    EXPECT_FALSE(ImageListImageToBitmap(list, 2, &out));
    EXPECT_EQ(out.size(), QSize(1, 1)); // untouched
    ASSERT_TRUE(ImageListImageToBitmap(list, 1, &out));
    EXPECT_EQ(out.size(), QSize(16, 15));
    EXPECT_EQ(QColor(out.pixel(3, 3)), QColor(Qt::blue));
}

TEST(LoadBitmapFromExeFolder, LoadsBelowTheInstallationFolderWithEitherSeparator)
{
    const QString dir = qfutest::freshDir("content");
    qputenv("QFU_CONTENT_DIR", dir.toUtf8());
    QDir(dir).mkpath("images");
    QImage img(8, 4, QImage::Format_RGB32);
    img.fill(Qt::green);
    ASSERT_TRUE(img.save(dir + "/images/strip.bmp"));

    QImage loaded;
    EXPECT_TRUE(LoadBitmapFromExeFolder("images\\strip.bmp", &loaded));
    EXPECT_EQ(loaded.size(), QSize(8, 4));
    QImage kept(2, 2, QImage::Format_RGB32);
    EXPECT_FALSE(LoadBitmapFromExeFolder("images/missing.bmp", &kept));
    EXPECT_EQ(kept.size(), QSize(2, 2));
    qunsetenv("QFU_CONTENT_DIR");
}

TEST(CBufferedDC, PictureReachesTheTargetOnlyWhenItGoesOutOfScope)
{
    QImage target(40, 30, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter p(&target);
    {
        CBufferedDC dc(&p, QRect(10, 5, 20, 10));
        EXPECT_TRUE(dc.IsOffScreen());
        dc->fillRect(QRect(10, 5, 20, 10), Qt::red); // the target's own coordinates
        dc->fillRect(QRect(0, 0, 40, 30), Qt::red);  // outside the area: lost
        EXPECT_EQ(QColor(target.pixel(15, 8)), QColor(Qt::white));
    }
    p.end();
    EXPECT_EQ(QColor(target.pixel(10, 5)), QColor(Qt::red));
    EXPECT_EQ(QColor(target.pixel(29, 14)), QColor(Qt::red));
    EXPECT_EQ(QColor(target.pixel(9, 5)), QColor(Qt::white));
    EXPECT_EQ(QColor(target.pixel(30, 14)), QColor(Qt::white));
}

TEST(CBufferedDC, EmptyAreaUsesTheClipBoxAndStartsFromTheBackground)
{
    QImage target(40, 30, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter p(&target);
    p.setBackground(QColor(Qt::yellow));
    p.setClipRect(QRect(5, 5, 8, 6));
    {
        CBufferedDC dc(&p);
        EXPECT_EQ(dc.Area(), QRect(5, 5, 8, 6));
        EXPECT_EQ(dc.Bitmap().size(), QSize(8, 6)); // the clip box only, not the whole target
        dc->fillRect(QRect(5, 5, 2, 2), Qt::blue);
    }
    p.end();
    EXPECT_EQ(QColor(target.pixel(5, 5)), QColor(Qt::blue));
    EXPECT_EQ(QColor(target.pixel(10, 8)), QColor(Qt::yellow)); // background of the area
    EXPECT_EQ(QColor(target.pixel(20, 20)), QColor(Qt::white));
}

TEST(CBufferedDC, DrawsStraightOntoAPrintingTarget)
{
    const QString pdf = qfutest::freshDir("pdf") + "/out.pdf";
    QPdfWriter writer(pdf);
    QPainter p(&writer);
    {
        CBufferedDC dc(&p);
        EXPECT_FALSE(dc.IsOffScreen());
        EXPECT_EQ(&dc.dc(), &p);
        EXPECT_TRUE(dc.Bitmap().isNull());
        dc->drawText(QPoint(100, 100), "printed");
    }
    EXPECT_TRUE(p.isActive()); // the printer stays open
    p.end();
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

TEST(ColourMath, LightenAndDarkenTruncateAndIgnoreFactorsOutOfRange)
{
    EXPECT_EQ(LightenColor(RGB(100, 0, 255), 0.5), RGB(177, 127, 255));
    EXPECT_EQ(DarkenColor(RGB(100, 0, 255), 0.5), RGB(50, 0, 127));
    EXPECT_EQ(LightenColor(RGB(1, 2, 3), 0.0), RGB(1, 2, 3));
    EXPECT_EQ(LightenColor(RGB(1, 2, 3), 1.5), RGB(1, 2, 3));
    EXPECT_EQ(LightenColor(RGB(1, 2, 3), 1.0), RGB(255, 255, 255));
}
