#include "platform/media/CxImage.h"
#include "platform/media/PhotoLoader.h"

#include "MediaFixtures.h"
#include "support/ExifJpeg.h"
#include "support/TestEnv.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>

#include <gtest/gtest.h>

using namespace mediatest;

namespace {

const COLORREF kBlue = RGB(0, 0, 255);

bool isBlue(const QImage& img, int x, int y)
{
    return near(at(img, x, y), QColor(0, 0, 255), 8);
}

} // namespace

TEST(FitSizeInside, KeepsProportions)
{
    struct Case {
        QSize picture, box;
        bool enlarge;
        QSize want;
    } cases[] = {
        {{4000, 3000}, {768, 576}, false, {768, 576}},  // same aspect: exact fit
        {{3000, 1000}, {768, 576}, false, {768, 256}},  // wide: bars top and bottom
        {{3000, 4000}, {768, 576}, false, {432, 576}},  // tall: bars left and right
        {{6000, 4000}, {720, 576}, false, {720, 480}},
        {{50, 40}, {104, 78}, false, {50, 40}},         // small: kept
        {{50, 40}, {104, 78}, true, {98, 78}},          // small, enlarged
        {{10000, 1}, {100, 100}, false, {100, 1}},      // never below one pixel
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitSizeInside(c.picture, c.box, c.enlarge), c.want)
            << c.picture.width() << "x" << c.picture.height();
}

TEST(PhotoLoader, FourByThreePhotoFillsFourByThreeFrame)
{
    const QString dir = qfutest::freshDir();
    const QString path = saveImage(quadrants(4000, 3000), dir, "p.jpg");
    const QImage out = LoadPhotoFitted(path, QSize(768, 576), kBlue, 0);
    ASSERT_EQ(out.size(), QSize(768, 576));
    // No bars: every corner shows the photo.
    EXPECT_TRUE(near(at(out, 1, 1), Qt::red));
    EXPECT_TRUE(near(at(out, 766, 1), Qt::green));
    EXPECT_TRUE(near(at(out, 1, 574), Qt::yellow));
    EXPECT_TRUE(near(at(out, 766, 574), Qt::white));
}

TEST(PhotoLoader, WidePhotoGetsBarsTopAndBottom)
{
    const QString dir = qfutest::freshDir();
    const QString path = saveImage(quadrants(3000, 1000), dir, "wide.jpg");
    const QImage out = LoadPhotoFitted(path, QSize(768, 576), kBlue, 0);
    ASSERT_EQ(out.size(), QSize(768, 576));
    // 3000 x 1000 fitted to 768 wide is 256 high: 160-row bars above and below.
    for (int x : {5, 384, 762}) {
        EXPECT_TRUE(isBlue(out, x, 0));
        EXPECT_TRUE(isBlue(out, x, 159)) << x;
        EXPECT_FALSE(isBlue(out, x, 160)) << x;
        EXPECT_FALSE(isBlue(out, x, 415)) << x;
        EXPECT_TRUE(isBlue(out, x, 416)) << x;
        EXPECT_TRUE(isBlue(out, x, 575));
    }
    EXPECT_TRUE(near(at(out, 5, 170), Qt::red));
    EXPECT_TRUE(near(at(out, 762, 405), Qt::white));
}

