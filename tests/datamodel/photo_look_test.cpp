// What a slide looks like in every output: adjustments and automatic
// exposure, objects drawn onto loaded slides and thumbnails, text styles,
// clip-art metafiles and caption macros.
#include "DataModelFixtures.h"

#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDImageSprite.h"
#include "datamodel/DVDProject.h"
#include "datamodel/Metafile.h"
#include "datamodel/PhotoTextEffect.h"
#include "platform/core/Paths.h"
#include "platform/media/CxImage.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

double meanGrey(const QImage& image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += qGray(image.pixel(x, y));
    return sum / (double(image.width()) * image.height());
}

QImage greyImage(int value, int w = 32, int h = 24)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(value, value, value));
    return img;
}

// Little-endian record writers for metafile fixtures.
struct Bytes {
    QByteArray b;
    void u32(quint32 v) { char c[4]; qToLittleEndian(v, c); b.append(c, 4); }
    void u16(quint16 v) { char c[2]; qToLittleEndian(v, c); b.append(c, 2); }
};

// An EMF 200 x 100 with a red rectangle over its left half.
QByteArray redEmf()
{
    Bytes e;
    e.u32(1); e.u32(88);
    e.u32(0); e.u32(0); e.u32(199); e.u32(99);          // bounds
    e.u32(0); e.u32(0); e.u32(5000); e.u32(2500);       // frame
    e.u32(0x464D4520); e.u32(0x10000); e.u32(0); e.u32(4); e.u16(2); e.u16(0);
    e.u32(0); e.u32(0); e.u32(0); e.u32(640); e.u32(480); e.u32(160); e.u32(120);
    while (e.b.size() < 88) e.b.append('\0');
    e.u32(39); e.u32(24); e.u32(1); e.u32(0); e.u32(0x0000FF); e.u32(0);   // red brush #1
    e.u32(37); e.u32(12); e.u32(1);                                          // select it
    e.u32(37); e.u32(12); e.u32(0x80000008);                                 // null pen
    e.u32(43); e.u32(24); e.u32(0); e.u32(0); e.u32(100); e.u32(100);        // rectangle
    e.u32(14); e.u32(20); e.u32(0); e.u32(0); e.u32(20);                     // end
    return e.b;
}

// A placeable WMF 100 x 100 with a blue triangle.
QByteArray blueWmf()
{
    Bytes w;
    w.u32(0x9AC6CDD7); w.u16(0); w.u16(0); w.u16(0); w.u16(100); w.u16(100); w.u16(96); w.u32(0); w.u16(0);
    w.u16(1); w.u16(9); w.u16(0x300); w.u32(0); w.u16(1); w.u32(0); w.u16(0);
    w.u32(5); w.u16(0x020B); w.u16(0); w.u16(0);          // window origin
    w.u32(5); w.u16(0x020C); w.u16(100); w.u16(100);      // window extent
    w.u32(7); w.u16(0x02FC); w.u16(0); w.u32(0xFF0000); w.u16(0);   // blue brush
    w.u32(4); w.u16(0x012D); w.u16(0);
    w.u32(10); w.u16(0x0324); w.u16(3); w.u16(0); w.u16(100); w.u16(100); w.u16(100); w.u16(50); w.u16(0);
    w.u32(3); w.u16(0);
    return w.b;
}

class PhotoLookTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    CDVDProject project;
    CDVDAlbumImage* album = nullptr;
    void SetUp() override
    {
        album = new CDVDAlbumImage(&project);
        project.AddAlbum(album);
    }
    CDVDImage* addPhoto(const QString& name, QColor colour, int w = 64, int h = 48)
    {
        auto* s = new CDVDImage(album, dmtest::makeJpeg(dir.path(), name, w, h, colour));
        album->AddDVDImage(s);
        return s;
    }
};

