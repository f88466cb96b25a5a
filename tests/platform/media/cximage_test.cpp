#include "platform/media/CxImage.h"

#include "MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>

#include <cstring>

#include <gtest/gtest.h>

using namespace mediatest;

TEST(CxImage, SaveAndLoadRoundTrip)
{
    const QString dir = qfutest::freshDir();
    CxImage src(quadrants(64, 48));
    ASSERT_TRUE(src.IsValid());

    // PNG is lossless: the pixels come back exactly.
    const QString png = QDir(dir).filePath("a.png");
    ASSERT_TRUE(src.Save(png, CXIMAGE_FORMAT_PNG));
    CxImage back;
    ASSERT_TRUE(back.Load(png, CXIMAGE_FORMAT_PNG));
    EXPECT_EQ(back.GetType(), DWORD(CXIMAGE_FORMAT_PNG));
    EXPECT_EQ(back.GetImage().convertToFormat(QImage::Format_RGB32),
              src.GetImage().convertToFormat(QImage::Format_RGB32));

    // JPEG (format 3), as the photo cache saves; the format is detected from
    // the content even when the name says otherwise.
    const QString jpg = QDir(dir).filePath("b.dat");
    ASSERT_TRUE(src.Save(jpg, CXIMAGE_FORMAT_JPG, 95));
    EXPECT_EQ(QImageReader(jpg).format(), QByteArray("jpeg"));
    CxImage j(jpg, CXIMAGE_FORMAT_UNKNOWN);
    ASSERT_TRUE(j.IsValid());
    EXPECT_EQ(j.GetType(), DWORD(CXIMAGE_FORMAT_JPG));
    EXPECT_EQ(j.GetSize(), QSize(64, 48));
    EXPECT_EQ(j.GetBpp(), 32u);
    EXPECT_TRUE(near(QColor::fromRgb(j.GetImage().pixel(5, 5)), Qt::red));
    EXPECT_EQ(j.GetPixelColor(60, 40) & 0xf0f0f0, RGB(0xff, 0xff, 0xff) & 0xf0f0f0);

    // Formats from names, as the file lists test them.
    EXPECT_EQ(CxImageTypeFromExtension("x/Photo.JPEG"), DWORD(CXIMAGE_FORMAT_JPG));
    EXPECT_EQ(CxImageTypeFromExtension("a.tif"), DWORD(CXIMAGE_FORMAT_TIF));
    EXPECT_EQ(CxImageTypeFromExtension("a.jp"), DWORD(CXIMAGE_FORMAT_UNKNOWN));
    EXPECT_EQ(CxImageTypeFromExtension("noext"), DWORD(CXIMAGE_FORMAT_UNKNOWN));
}

TEST(CxImage, FailuresLeaveAnInvalidImage)
{
    const QString dir = qfutest::freshDir();
    CxImage img(quadrants(8, 8));
    EXPECT_FALSE(img.Load(writeText(dir, "t.png")));
    EXPECT_FALSE(img.IsValid());
    EXPECT_FALSE(img.GetLastError().isEmpty());
    EXPECT_FALSE(img.Save(QDir(dir).filePath("x.jpg"), CXIMAGE_FORMAT_JPG));  // nothing to save
    EXPECT_FALSE(CxImage(quadrants(8, 8)).Save(QDir(dir).filePath("x.abc"), CXIMAGE_FORMAT_UNKNOWN));
    EXPECT_FALSE(img.Resample(10, 10));
    EXPECT_FALSE(img.Create(0, 10, 24));
    EXPECT_FALSE(img.Create(10, 10, 7));
    EXPECT_EQ(img.GetBits(), nullptr);
    // A failed save leaves no file (written under a temporary name first).
    EXPECT_FALSE(CxImage(quadrants(8, 8)).Save(QDir(dir).filePath("no/dir/x.png"), CXIMAGE_FORMAT_PNG));
}