TEST(PhotoLoader, RotationIsAppliedBeforeFitting)
{
    const QString dir = qfutest::freshDir();
    const QString path = saveImage(quadrants(4000, 3000), dir, "p.jpg");
    // A quarter turn clockwise makes the landscape photo portrait: 432 x 576
    // in the middle, 168-column bars left and right.
    const QImage out = LoadPhotoFitted(path, QSize(768, 576), kBlue, 90);
    ASSERT_EQ(out.size(), QSize(768, 576));
    EXPECT_TRUE(isBlue(out, 167, 288));
    EXPECT_FALSE(isBlue(out, 168, 288));
    EXPECT_FALSE(isBlue(out, 599, 288));
    EXPECT_TRUE(isBlue(out, 600, 288));
    // Clockwise: the bottom-left (yellow) comes to the top-left, red to the top-right.
    EXPECT_TRUE(near(at(out, 178, 10), Qt::yellow));
    EXPECT_TRUE(near(at(out, 590, 10), Qt::red));
    EXPECT_TRUE(near(at(out, 590, 566), Qt::green));

    const QImage ccw = LoadPhotoFitted(path, QSize(768, 576), kBlue, 270);
    EXPECT_TRUE(near(at(ccw, 178, 10), Qt::green));
    EXPECT_TRUE(near(at(ccw, 590, 566), Qt::yellow));

    // Any other angle: the turned photo's bounding box is fitted, its empty
    // corners show the background.
    const QImage tilted = LoadPhotoFitted(path, QSize(768, 576), kBlue, -45);
    ASSERT_EQ(tilted.size(), QSize(768, 576));
    EXPECT_TRUE(isBlue(tilted, 2, 2));
    EXPECT_TRUE(isBlue(tilted, 765, 573));
    EXPECT_FALSE(isBlue(tilted, 384, 288));
}

TEST(PhotoLoader, ExifOrientationIsHonoured)
{
    const QString dir = qfutest::freshDir();
    const QString path = saveImage(quadrants(600, 400), dir, "exif.jpg");
    exiftool({"-Orientation=6", "-n", path});
    // Orientation 6: shown turned a quarter clockwise.
    EXPECT_EQ(ReadPhotoSize(path), QSize(400, 600));
    int w = 0, h = 0;
    const QImage img = LoadPhotoScaled(path, QSize(), &w, &h);
    ASSERT_EQ(img.size(), QSize(400, 600));
    EXPECT_EQ(QSize(w, h), QSize(400, 600));
    EXPECT_TRUE(near(at(img, 10, 10), Qt::yellow));
    EXPECT_TRUE(near(at(img, 390, 10), Qt::red));

    // Scaled decode: the box applies to the shown orientation.
    const QImage small = LoadPhotoScaled(path, QSize(100, 100));
    EXPECT_EQ(small.size(), QSize(67, 100));

    CxImage cx;
    ASSERT_TRUE(cx.Load(path, CXIMAGE_FORMAT_UNKNOWN));
    EXPECT_EQ(cx.GetWidth(), 400u);
    EXPECT_EQ(cx.GetHeight(), 600u);
    EXPECT_EQ(cx.GetType(), DWORD(CXIMAGE_FORMAT_JPG));
}

TEST(PhotoLoader, LargePhotosAreNotRefused)
{
    const QString dir = qfutest::freshDir();
    const QString jpg = QDir(dir).filePath("huge.jpg");
    ffmpeg({"-f", "lavfi", "-i", "color=c=0x808080:s=8000x6000", "-frames:v", "1", jpg});
    // Qt alone refuses this one (192 MB above its 128 MB default).
    int w = 0, h = 0;
    const QImage full = LoadPhotoScaled(jpg, QSize(), &w, &h);
    EXPECT_EQ(full.size(), QSize(8000, 6000));
    EXPECT_EQ(QSize(w, h), QSize(8000, 6000));
    EXPECT_EQ(LoadPhotoFitted(jpg, QSize(720, 576), kBlue, 0).size(), QSize(720, 576));

    // The QImageReader road (not JPEG) is freed from the cap as well: a PNG
    // decodes at full size (144 MB) before it is scaled.
    const QString png = QDir(dir).filePath("huge.png");
    ffmpeg({"-f", "lavfi", "-i", "color=c=0x808080:s=6000x6000", "-frames:v", "1", png});
    EXPECT_EQ(LoadPhotoScaled(png, QSize(600, 600)).size(), QSize(600, 600));
}

