// The YUV frame writer: stream headers, colour conversion checked by ffmpeg
// decoding what was written, cropped pictures, and a reader that goes away.

#include "mediaplatform/drevik/Drevik.h"

#include "support/TestEnv.h"

#include <QFile>
#include <QPainter>

#include <functional>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

QImage gradientPicture(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0, QColor(230, 40, 20));
    g.setColorAt(0.5, QColor(30, 220, 60));
    g.setColorAt(1, QColor(20, 50, 240));
    p.fillRect(img.rect(), g);
    return img;
}

int openWrite(const QString& path)
{
    return ::open(path.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
}

QByteArray firstLine(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readLine().trimmed();
}

// Decodes a yuv4mpeg file with ffmpeg into RGB pictures.
std::vector<QImage> decodeWithFfmpeg(const QString& y4m, int w, int h)
{
    const QString raw = y4m + ".rgb";
    QString out;
    EXPECT_EQ(qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-f", "yuv4mpegpipe", "-i", y4m, "-f", "rawvideo",
                                          "-pix_fmt", "rgb24", raw},
                               &out),
              0)
        << out.toStdString();
    QFile f(raw);
    f.open(QIODevice::ReadOnly);
    const QByteArray data = f.readAll();
    std::vector<QImage> frames;
    const int frameBytes = w * h * 3;
    for (int off = 0; off + frameBytes <= data.size(); off += frameBytes)
        frames.push_back(QImage(reinterpret_cast<const uchar*>(data.constData() + off), w, h, w * 3,
                                QImage::Format_RGB888)
                             .convertToFormat(QImage::Format_RGB32));
    return frames;
}

int colourDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

} // namespace

TEST(Drevik, HeadersNameSizeAndRate)
{
    const QString dir = qfutest::freshDir("drevik");
    struct Case {
        const char* name;
        std::function<BOOL(CDrevik&, int)> init;
        QByteArray expected;
    } cases[] = {
        {"pal", [](CDrevik& d, int fd) { return d.InitYUV(fd, 720, 576, 1, 0, 0); }, "YUV4MPEG2 W720 H576 F25:1 "},
        {"ntsc", [](CDrevik& d, int fd) { return d.InitYUV(fd, 720, 480, 0, 0, 0); }, "YUV4MPEG2 W720 H480 F30000:1001 "},
        {"rate2997", [](CDrevik& d, int fd) { return d.InitYUV(fd, 1920, 1080, 29.97, 0, 1); },
         "YUV4MPEG2 W1920 H1080 F30000:1001 "},
        {"rate25", [](CDrevik& d, int fd) { return d.InitYUV(fd, 1280, 720, 25.0, 0, 1); }, "YUV4MPEG2 W1280 H720 F25:1 "},
        {"rate12.5", [](CDrevik& d, int fd) { return d.InitYUV(fd, 320, 240, 12.5, 0, 1); },
         "YUV4MPEG2 W320 H240 F12500:1000 "},
    };
    for (const auto& c : cases) {
        const QString path = dir + "/" + c.name + ".y4m";
        CDrevik writer(1);
        ASSERT_TRUE(c.init(writer, openWrite(path))) << c.name;
        writer.CloseFile();
        EXPECT_TRUE(firstLine(path).startsWith(c.expected.trimmed())) << c.name << " " << firstLine(path).toStdString();
        EXPECT_TRUE(firstLine(path).contains(c.expected.mid(10).trimmed()));
    }
}

TEST(Drevik, FramesDecodeBackToThePictureWithFfmpeg)
{
    const QString dir = qfutest::freshDir("drevik");
    // 650 is not a multiple of the 16-pixel vector step: the tail path runs too.
    for (int w : {720, 650}) {
        const QString path = dir + QString("/g%1.y4m").arg(w);
        const QImage pic = gradientPicture(w, 96);
        CDrevik writer(1);
        ASSERT_TRUE(writer.InitYUV(openWrite(path), w, 96, 1, RGB(0, 0, 0), 0));
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(writer.AppendFrame(pic));
        writer.CloseFile();
        EXPECT_EQ(writer.FramesWritten(), 3);
        const auto frames = decodeWithFfmpeg(path, w, 96);
        ASSERT_EQ(frames.size(), 3u);
        int worst = 0;
        for (int y = 0; y < 96; y += 7)
            for (int x = 0; x < w; x += 5)
                worst = std::max(worst, colourDistance(frames[1].pixel(x, y), pic.pixel(x, y)));
        EXPECT_LE(worst, 8) << w;
    }
}