TEST(CxImage, CreateFillAndPixelLayout)
{
    CxImage img;
    ASSERT_TRUE(img.Create(5, 3, 24));
    EXPECT_EQ(img.GetBpp(), 24u);
    EXPECT_GE(img.GetEffWidth(), 15u);
    img.Clear(RGB(10, 20, 30));
    // 24 bits: B, G, R bytes, rows counted from the top.
    const BYTE* row = img.GetBits(2);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row[0], 30);
    EXPECT_EQ(row[1], 20);
    EXPECT_EQ(row[2], 10);
    EXPECT_EQ(img.GetBits(3), nullptr);
    img.SetPixelColor(4, 0, RGB(1, 2, 3));
    EXPECT_EQ(img.GetBits(0)[12], 3);
    EXPECT_EQ(img.GetPixelColor(4, 0), RGB(1, 2, 3));

    ASSERT_TRUE(img.Create(4, 4, 32));
    img.Clear(RGB(10, 20, 30));
    const BYTE* p = img.GetBits(0);
    EXPECT_EQ(p[0], 30);  // B, G, R, A on this little-endian platform
    EXPECT_EQ(p[2], 10);
    EXPECT_EQ(p[3], 255);

    ASSERT_TRUE(img.ConvertTo24Bits());
    EXPECT_EQ(img.GetBpp(), 24u);
    EXPECT_EQ(img.GetPixelColor(3, 3), RGB(10, 20, 30));
    ASSERT_TRUE(img.Create(2, 2, 8));
    EXPECT_EQ(img.GetBpp(), 8u);
    ASSERT_TRUE(img.IncreaseBpp(24));
    EXPECT_EQ(img.GetBpp(), 24u);
}

TEST(CxImage, ResampleRotateCrop)
{
    CxImage img(quadrants(40, 20));
    for (int mode : {0, 1, 2}) {
        CxImage out;
        ASSERT_TRUE(img.Resample(20, 10, mode, &out));
        EXPECT_EQ(out.GetSize(), QSize(20, 10));
        EXPECT_TRUE(near(QColor::fromRgb(out.GetImage().pixel(2, 2)), Qt::red));
        EXPECT_EQ(img.GetSize(), QSize(40, 20));  // source untouched
    }
    CxImage r(img);
    ASSERT_TRUE(r.RotateRight());
    EXPECT_EQ(r.GetSize(), QSize(20, 40));
    EXPECT_EQ(r.GetPixelColor(1, 1), RGB(255, 255, 0));  // bottom-left came to the top-left
    EXPECT_EQ(r.GetPixelColor(18, 1), RGB(255, 0, 0));
    CxImage l(img);
    ASSERT_TRUE(l.RotateLeft());
    EXPECT_EQ(l.GetPixelColor(1, 1), RGB(0, 255, 0));
    CxImage u(img);
    ASSERT_TRUE(u.Rotate180());
    EXPECT_EQ(u.GetPixelColor(1, 1), RGB(255, 255, 255));
    CxImage t;
    ASSERT_TRUE(img.Rotate(45.0f, &t));
    EXPECT_GE(t.GetWidth(), 42u);  // the rotated bounding box
    EXPECT_EQ(t.GetPixelColor(0, 0), RGB(0, 0, 0));
    ASSERT_TRUE(img.Rotate(-90.0f, &t));
    EXPECT_EQ(t.GetImage(), l.GetImage());

    CxImage c(img);
    ASSERT_TRUE(c.Crop(QRect(30, 15, 100, 100)));
    EXPECT_EQ(c.GetSize(), QSize(10, 5));
    EXPECT_EQ(c.GetPixelColor(0, 0), RGB(255, 255, 255));
    EXPECT_FALSE(c.Crop(QRect(50, 50, 5, 5)));
}

