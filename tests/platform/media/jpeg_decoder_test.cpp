// The JPEG road: the area scaler's weights and pixels, band decoding and
// fitted photos against Qt's own JPEG reader, and the data the decoder must
// refuse.

#include "platform/media/AreaScaler.h"
#include "platform/media/DecodeStop.h"
#include "platform/media/JpegDecoder.h"
#include "platform/media/PhotoDecode.h"
#include "platform/media/PhotoLoader.h"

#include "MediaFixtures.h"
#include "support/TestEnv.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <thread>

#include <jpeglib.h>

using namespace mediatest;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const unsigned char* bytesOf(const QByteArray& data)
{
    return reinterpret_cast<const unsigned char*>(data.constData());
}

// The largest and the mean difference of the colour channels of a and b
// (same size) inside area.
struct Difference {
    int largest = 0;
    double mean = 0;
};
Difference differenceOf(const QImage& a, const QImage& b, QRect area)
{
    Difference d;
    qint64 sum = 0, count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (int c : {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))}) {
                d.largest = std::max(d.largest, c);
                sum += c;
                ++count;
            }
        }
    }
    d.mean = count ? double(sum) / double(count) : 0.0;
    return d;
}

// Shrinks source to target with the scaler, one row at a time.
QImage scaled(const QImage& source, QSize target)
{
    QImage out(target, QImage::Format_RGB32);
    out.fill(Qt::black);
    AreaScaler scaler(source.size(), target);
    for (int y = 0; y < source.height(); ++y)
        scaler.addRow(source.constScanLine(y), out.bits(), out.bytesPerLine());
    EXPECT_TRUE(scaler.finished());
    return out;
}

// A JPEG with the picture's colours stored as CMYK, written with libjpeg
// (Qt writes none).
QByteArray cmykJpeg(int w, int h)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(w);
    info.image_height = JDIMENSION(h);
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(size_t(w) * 4, 128);
    while (info.next_scanline < info.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray data(reinterpret_cast<const char*>(out), qsizetype(size));
    std::free(out);
    return data;
}

// A progressive JPEG whose last scan is repeated until the file holds more
// than 500: a file that makes a decoder pass over the picture again and
// again for as long as the file goes on.
QByteArray tooManyScans()
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    EXPECT_TRUE(writer.write(noisyQuadrants(64, 48)));
    // The last start-of-scan marker; its scan runs to the end-of-image marker.
    const qsizetype lastScan = jpeg.lastIndexOf(QByteArray("\xFF\xDA", 2));
    const qsizetype end = jpeg.lastIndexOf(QByteArray("\xFF\xD9", 2));
    EXPECT_GT(lastScan, 0);
    EXPECT_GT(end, lastScan);
    const QByteArray scan = jpeg.mid(lastScan, end - lastScan);
    QByteArray forged = jpeg.left(end);
    for (int i = 0; i < 600; ++i)
        forged += scan;
    return forged + QByteArray("\xFF\xD9", 2);
}

} // namespace

TEST(AreaScaler, WeightsAreTheCoveredShares)
{
    struct Case {
        int target, sourceLength, targetLength;
        int first;
        std::vector<double> weights;
    } cases[] = {
        {0, 5, 5, 0, {1.0}},                    // same size: a copy
        {1, 4, 2, 2, {0.5, 0.5}},              // halving
        {0, 3, 2, 0, {2.0 / 3, 1.0 / 3}},      // a source pixel split between two
        {1, 3, 2, 1, {1.0 / 3, 2.0 / 3}},
        {1, 10, 3, 3, {0.2, 0.3, 0.3, 0.2}},
        {0, 1000, 1, 0, std::vector<double>(1000, 0.001)},
    };
    for (const Case& c : cases) {
        const AreaScaler::Span span = AreaScaler::spanOf(c.target, c.sourceLength, c.targetLength);
        EXPECT_EQ(span.first, c.first) << c.sourceLength << " -> " << c.targetLength << " at " << c.target;
        ASSERT_EQ(span.weights.size(), c.weights.size()) << c.sourceLength << " -> " << c.targetLength;
        double sum = 0;
        for (size_t i = 0; i < c.weights.size(); ++i) {
            EXPECT_NEAR(span.weights[i], c.weights[i], 1e-12);
            sum += span.weights[i];
        }
        EXPECT_NEAR(sum, 1.0, 1e-9);
    }
}