TEST(Drevik, RawModeWritesBareFrames)
{
    const QString path = qfutest::freshDir("drevik") + "/raw.yuv";
    CDrevik writer(0);
    ASSERT_TRUE(writer.InitYUV(openWrite(path), 64, 48, 1, 0, 0));
    EXPECT_TRUE(writer.Header().isEmpty());
    writer.AppendFrame(gradientPicture(64, 48));
    writer.AppendFrame(gradientPicture(64, 48));
    writer.CloseFile();
    EXPECT_EQ(QFile(path).size(), 2 * 64 * 48 * 3 / 2);
}

TEST(Drevik, SmallerPictureIsCentredOnTheBackground)
{
    const QString path = qfutest::freshDir("drevik") + "/crop.y4m";
    CDrevik writer(1);
    const COLORREF bg = RGB(200, 30, 30);
    ASSERT_TRUE(writer.InitYUV(openWrite(path), 720, 576, 1, bg, 0));
    QImage pic(648, 518, QImage::Format_RGB32);
    pic.fill(qRgb(20, 40, 220));
    ASSERT_TRUE(writer.AppendFrame(pic));
    writer.CloseFile();
    const auto frames = decodeWithFfmpeg(path, 720, 576);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_LE(colourDistance(frames[0].pixel(5, 5), qRgb(200, 30, 30)), 6);
    EXPECT_LE(colourDistance(frames[0].pixel(700, 570), qRgb(200, 30, 30)), 6);
    EXPECT_LE(colourDistance(frames[0].pixel(360, 288), qRgb(20, 40, 220)), 6);
    EXPECT_LE(colourDistance(frames[0].pixel(40, 32), qRgb(20, 40, 220)), 6);
}

TEST(Drevik, BottomUp24BitBitsMatchTheSamePicture)
{
    const QImage pic = gradientPicture(100, 20);
    const int stride = (100 * 3 + 3) & ~3;
    std::vector<BYTE> bits(size_t(stride) * 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 100; ++x) {
            const QRgb c = pic.pixel(x, y);
            BYTE* p = bits.data() + size_t(19 - y) * stride + 3 * x;
            p[0] = BYTE(qBlue(c));
            p[1] = BYTE(qGreen(c));
            p[2] = BYTE(qRed(c));
        }
    const QString dir = qfutest::freshDir("drevik");
    CDrevik a(0), b(0);
    ASSERT_TRUE(a.InitYUV(openWrite(dir + "/a"), 100, 20, 1, 0, 0));
    ASSERT_TRUE(b.InitYUV(openWrite(dir + "/b"), 100, 20, 1, 0, 0));
    a.AppendFrame(pic);
    b.AppendFrame(bits.data(), 100, 20, 1, nullptr);
    a.CloseFile();
    b.CloseFile();
    QFile fa(dir + "/a"), fb(dir + "/b");
    fa.open(QIODevice::ReadOnly);
    fb.open(QIODevice::ReadOnly);
    EXPECT_EQ(fa.readAll(), fb.readAll());
}

TEST(Drevik, AReaderThatGoesAwayFailsTheWriteWithoutKillingTheProcess)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    CDrevik writer(1);
    EXPECT_FALSE(writer.InitYUV(fds[1], 64, 48, 1, 0, 0));
    EXPECT_FALSE(writer.AppendFrame(gradientPicture(64, 48)));
    EXPECT_TRUE(writer.HasFailed());
    writer.CloseFile();
}