TEST(PerformIntensity, BrightnessContrastGammaAndBalanceMovePixelsAsSet)
{
    const CxImage grey(greyImage(100));
    struct Row {
        _tagPhotoIntensityParam p;
        int expectR, expectG, expectB;
    };
    _tagPhotoIntensityParam bright;
    bright.nBrightness = 50;
    _tagPhotoIntensityParam contrast;
    contrast.nContrast = 100; // doubles the distance from the middle
    _tagPhotoIntensityParam gamma;
    gamma.nGamma = 100;       // lightens
    _tagPhotoIntensityParam balance;
    balance.nCyanRed = 30;
    balance.nYellowBlue = -20;
    const Row rows[] = {{bright, 150, 150, 150}, {contrast, 72, 72, 72}, {balance, 130, 100, 80}};
    for (const Row& r : rows) {
        CxImage out;
        ASSERT_TRUE(CDVDImage::PerformIntensity(grey, r.p, out));
        const QRgb c = out.GetImage().pixel(5, 5);
        EXPECT_NEAR(qRed(c), r.expectR, 1);
        EXPECT_NEAR(qGreen(c), r.expectG, 1);
        EXPECT_NEAR(qBlue(c), r.expectB, 1);
    }
    CxImage lighter;
    CDVDImage::PerformIntensity(grey, gamma, lighter);
    EXPECT_GT(qGray(lighter.GetImage().pixel(0, 0)), 150);
    CxImage same;
    CDVDImage::PerformIntensity(grey, _tagPhotoIntensityParam(), same);
    EXPECT_EQ(same.GetImage().pixel(0, 0), grey.GetImage().pixel(0, 0));
}

TEST(AutoExposure, StretchesTheLevelsAndKeepsTheColourBalance)
{
    QImage img(100, 10, QImage::Format_RGB32);
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 10; ++y)
            img.setPixel(x, y, qRgb(100 + x / 2, 90 + x / 2, 80 + x / 2));
    CxImage image(img);
    ASSERT_TRUE(CDVDImage::UpdateAutoAdjustImage(image));
    const QImage& out = image.GetImage();
    EXPECT_LT(qGray(out.pixel(0, 0)), 25);
    EXPECT_GT(qGray(out.pixel(99, 0)), 230);
    // One stretch for all channels: red stays above green above blue.
    const QRgb mid = out.pixel(50, 5);
    EXPECT_GT(qRed(mid), qGreen(mid));
    EXPECT_GT(qGreen(mid), qBlue(mid));
}

TEST_F(PhotoLookTest, LoadedSlidesAndThumbnailsShowTheAdjustments)
{
    CDVDImage* s = addPhoto("grey.jpg", QColor(100, 100, 100));
    const QSize frame(64, 48);
    CxImage plain;
    ASSERT_TRUE(s->LoadToCxImage(plain, &frame, 0, 1));
    _tagPhotoIntensityParam p;
    p.nBrightness = 50;
    s->Set_pPhotoIntensityParam(&p);
    CxImage adjusted;
    ASSERT_TRUE(s->LoadToCxImage(adjusted, &frame, 0, 1));
    EXPECT_NEAR(meanGrey(adjusted.GetImage()) - meanGrey(plain.GetImage()), 50, 3);
    // The editor's bare picture has none.
    CxImage bare;
    ASSERT_TRUE(s->LoadToCxImage(bare, nullptr, 0, 0));
    EXPECT_NEAR(meanGrey(bare.GetImage()), meanGrey(plain.GetImage()), 2);

    s->SetThumbnailData(greyImage(100, 104, 78), QSize(64, 48), QDateTime(), 100);
    QImage canvas(112, 86, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter dc(&canvas);
    ASSERT_TRUE(s->DrawThumbnail(dc, QRect(0, 0, 112, 86), QPoint(4, 4), QSize(104, 78), 0, 0));
    dc.end();
    EXPECT_NEAR(qGray(canvas.pixel(50, 40)), 150, 3);
}

// A portrait photo in a 4:3 frame: the adjustments change the photo as they
// always did and leave the bars beside it in the background colour, dark or
// light, as the editor shows them.
TEST_F(PhotoLookTest, AdjustmentsLeaveTheBarsInTheBackgroundColour)
{
    QImage portrait(60, 80, QImage::Format_RGB32);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 60; ++x)
            portrait.setPixel(x, y, qRgb(40 + x, 60 + y, 90 + (x + y) / 2));
    const QString path = QDir(dir.path()).filePath("portrait.png");
    ASSERT_TRUE(portrait.save(path));
    auto* s = new CDVDImage(album, path);
    album->AddDVDImage(s);
    const QSize frame(160, 120);
    const QRect photo(35, 0, 90, 120); // 60 x 80 fitted, centred
    _tagPhotoIntensityParam p;
    p.nBrightness = 30;
    p.nCyanRed = 60;

    for (const COLORREF background : {RGB(0, 0, 0), RGB(200, 220, 240)}) {
        SCOPED_TRACE(background);
        s->Set_pPhotoIntensityParam(nullptr);
        CxImage plain;
        ASSERT_TRUE(s->LoadToCxImage(plain, &frame, background, 1));
        CxImage expected;
        ASSERT_TRUE(CDVDImage::PerformIntensity(plain, p, expected));
        s->Set_pPhotoIntensityParam(&p);
        CxImage adjusted;
        ASSERT_TRUE(s->LoadToCxImage(adjusted, &frame, background, 1));
        const QImage& out = adjusted.GetImage();
        ASSERT_EQ(out.size(), frame);
        const QRgb bar = qRgb(GetRValue(background), GetGValue(background), GetBValue(background));
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                const QRgb want = photo.contains(x, y) ? expected.GetImage().pixel(x, y) : bar;
                ASSERT_EQ(out.pixel(x, y), want) << x << "," << y;
            }

        // Auto exposure stretches the photo's levels, never the bars.
        s->Set_pPhotoIntensityParam(nullptr);
        s->Set_bAutoAdjustExposure(TRUE);
        CxImage exposed;
        ASSERT_TRUE(s->LoadToCxImage(exposed, &frame, background, 1));
        s->Set_bAutoAdjustExposure(FALSE);
        EXPECT_EQ(exposed.GetImage().pixel(5, 60), bar);
        EXPECT_EQ(exposed.GetImage().pixel(frame.width() - 5, 60), bar);
        EXPECT_NE(exposed.GetImage().pixel(70, 60), plain.GetImage().pixel(70, 60));
    }
}