TEST(AreaScaler, AveragesAreasAndWritesRowsAsTheyComplete)
{
    // 2 x 2 blocks of four shades shrink to their means, exactly.
    QImage blocks(4, 2, QImage::Format_RGB32);
    const QRgb shades[] = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(10, 20, 30), qRgb(30, 40, 50)};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            blocks.setPixel(x, y, x < 2 ? shades[(x + y) % 2] : shades[2 + (x + y) % 2]);
    const QImage half = scaled(blocks, QSize(2, 1));
    EXPECT_EQ(half.pixel(0, 0), qRgb(128, 128, 128));  // 127.5 rounds up
    EXPECT_EQ(half.pixel(1, 0), qRgb(20, 30, 40));

    // One colour stays that colour at any ratio, and the fourth byte is 0xFF.
    QImage flat(97, 61, QImage::Format_RGB32);
    flat.fill(qRgb(201, 7, 99));
    for (QSize to : {QSize(97, 61), QSize(96, 60), QSize(13, 7), QSize(1, 1)}) {
        const QImage out = scaled(flat, to);
        for (int y = 0; y < to.height(); ++y)
            for (int x = 0; x < to.width(); ++x)
                ASSERT_EQ(out.pixel(x, y), qRgb(201, 7, 99)) << to.width() << "x" << to.height() << " at " << x << "," << y;
    }

    // Row by row: a target row is written once its last source row is in,
    // not before; rows past the source's end change nothing.
    const QImage source = noisyQuadrants(30, 9);
    QImage out(10, 3, QImage::Format_RGB32);
    out.fill(qRgb(1, 2, 3));
    AreaScaler scaler(source.size(), out.size());
    for (int y = 0; y < 5; ++y)
        scaler.addRow(source.constScanLine(y), out.bits(), out.bytesPerLine());
    EXPECT_NE(out.pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(out.pixel(0, 1), qRgb(1, 2, 3));  // needs source row 5
    for (int y = 5; y < 9; ++y)
        scaler.addRow(source.constScanLine(y), out.bits(), out.bytesPerLine());
    EXPECT_TRUE(scaler.finished());
    const QImage done = out.copy();
    scaler.addRow(source.constScanLine(0), out.bits(), out.bytesPerLine());
    EXPECT_EQ(out, done);
}