TEST(PhotoLoader, ScaledLoadGivesTheFittedSize)
{
    const QString dir = qfutest::freshDir();
    const QString jpg = saveImage(quadrants(3000, 2000), dir, "p.jpg");
    const QString png = saveImage(quadrants(300, 200), dir, "p.png");
    int w = 0, h = 0;
    EXPECT_EQ(LoadPhotoScaled(jpg, QSize(720, 576), &w, &h).size(), QSize(720, 480));
    EXPECT_EQ(QSize(w, h), QSize(3000, 2000));
    EXPECT_EQ(LoadPhotoScaled(png, QSize(150, 150)).size(), QSize(150, 100));
    EXPECT_EQ(LoadPhotoScaled(png, QSize(1000, 1000)).size(), QSize(300, 200));  // never enlarged
    EXPECT_EQ(LoadPhotoScaled(jpg, QSize(720, 576)).format(), QImage::Format_RGB32);
    EXPECT_EQ(MakeThumbnail(jpg, QSize(104, 78)).size(), QSize(104, 69));
    EXPECT_EQ(ReadPhotoSize(png), QSize(300, 200));
}

// A two-colour picture (a 1-bit PNG: line art, a scan, a logo) loaded
// smaller than it is showed a black and white hatch: Qt's reduced read and
// its smooth scaling of such pictures lose their colours.
TEST(PhotoLoader, ATwoColourPictureKeepsItsColoursWhenScaled)
{
    const QString dir = qfutest::freshDir();
    QImage mono(320, 240, QImage::Format_Mono);
    mono.setColorTable({qRgb(255, 165, 0), qRgb(0, 0, 128)});
    mono.fill(0);
    for (int y = 180; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            mono.setPixel(x, y, 1);
    const QString png = saveImage(mono, dir, "mono.png");
    QImageReader probe(png);
    ASSERT_EQ(probe.imageFormat(), QImage::Format_Mono);
    const QColor orange(255, 165, 0), navy(0, 0, 128);
    for (const QSize box : {QSize(100, 100), QSize(720, 576)}) {
        const QImage scaled = LoadPhotoScaled(png, box);
        ASSERT_FALSE(scaled.isNull());
        EXPECT_TRUE(near(at(scaled, scaled.width() / 2, scaled.height() / 4), orange, 8)) << box.width();
        EXPECT_TRUE(near(at(scaled, scaled.width() / 2, scaled.height() * 15 / 16), navy, 8)) << box.width();
    }
    const QImage thumb = MakeThumbnail(png, QSize(104, 78));
    EXPECT_TRUE(near(at(thumb, thumb.width() / 2, thumb.height() / 4), orange, 8));
}

TEST(PhotoLoader, UnreadableFilesGiveNothing)
{
    const QString dir = qfutest::freshDir();
    const QString text = writeText(dir, "notes.jpg");
    EXPECT_TRUE(LoadPhotoScaled(text, QSize(100, 100)).isNull());
    EXPECT_TRUE(LoadPhotoFitted(text, QSize(100, 100), kBlue, 0).isNull());
    EXPECT_FALSE(ReadPhotoSize(text).isValid());
    EXPECT_FALSE(ReadExifDate(text).isValid());
    EXPECT_TRUE(MakeThumbnail(QDir(dir).filePath("missing.jpg"), QSize(64, 64)).isNull());
    const QString ok = saveImage(quadrants(40, 30), dir, "ok.jpg");
    EXPECT_TRUE(LoadPhotoFitted(ok, QSize(), kBlue, 0).isNull());  // no frame

    // A photo cut short decodes what is there or nothing, but never crashes.
    const QString full = saveImage(quadrants(800, 600), dir, "full.jpg");
    QFile in(full);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    QFile cut(QDir(dir).filePath("cut.jpg"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(bytes.size() / 3));
    cut.close();
    const QImage partial = LoadPhotoScaled(cut.fileName(), QSize(200, 200));
    if (!partial.isNull()) {
        EXPECT_EQ(partial.size(), QSize(200, 150));
    }
}

TEST(PhotoLoader, ExifDateTimeOriginal)
{
    const QString dir = qfutest::freshDir();
    struct Case {
        const char* byteOrder;
    } cases[] = {{"Big-endian"}, {"Little-endian"}};
    int i = 0;
    for (const Case& c : cases) {
        const QString path = saveImage(quadrants(64, 48), dir, QStringLiteral("d%1.jpg").arg(i++));
        exiftool({QStringLiteral("-ExifByteOrder=%1").arg(c.byteOrder),
                  "-DateTimeOriginal=2021:06:15 14:30:05", "-Orientation=8", "-n", path});
        EXPECT_EQ(ReadExifDate(path), QDateTime(QDate(2021, 6, 15), QTime(14, 30, 5)))
            << c.byteOrder;
        EXPECT_EQ(ReadPhotoSize(path), QSize(48, 64)) << c.byteOrder;
    }
    const QString plain = saveImage(quadrants(64, 48), dir, "plain.jpg");
    EXPECT_FALSE(ReadExifDate(plain).isValid());
    exiftool({"-Orientation=1", "-n", plain});  // EXIF without a date
    EXPECT_FALSE(ReadExifDate(plain).isValid());
}

TEST(PhotoLoader, BrokenExifIsIgnored)
{
    const QString dir = qfutest::freshDir();
    const QString good = saveImage(quadrants(64, 48), dir, "good.jpg");
    QFile in(good);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray jpeg = in.readAll();
    // Little-endian TIFF pieces: a directory entry is tag, type, count and
    // value (or the offset of the value).
    const auto le16 = [](quint16 v) { return QByteArray(1, char(v & 0xff)) + QByteArray(1, char(v >> 8)); };
    const auto le32 = [&](quint32 v) { return le16(quint16(v)) + le16(quint16(v >> 16)); };
    const auto entry = [&](quint16 tag, quint16 type, quint32 count, quint32 value) {
        return le16(tag) + le16(type) + le32(count) + le32(value);
    };
    const QByteArray head = QByteArray("II*\0", 4) + le32(8);
    const QByteArray toExifDir = le16(1) + entry(0x8769, 4, 1, 26) + le32(0); // EXIF directory at 26
    const QSize stored(64, 48);
    struct Case {
        const char* what;
        QByteArray tiff;
        QSize picture; // what the loader gives
    } cases[] = {
        {"first directory far outside the block", QByteArray("II*\0\xf0\xff\xff\xff", 8), stored},
        {"a directory of 65535 entries", QByteArray("MM\0*\0\0\0\x08\xff\xff", 10) + QByteArray(24, '\x01'), stored},
        {"cut inside the header", QByteArray("II*", 3), stored},
        // The entry before the cut counts: orientation 6 turns the picture.
        {"cut after the first of three entries", head + le16(3) + entry(0x0112, 3, 1, 6), stored.transposed()},
        {"the EXIF directory is the first one again", head + le16(1) + entry(0x8769, 4, 1, 8) + le32(0), stored},
        {"the date lies past the end", head + toExifDir + le16(1) + entry(0x9003, 2, 20, 0xfffffff0) + le32(0), stored},
        {"the date claims 4 GB", head + toExifDir + le16(1) + entry(0x9003, 2, 0xffffffff, 8) + le32(0), stored},
        {"the EXIF directory lies past the end", head + le16(1) + entry(0x8769, 4, 1, 0xfffffff8) + le32(0), stored},
        {"an orientation out of range", head + le16(1) + entry(0x0112, 3, 1, 9) + le32(0), stored},
    };
    int i = 0;
    for (const Case& c : cases) {
        const QByteArray payload = QByteArray("Exif\0\0", 6) + c.tiff;
        QByteArray app1("\xff\xe1", 2);
        app1.append(char((payload.size() + 2) >> 8)).append(char((payload.size() + 2) & 0xff)).append(payload);
        const QString path = QDir(dir).filePath(QStringLiteral("bad%1.jpg").arg(i++));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(jpeg.left(2) + app1 + jpeg.mid(2));
        out.close();
        EXPECT_FALSE(ReadExifDate(path).isValid()) << c.what;
        EXPECT_EQ(LoadPhotoScaled(path, QSize()).size(), c.picture) << c.what;
        EXPECT_EQ(MakeThumbnail(path, QSize(32, 32)).isNull(), false) << c.what;
    }

    // An EXIF segment that claims more bytes than the file has: the photo
    // itself is cut, so it is refused (or whatever decodes is whole), never a
    // crash.
    const QByteArray longSegment = jpeg.left(2) + QByteArray("\xff\xe1\xff\xf0" "Exif\0\0", 10) + head;
    const QString cut = QDir(dir).filePath(QStringLiteral("cut.jpg"));
    QFile out(cut);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(longSegment);
    out.close();
    EXPECT_FALSE(ReadExifDate(cut).isValid());
    const QImage picture = LoadPhotoScaled(cut, QSize());
    EXPECT_TRUE(picture.isNull() || picture.size() == stored);
}

TEST(PhotoLoader, BlankImageIsOneColourJpegWrittenAtomically)
{
    const QString dir = qfutest::freshDir();
    const QString path = QDir(dir).filePath("blank.jpg");
    ASSERT_TRUE(CreateBlankImage(path, RGB(10, 200, 30), 320, 240));
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage img = reader.read();
    ASSERT_EQ(img.size(), QSize(320, 240));
    EXPECT_TRUE(near(at(img, 0, 0), QColor(10, 200, 30), 6));
    EXPECT_TRUE(near(at(img, 319, 239), QColor(10, 200, 30), 6));
    // Only the finished file is left behind.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{"blank.jpg"});

    EXPECT_FALSE(CreateBlankImage(QDir(dir).filePath("zero.jpg"), 0, 0, 10));
    EXPECT_FALSE(CreateBlankImage(QDir(dir).filePath("no/such/folder/b.jpg"), 0, 8, 8));
}

// A JPEG that ends before its picture does (a copy broken off) is told
// apart from a whole one, from one with a camera's or a phone's data after
// the picture, and from one whose only end marker is its EXIF thumbnail's.
TEST(PhotoEndsEarly, TellsACutJpegFromWholeOnesWhateverFollowsThePicture)
{
    const QString dir = qfutest::freshDir(QStringLiteral("endsearly"));
    QImage picture(800, 600, QImage::Format_RGB32);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            picture.setPixel(x, y, qRgb((x * 13) % 256, (y * 7) % 256, (x * y) % 256));
    QByteArray whole;
    {
        QBuffer buffer(&whole);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.save(&buffer, "JPG", 95));
    }
    QByteArray thumb;
    {
        QBuffer buffer(&thumb);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.scaled(160, 120).save(&buffer, "JPG", 80));
    }
    const QByteArray withThumb = qfutest::WithExifThumbnail(whole, thumb);
    auto file = [&dir](const QString& name, const QByteArray& bytes) {
        QFile f(dir + QLatin1Char('/') + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    const struct {
        const char* name;
        QByteArray bytes;
        bool endsEarly;
    } cases[] = {
        {"whole.jpg", whole, false},
        {"cut.jpg", whole.left(whole.size() * 2 / 3), true},
        {"trailer.jpg", whole + QByteArray(300 * 1024, '\0'), false},
        {"thumb.jpg", withThumb, false},
        {"thumb-cut.jpg", withThumb.left(withThumb.size() * 2 / 3), true},
        {"text.jpg", QByteArray(5000, 'x'), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PhotoFileEndsEarly(file(QString::fromLatin1(c.name), c.bytes)), c.endsEarly) << c.name;
}