// A black photo and a black slide of the photo list's "Insert Black Slide"
// (a title slide) alike: the outputs show the texts and clip art put on them.
TEST_F(PhotoLookTest, LoadedSlidesCarryTheirAndTheAlbumsObjectsScaledToTheFrame)
{
    CDVDImage* photo = addPhoto("black.jpg", Qt::black, 320, 240);
    auto* blank = new CDVDImage(album, QDir(dir.path()).filePath("blank.jpg"));
    blank->Set_nImageType(CDVDImage::TypeColor);
    blank->Set_clrBackground(RGB(0, 0, 0));
    album->AddDVDImage(blank);
    const QString clip = QDir(dir.path()).filePath("red.emf");
    QFile f(clip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(redEmf());
    f.close();
    auto* shared = new CDVDImageProps(nullptr);
    shared->Set_strPathName(clip);
    shared->Set_ptPosition(QPoint(500, 400));
    shared->Set_szSize(QSize(200, 100));
    album->AddImageSprite(shared);

    for (CDVDImage* s : {photo, blank}) {
        SCOPED_TRACE(s == photo ? "photo" : "black slide");
        auto* own = new CDVDImageText(s);
        _DVDImageTextFont font;
        CDVDImageText::SetDefaultTextFontData(font);
        font.bShadowEnable = 0;
        font.nFontSize = 200;
        font.effect.brush.nType = 0;
        font.effect.brush.clrSolid = RGB(0, 255, 0);
        own->SetDVDImageTextFont(font);
        own->Set_strText(QString(QChar(0x2588))); // a full block: the glyph fills its box
        own->Set_ptPosition(QPoint(0, 0));
        own->SetTextSize();
        s->AddImageSprite(own);

        const QSize frame(384, 288); // half the reference frame
        CxImage image;
        ASSERT_TRUE(s->LoadToCxImage(image, &frame, 0, 1));
        const QImage& out = image.GetImage();
        ASSERT_EQ(out.size(), frame);
        const QRect text = QRect(QPoint(0, 0), own->Get_szRefSize() / 2);
        const QRgb inText = out.pixel(text.center());
        EXPECT_GT(qGreen(inText), 200);
        EXPECT_LT(qRed(inText), 60);
        // The clip art's left half is red, at half scale: (250..300, 200..250).
        const QRgb inClip = out.pixel(270, 225);
        EXPECT_GT(qRed(inClip), 200);
        EXPECT_LT(qGreen(inClip), 60);
        EXPECT_LT(qGray(out.pixel(330, 225)), 30); // its right half is empty
        EXPECT_LT(qGray(out.pixel(200, 260)), 30);
    }
}

TEST(TextStyles, SolidGradientAndTextureFillTheLetters)
{
    QTemporaryDir dir;
    QImage stripes(4, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            stripes.setPixel(x, y, x < 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    stripes.save(QDir(dir.path()).filePath("stripes.png"));
    const QString block(QChar(0x2588));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(120);
    auto draw = [&](const _TextEffect& style) {
        QImage canvas(160, 200, QImage::Format_RGB32);
        canvas.fill(Qt::black);
        QPainter dc(&canvas);
        CPhotoTextEffect::DrawText(dc, dir.path() + "/", font, QPointF(10, 10), block, style);
        return canvas;
    };
    _TextEffect style;
    ZeroRecord(style);
    style.brush.nType = 0;
    style.brush.clrSolid = RGB(255, 200, 0);
    const QImage solid = draw(style);
    const QFontMetrics fm(font);
    const QRect box(QPoint(10, 10), QSize(fm.horizontalAdvance(block), fm.height()));
    const QRect inner = box.adjusted(box.width() / 4, box.height() / 4, -box.width() / 4, -box.height() / 4);
    EXPECT_EQ(solid.pixel(inner.center()), qRgb(255, 200, 0));

    style.brush.nType = 1;
    style.brush.clrGradient1 = RGB(255, 255, 255);
    style.brush.clrGradient2 = RGB(0, 0, 255);
    style.brush.nValue1 = 90;
    const QImage gradient = draw(style);
    const QRgb top = gradient.pixel(inner.center().x(), inner.top());
    const QRgb bottom = gradient.pixel(inner.center().x(), inner.bottom());
    EXPECT_GT(qRed(top), qRed(bottom) + 60);
    EXPECT_GT(qBlue(bottom), 150);

    style.brush.nType = 2;
    SetOptionsText(style.brush.szTextureName, QStringLiteral("stripes.png"));
    const QImage textured = draw(style);
    int red = 0, blue = 0, other = 0;
    for (int x = inner.left(); x < inner.right(); ++x) {
        const QRgb c = textured.pixel(x, inner.center().y());
        if (c == qRgb(255, 0, 0))
            ++red;
        else if (c == qRgb(0, 0, 255))
            ++blue;
        else
            ++other;
    }
    EXPECT_GT(red, 4);
    EXPECT_GT(blue, 4);
    EXPECT_LT(other, (red + blue) / 4);
}

TEST(Metafile, ReadsEmfAndWmfShapesAndRefusesOtherBytes)
{
    CEMF emf;
    ASSERT_TRUE(emf.LoadData(redEmf(), QStringLiteral("emf")));
    int w = 0, h = 0;
    ASSERT_TRUE(emf.GetWidthHeight(w, h));
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 100);
    QImage canvas(200, 100, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter dc(&canvas);
        emf.Draw(dc, QRectF(0, 0, 200, 100));
    }
    EXPECT_EQ(canvas.pixel(50, 50), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.pixel(150, 50), qRgb(255, 255, 255));

    CEMF wmf;
    ASSERT_TRUE(wmf.LoadData(blueWmf(), QStringLiteral("wmf")));
    ASSERT_TRUE(wmf.GetWidthHeight(w, h));
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 100);
    QImage small(100, 100, QImage::Format_RGB32);
    small.fill(Qt::white);
    {
        QPainter dc(&small);
        wmf.Draw(dc, QRectF(0, 0, 100, 100));
    }
    EXPECT_EQ(small.pixel(20, 70), qRgb(0, 0, 255));
    EXPECT_EQ(small.pixel(80, 10), qRgb(255, 255, 255));

    CEMF bad;
    EXPECT_FALSE(bad.LoadData(QByteArray("not a metafile at all, just words to read"), QStringLiteral("emf")));
    QByteArray cut = redEmf();
    cut.chop(30);
    cut.append(QByteArray::fromHex("2b000000ffffff7f")); // a record longer than the file
    EXPECT_FALSE(bad.LoadData(cut, QStringLiteral("emf")));
    EXPECT_FALSE(bad.IsValid());
}

// Clip art comes from anywhere: every record of a good EMF and WMF gets a
// size that is wrong (zero, below its header, short of its contents, not a
// whole number of units, past the end, absurd). Each picture is refused or
// read and drawn; none crashes, reads outside its bytes or stalls.
TEST(Metafile, WrongRecordSizesGiveAPictureOrARefusal)
{
    struct Kind {
        const char* kind;
        QByteArray bytes;
        qsizetype firstRecord; // offset of the first record
        int unit;              // bytes per size unit (EMF counts bytes, WMF 16-bit words)
    };
    const Kind kinds[] = {{"emf", redEmf(), 0, 1}, {"wmf", blueWmf(), 22 + 18, 2}};
    struct Wrong {
        bool shift; // true: the record's own size plus value; false: value itself
        qint64 value;
    };
    const Wrong wrongs[] = {{false, 0}, {false, 1}, {false, 2}, {false, 4}, {false, 6},
                            {false, 8}, {true, -4}, {true, -1}, {true, 1}, {true, 2},
                            {true, 4}, {false, 0x7fffffff}, {false, 0xffffffff}};
    for (const Kind& k : kinds) {
        qsizetype pos = k.firstRecord;
        int records = 0;
        while (pos + 6 <= k.bytes.size()) {
            // The size field: EMF at byte 4 of a record, WMF at byte 0.
            const qsizetype sizeAt = pos + (k.unit == 1 ? 4 : 0);
            const quint32 size = qFromLittleEndian<quint32>(k.bytes.constData() + sizeAt);
            ASSERT_GT(size, 0u) << k.kind << " record at " << pos;
            for (const Wrong& wrong : wrongs) {
                const quint32 value = quint32(wrong.shift ? qint64(size) + wrong.value : wrong.value);
                QByteArray bytes = k.bytes;
                qToLittleEndian<quint32>(value, bytes.data() + sizeAt);
                CEMF picture;
                if (picture.LoadData(bytes, QString::fromLatin1(k.kind))) {
                    int w = 0, h = 0;
                    EXPECT_TRUE(picture.GetWidthHeight(w, h));
                    QImage canvas(64, 64, QImage::Format_RGB32);
                    canvas.fill(Qt::white);
                    QPainter dc(&canvas);
                    picture.Draw(dc, QRectF(0, 0, 64, 64));
                } else {
                    EXPECT_FALSE(picture.IsValid());
                }
            }
            pos += qsizetype(size) * k.unit;
            ++records;
        }
        EXPECT_GE(records, 3) << k.kind;
    }
}

// An EMF's bounds are the file's numbers: a picture wider than any clip art
// (or wider than an int holds) is refused rather than given a size nobody can
// draw.
// A pen as wide as the file may ask (millions of units) draws as a pen that
// covers the picture, without the stroker working for seconds on it.
TEST(Metafile, APenWiderThanThePictureCoversIt)
{
    Bytes e;
    e.u32(1); e.u32(88);
    e.u32(0); e.u32(0); e.u32(199); e.u32(99);          // bounds
    e.u32(0); e.u32(0); e.u32(5000); e.u32(2500);       // frame
    e.u32(0x464D4520); e.u32(0x10000); e.u32(0); e.u32(4); e.u16(2); e.u16(0);
    e.u32(0); e.u32(0); e.u32(0); e.u32(640); e.u32(480); e.u32(160); e.u32(120);
    while (e.b.size() < 88) e.b.append('\0');
    e.u32(38); e.u32(28); e.u32(1); e.u32(0); e.u32(0x01000004); e.u32(0); e.u32(0x00FF00);  // green pen #1
    e.u32(37); e.u32(12); e.u32(1);                                                         // select it
    e.u32(86); e.u32(68); e.u32(0); e.u32(0); e.u32(0); e.u32(0); e.u32(10);               // a star, 16-bit points
    for (const int v : {100, 10, 123, 72, 190, 75, 138, 117, 155, 181, 100, 145, 44, 181, 61, 117, 9, 75, 76, 72})
        e.u16(quint16(v));
    e.u32(14); e.u32(20); e.u32(0); e.u32(0); e.u32(20);                                    // end
    CEMF picture;
    ASSERT_TRUE(picture.LoadData(e.b, QStringLiteral("emf")));
    // Drawn smaller and squeezed, as a slide's clip art often is.
    QImage canvas(64, 48, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter dc(&canvas);
        picture.Draw(dc, QRectF(0, 0, 64, 48));
    }
    for (const QPoint corner : {QPoint(0, 0), QPoint(63, 0), QPoint(0, 47), QPoint(63, 47), QPoint(32, 24)})
        EXPECT_EQ(canvas.pixel(corner), qRgb(0, 255, 0)) << corner.x() << "," << corner.y();
}

TEST(Metafile, BoundsBeyondAnyPictureAreRefused)
{
    for (const qint32 right : {70000, 2000000000, 2147483647}) {
        QByteArray bytes = redEmf();
        qToLittleEndian<qint32>(-right, bytes.data() + 8); // bounds left
        qToLittleEndian<qint32>(right, bytes.data() + 16); // bounds right
        CEMF picture;
        EXPECT_FALSE(picture.LoadData(bytes, QStringLiteral("emf"))) << right;
        int w = -1, h = -1;
        EXPECT_FALSE(picture.GetWidthHeight(w, h));
    }
}

TEST_F(PhotoLookTest, MacrosExpandForTheThirdOfFivePhotos)
{
    for (int i = 0; i < 5; ++i)
        addPhoto(QStringLiteral("photo%1.jpg").arg(i), Qt::gray);
    CDVDImage* s = album->GetDVDImage(2);
    const QString path = s->Get_strPathName();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2024, 3, 9), QTime(10, 0)), QFileDevice::FileModificationTime));
    f.close();
    ASSERT_TRUE(s->ReadFileInfo());
    CTextMacro::SetClock([] { return QDate(2026, 12, 24); });
    CTextMacro macro;
    macro.Put_pDVDImage(s);
    macro.Put_nSlideCount(album->GetDVDImageCount());
    macro.Put_nSlideIndex(album->IndexOf(s));
    const struct {
        const char* text;
        QString expect;
    } rows[] = {
        {"$[F]", QStringLiteral("photo2.jpg")},
        {"$[f]", QStringLiteral("photo2")},
        {"$[e]", QStringLiteral("jpg")},
        {"$[o]", QDir(dir.path()).dirName()},
        {"$[D]", path},
        {"$[P]", QStringLiteral("5")},
        {"$[p]", QStringLiteral("3")},
        {"$[t]", QStringLiteral("2024-03-09")},
        {"$[T]", QStringLiteral("2026-12-24")},
        {"No. $[p] of $[P]: $[x]", QStringLiteral("No. 3 of 5: $[x]")},
    };
    for (const auto& r : rows) {
        QString out;
        macro.ConvertNormalOutput(QString::fromLatin1(r.text), out);
        EXPECT_EQ(out, r.expect) << r.text;
    }
    s->Set_strSubtitle(QStringLiteral("$[f] ($[p]/$[P])"));
    EXPECT_EQ(s->Get_strSubtitle(), QStringLiteral("photo2 (3/5)"));
    CTextMacro::SetClock({});
}

TEST(Metafile, TheShippedMetafileClipArtDraws)
{
    const QDir shapes(qfu::joinPath(qfu::contentDir(), QStringLiteral("ArtClip/shapes")));
    const QStringList files = shapes.entryList({QStringLiteral("*.emf"), QStringLiteral("*.wmf")}, QDir::Files);
    ASSERT_GE(files.size(), 4);
    for (const QString& name : files) {
        CEMF picture;
        ASSERT_TRUE(picture.Load(shapes.filePath(name))) << name.toStdString();
        int w = 0, h = 0;
        ASSERT_TRUE(picture.GetWidthHeight(w, h));
        QImage canvas(w, h, QImage::Format_RGB32);
        canvas.fill(Qt::black);
        {
            QPainter dc(&canvas);
            picture.Draw(dc, QRectF(0, 0, w, h));
        }
        EXPECT_NE(canvas.pixel(w / 2, h / 2), qRgb(0, 0, 0)) << name.toStdString();
    }
}

} // namespace