TEST(CxImage, CopyFlagsAndSharing)
{
    QImage withAlpha(4, 4, QImage::Format_ARGB32);
    withAlpha.fill(qRgba(200, 100, 50, 128));
    CxImage src(withAlpha);
    CxImage full;
    full.Copy(src);
    EXPECT_TRUE(full.HasAlpha());
    EXPECT_EQ(full.GetImage(), src.GetImage());
    // Writing the copy leaves the source alone.
    full.GetBits(0)[0] = 1;
    EXPECT_NE(src.GetBits(0)[0], 1);

    CxImage noAlpha(src, true, true, false);
    EXPECT_FALSE(noAlpha.HasAlpha());
    CxImage noPixels(src, false);
    EXPECT_EQ(noPixels.GetSize(), QSize(4, 4));
    EXPECT_EQ(qAlpha(noPixels.GetImage().pixel(1, 1)), 0);
}

TEST(CxImage, MemoryAndFileStreams)
{
    const QString dir = qfutest::freshDir();
    CxImage src(quadrants(32, 24));

    // Encode into a growing memory file, decode from a caller's buffer.
    CxMemFile mem;
    ASSERT_TRUE(mem.Open());
    ASSERT_TRUE(src.Encode(&mem, CXIMAGE_FORMAT_PNG));
    const QByteArray bytes = mem.GetData();
    EXPECT_EQ(mem.Size(), bytes.size());
    QByteArray copy = bytes;
    CxMemFile fixed(reinterpret_cast<BYTE*>(copy.data()), DWORD(copy.size()));
    CxImage fromMem;
    ASSERT_TRUE(fromMem.Decode(&fixed));
    EXPECT_EQ(fromMem.GetImage().convertToFormat(QImage::Format_RGB32), src.GetImage());
    CxImage fromBuffer;
    ASSERT_TRUE(fromBuffer.Decode(reinterpret_cast<const BYTE*>(bytes.constData()), DWORD(bytes.size())));
    EXPECT_EQ(fromBuffer.GetSize(), QSize(32, 24));

    // The stream calls themselves.
    BYTE buf[4] = {1, 2, 3, 4};
    CxMemFile small(buf, 4);
    BYTE two[2] = {9, 9};
    EXPECT_TRUE(small.Seek(3, SEEK_SET));
    EXPECT_EQ(small.Write(two, 1, 2), 1u);  // a caller's buffer never grows
    EXPECT_EQ(buf[3], 9);
    EXPECT_FALSE(small.Seek(5, SEEK_SET));
    EXPECT_FALSE(small.Seek(-1, SEEK_SET));
    EXPECT_TRUE(small.Seek(-2, SEEK_END));
    BYTE got[8] = {};
    EXPECT_EQ(small.Read(got, 1, 8), 2u);
    EXPECT_TRUE(small.Eof());

    // A disk file: encode at an offset, decode from that offset.
    const QString path = QDir(dir).filePath("s.bin");
    CxIOFile out;
    ASSERT_TRUE(out.Open(path, "wb"));
    EXPECT_EQ(out.Write("HEAD", 1, 4), 4u);
    ASSERT_TRUE(src.Encode(&out, CXIMAGE_FORMAT_JPG, 90));
    out.Close();
    CxIOFile in;
    ASSERT_TRUE(in.Open(path, "rb"));
    ASSERT_TRUE(in.Seek(4, SEEK_SET));
    CxImage fromFile;
    ASSERT_TRUE(fromFile.Decode(&in, CXIMAGE_FORMAT_JPG));
    EXPECT_EQ(fromFile.GetSize(), QSize(32, 24));
    EXPECT_FALSE(CxIOFile().Open(QDir(dir).filePath("missing"), "rb"));
}

TEST(CxImage, DrawScalesIntoTheTarget)
{
    CxImage img(quadrants(20, 20));
    QImage canvas(100, 60, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    {
        QPainter p(&canvas);
        img.Draw(p, QRect(10, 10, 40, 40));
        img.Draw(p, 70, 0);  // own size
    }
    EXPECT_EQ(canvas.pixelColor(5, 5), QColor(Qt::black));
    EXPECT_TRUE(near(canvas.pixelColor(15, 15), Qt::red));
    EXPECT_TRUE(near(canvas.pixelColor(45, 45), Qt::white));
    EXPECT_EQ(canvas.pixelColor(72, 2), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(88, 18), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(88, 30), QColor(Qt::black));
}