TEST(AreaScaler, MatchesQtSmoothScaling)
{
    const QImage source = noisyQuadrants(1400, 934);
    for (QSize to : {QSize(1235, 823), QSize(720, 480), QSize(333, 222), QSize(1399, 933)}) {
        const QImage ours = scaled(source, to);
        const QImage qt = source.scaled(to, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const Difference d = differenceOf(ours, qt, ours.rect());
        EXPECT_LE(d.largest, 4) << to.width() << "x" << to.height();
        EXPECT_LT(d.mean, 0.6) << to.width() << "x" << to.height();
    }
}

TEST(JpegDecoder, DecodesAsQtsReaderAtFullSizeAndScaledIntoAnArea)
{
    const QString dir = qfutest::freshDir();
    const QByteArray jpeg = readAll(saveImage(noisyQuadrants(1600, 1067), dir, "p.jpg", 90));
    QSize stored;
    ASSERT_TRUE(ReadJpegSize(bytesOf(jpeg), size_t(jpeg.size()), &stored));
    EXPECT_EQ(stored, QSize(1600, 1067));
    const QImage reference = QImage::fromData(jpeg, "jpeg").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(reference.size(), stored);

    // Full size: the same decoder underneath, the same pixels within rounding.
    QImage full(stored, QImage::Format_RGB32);
    QString error;
    ASSERT_TRUE(DecodeJpegInto(bytesOf(jpeg), size_t(jpeg.size()), full, full.rect(), &error)) << error.toStdString();
    EXPECT_LE(differenceOf(full, reference, full.rect()).largest, 1);

    // Into an area of a larger picture: at a size a DCT scale gives (1/2),
    // and at sizes between scales (8/8, not the slower 7/8, and 1/8, then
    // area averaging, as Qt's smooth scaling of that decode would).
    // Everything around the area is left as it was.
    struct Case {
        QRect area;
        QSize dctSize;
    } cases[] = {
        {QRect(0, 3, 800, 534), QSize(800, 534)},
        {QRect(5, 40, 1235, 823), QSize(1600, 1067)},
        {QRect(17, 0, 100, 67), QSize(200, 134)},
    };
    for (const Case& c : cases) {
        QImage canvas(1300, 900, QImage::Format_RGB32);
        canvas.fill(qRgb(0, 0, 255));
        ASSERT_TRUE(DecodeJpegInto(bytesOf(jpeg), size_t(jpeg.size()), canvas, c.area, &error)) << error.toStdString();
        QImage atScale(c.dctSize, QImage::Format_RGB32);
        ASSERT_TRUE(DecodeJpegInto(bytesOf(jpeg), size_t(jpeg.size()), atScale, atScale.rect(), &error));
        const QImage expected = atScale.scaled(c.area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const Difference d = differenceOf(canvas.copy(c.area), expected, QRect(QPoint(), c.area.size()));
        EXPECT_LE(d.largest, 4) << c.area.width();
        EXPECT_LT(d.mean, 0.6) << c.area.width();
        // And it is the photo: close to Qt's full decode shrunk.
        const QImage shrunk = reference.scaled(c.area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_LT(differenceOf(canvas.copy(c.area), shrunk, QRect(QPoint(), c.area.size())).mean, 1.5) << c.area.width();
        for (const QPoint p : {c.area.topLeft() - QPoint(1, 1), c.area.bottomRight() + QPoint(1, 1)}) {
            if (canvas.rect().contains(p)) {
                EXPECT_EQ(canvas.pixel(p), qRgb(0, 0, 255)) << c.area.width();
            }
        }
    }
}

TEST(JpegDecoder, RefusesWhatItCannotOrMustNotDecode)
{
    const QString dir = qfutest::freshDir();
    const QByteArray jpeg = readAll(saveImage(noisyQuadrants(320, 240), dir, "p.jpg"));
    QImage target(320, 240, QImage::Format_RGB32);
    QString error;
    auto decode = [&](const QByteArray& data, QRect area) {
        error.clear();
        return DecodeJpegInto(bytesOf(data), size_t(data.size()), target, area, &error);
    };

    // Not a JPEG, a broken header, an area the picture cannot fill or that
    // leaves the target: refused with a reason.
    EXPECT_FALSE(decode(QByteArray("GIF89a-not-a-jpeg-at-all"), target.rect()));
    EXPECT_FALSE(error.isEmpty());
    QByteArray broken = jpeg;
    broken.replace(broken.indexOf(QByteArray("\xFF\xC0", 2)) + 5, 4, QByteArray(4, '\0'));  // no size
    EXPECT_FALSE(decode(broken, target.rect()));
    EXPECT_FALSE(error.isEmpty());
    QImage big(640, 480, QImage::Format_RGB32);
    EXPECT_FALSE(DecodeJpegInto(bytesOf(jpeg), size_t(jpeg.size()), big, big.rect(), &error));
    EXPECT_FALSE(decode(jpeg, QRect(10, 10, 320, 240)));

    // CMYK goes to the other road (Qt converts it), which shows it.
    const QByteArray cmyk = cmykJpeg(64, 48);
    EXPECT_FALSE(decode(cmyk, QRect(0, 0, 64, 48)));
    EXPECT_TRUE(error.contains("CMYK")) << error.toStdString();
    QFile cmykFile(QDir(dir).filePath("cmyk.jpg"));
    ASSERT_TRUE(cmykFile.open(QIODevice::WriteOnly));
    cmykFile.write(cmyk);
    cmykFile.close();
    EXPECT_EQ(LoadPhotoFitted(cmykFile.fileName(), QSize(128, 128), RGB(0, 0, 255), 0).size(), QSize(128, 128));

    // A progressive file with more than 500 scans is refused.
    const QByteArray scans = tooManyScans();
    EXPECT_FALSE(decode(scans, QRect(0, 0, 64, 48)));
    EXPECT_TRUE(error.contains("scans")) << error.toStdString();

    // A file cut short decodes what is there (the rest grey), as viewers do.
    const QByteArray cut = jpeg.left(jpeg.size() / 2);
    EXPECT_TRUE(decode(cut, target.rect())) << error.toStdString();
    EXPECT_TRUE(near(at(target, 10, 10), Qt::red, 40));
}

TEST(PhotoDecode, FittedJpegsShowWhatQtsReaderShows)
{
    const QString dir = qfutest::freshDir();
    struct Case {
        QSize photo, box;
        int orientation;  // EXIF, 1 = upright
        QSize want;
    } cases[] = {
        {{1600, 1067}, {1235, 926}, 1, {1235, 824}},  // 8/8, then averaging
        {{1000, 1500}, {720, 576}, 1, {384, 576}},    // portrait
        {{800, 600}, {400, 300}, 1, {400, 300}},      // 1/2 exactly
        {{300, 200}, {720, 576}, 1, {300, 200}},      // small: never enlarged
        {{900, 600}, {300, 300}, 6, {200, 300}},      // turned a quarter by EXIF
    };
    for (const Case& c : cases) {
        const QString path = saveImage(noisyQuadrants(c.photo.width(), c.photo.height()), dir,
                                       QStringLiteral("p%1-%2.jpg").arg(c.photo.width()).arg(c.orientation), 90);
        if (c.orientation != 1)
            exiftool({QStringLiteral("-Orientation=%1").arg(c.orientation), "-n", path});
        const DecodedPhoto d = DecodePhoto(path, c.box);
        ASSERT_FALSE(d.image.isNull()) << d.error.toStdString();
        EXPECT_EQ(d.image.size(), c.want) << c.photo.width();
        EXPECT_EQ(d.image.format(), QImage::Format_RGB32);
        EXPECT_EQ(d.format, QByteArray("jpeg"));
        QImageReader reader(path);
        reader.setAutoTransform(true);
        const QImage shown = reader.read().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(d.orientedSize, shown.size());
        const QImage expected = shown.scaled(c.want, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const Difference diff = differenceOf(d.image, expected, expected.rect());
        EXPECT_LT(diff.mean, 1.5) << c.photo.width();
        EXPECT_LE(diff.largest, c.want == c.photo ? 1 : 64) << c.photo.width();
    }
}

// A loader whose owner stops drops the photo in hand: its decode ends at the
// next band and is not tried again through Qt's reader. Only the thread that
// set the stop is affected, and only while the stop is in scope.
TEST(PhotoDecode, AStopSetForTheThreadDropsItsDecodes)
{
    const QString dir = qfutest::freshDir();
    const QString path = saveImage(noisyQuadrants(800, 600), dir, "p.jpg", 90);
    const QByteArray jpeg = readAll(path);
    std::atomic<bool> stop{false};
    {
        const ScopedDecodeStop guard(&stop);
        EXPECT_EQ(DecodePhoto(path, QSize(400, 300)).image.size(), QSize(400, 300)) << "not stopped yet";

        stop = true;
        QImage target(400, 300, QImage::Format_RGB32);
        target.fill(qRgb(0, 0, 255));
        QString error;
        EXPECT_FALSE(DecodeJpegInto(bytesOf(jpeg), size_t(jpeg.size()), target, target.rect(), &error));
        EXPECT_TRUE(error.contains("stopped")) << error.toStdString();
        EXPECT_EQ(target.pixel(10, 10), qRgb(0, 0, 255));
        EXPECT_TRUE(DecodePhoto(path, QSize(400, 300)).image.isNull());
        EXPECT_TRUE(LoadPhotoFitted(path, QSize(720, 576), RGB(0, 0, 0), 0).isNull());

        // Another thread's decodes go on.
        QSize other;
        std::thread([&] { other = DecodePhoto(path, QSize(400, 300)).image.size(); }).join();
        EXPECT_EQ(other, QSize(400, 300));
    }
    EXPECT_EQ(DecodePhoto(path, QSize(400, 300)).image.size(), QSize(400, 300)) << "the stop is out of scope";
}
