// Photo loading for the slideshow: a 24-megapixel JPEG (6000 x 4000) loaded
// at the size a 720 x 576 frame needs. Target: under 50 ms on one core (run
// with `taskset -c 0`). Prints "name value unit" lines.
//
// Two photos, made at run time: "photo_24mp" follows the reference workload's
// recipe (an ffmpeg test source plus noise, -q:v 3); "dense_24mp" is a
// pattern with strong per-pixel noise saved by Qt at quality 90, about twice
// the bytes. JPEG decoding at 1/8 scale is bound by entropy decoding, so its
// time follows the compressed size. Each is also timed in turn with
// libjpeg-turbo alone decoding the same file at the same scale into a
// buffer: "_ratio_to_libjpeg_alone", the median of the pairs' ratios, is the
// figure that holds on a busy machine (target at most 1.05 for the dense
// photo).

#include "platform/media/PhotoLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <turbojpeg.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// A colourful pattern (gradients and discs) with uniform noise of +-12 per
// channel, as the reference workload's photos have.
QImage makePhoto(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor(30, 60, 160));
    g.setColorAt(0.5, QColor(220, 180, 60));
    g.setColorAt(1, QColor(40, 140, 70));
    p.fillRect(img.rect(), g);
    QRandomGenerator rng(12345);
    for (int i = 0; i < 60; ++i) {
        p.setBrush(QColor::fromHsv(rng.bounded(360), 180, 220));
        p.setPen(Qt::NoPen);
        const int r = 100 + rng.bounded(600);
        p.drawEllipse(QPoint(rng.bounded(w), rng.bounded(h)), r, r);
    }
    p.end();
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const quint32 n = rng.generate();
            auto add = [&](int c, int shift) { return std::clamp(c + int((n >> shift) % 25) - 12, 0, 255); };
            const QRgb c = line[x];
            line[x] = qRgb(add(qRed(c), 0), add(qGreen(c), 8), add(qBlue(c), 16));
        }
    }
    return img;
}

// The reference workload's recipe at 24 MP; false when ffmpeg is missing.
bool makeRecipePhoto(const QString& path)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-v", "error", "-y", "-nostdin", "-f", "lavfi", "-i", "testsrc2=size=6000x4000:rate=1",
                  "-vf", "noise=alls=12:allf=u", "-frames:v", "1", "-q:v", "3", path});
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitStatus() == QProcess::NormalExit
        && ffmpeg.exitCode() == 0;
}

double medianMs(int runs, const std::function<void()>& work)
{
    work();  // warm-up: page cache, plugin loading, decoder set-up
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// libjpeg-turbo alone: the file read and decoded straight into a buffer at
// the smallest DCT scale that still covers minSize, as BGRX (the loader's
// own pixel format); false when it fails. The decoder and both buffers are
// kept between calls, so only the reading and the decoding are timed.
bool decodeAlone(const QString& path, QSize minSize, std::vector<unsigned char>& buffer)
{
    static const tjhandle h = tjInitDecompress();
    static std::vector<unsigned char> data;
    QFile file(path);
    if (!h || !file.open(QIODevice::ReadOnly))
        return false;
    data.resize(std::size_t(file.size()));
    if (file.read(reinterpret_cast<char*>(data.data()), qint64(data.size())) != qint64(data.size()))
        return false;
    const unsigned char* bytes = data.data();
    int w = 0, ht = 0, subsamp = 0, colorspace = 0;
    bool ok = tjDecompressHeader3(h, bytes, (unsigned long)data.size(), &w, &ht, &subsamp, &colorspace) == 0;
    int outW = w, outH = ht, count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    for (int i = 0; ok && factors && i < count; ++i) {
        const int sw = TJSCALED(w, factors[i]), sh = TJSCALED(ht, factors[i]);
        if (factors[i].num <= factors[i].denom && sw >= minSize.width() && sh >= minSize.height() &&
            qint64(sw) * sh < qint64(outW) * outH) {
            outW = sw;
            outH = sh;
        }
    }
    buffer.resize(std::size_t(outW) * outH * 4);
    ok = ok && tjDecompress2(h, bytes, (unsigned long)data.size(), buffer.data(), outW, outW * 4, outH, TJPF_BGRX,
                             0) == 0;
    return ok;
}

// The median of runs pairs of a and b timed in turn (after a warm-up of
// each), as the ratio a / b pair by pair: it holds while the machine's speed
// drifts. Also the medians of each in ms.
struct Paired {
    double ratio = 0, aMs = 0, bMs = 0, ratioMin = 0, ratioMax = 0;
};
Paired pairedRatio(int runs, const std::function<void()>& a, const std::function<void()>& b)
{
    a();
    b();
    std::vector<double> ratios, as, bs;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        a();
        const double aMs = t.nsecsElapsed() / 1e6;
        t.restart();
        b();
        const double bMs = t.nsecsElapsed() / 1e6;
        as.push_back(aMs);
        bs.push_back(bMs);
        ratios.push_back(aMs / bMs);
    }
    for (auto* v : {&ratios, &as, &bs})
        std::sort(v->begin(), v->end());
    return {ratios[ratios.size() / 2], as[as.size() / 2], bs[bs.size() / 2], ratios.front(), ratios.back()};
}

void print(const char* name, double value, const char* unit)
{
    std::printf("%s %.1f %s\n", name, value, unit);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QSize frame(720, 576);
    bool ok = true;
    auto measure = [&](const char* prefix, const QString& path, bool full) {
        const std::string p(prefix);
        print((p + "_file_size").c_str(), QFileInfo(path).size() / 1e6, "MB");
        print((p + "_scaled_720x576").c_str(), medianMs(15, [&] {
            ok &= LoadPhotoScaled(path, frame).size() == QSize(720, 480);
        }), "ms");
        print((p + "_fitted_720x576").c_str(), medianMs(15, [&] {
            ok &= LoadPhotoFitted(path, frame, 0, 0).size() == frame;
        }), "ms");
        print((p + "_thumbnail_104x78").c_str(), medianMs(15, [&] {
            ok &= !MakeThumbnail(path, QSize(104, 78)).isNull();
        }), "ms");
        // For comparison: Qt's own JPEG plugin with a scaled size.
        print((p + "_qt_reader_scaled_720x576").c_str(), medianMs(15, [&] {
            QImageReader reader(path);
            reader.setScaledSize(QSize(720, 480));
            ok &= !reader.read().isNull();
        }), "ms");
        // Against libjpeg-turbo alone on the same file, core and scale, in
        // turn: the ratio is the figure (target at most 1.05).
        std::vector<unsigned char> buffer;
        const Paired paired = pairedRatio(
            15, [&] { ok &= LoadPhotoScaled(path, frame).size() == QSize(720, 480); },
            [&] { ok &= decodeAlone(path, QSize(720, 480), buffer); });
        print((p + "_libjpeg_alone_720x576").c_str(), paired.bMs, "ms");
        std::printf("%s_ratio_to_libjpeg_alone %.3f x\n", prefix, paired.ratio);
        std::printf("%s_ratio_to_libjpeg_alone_min %.3f x\n", prefix, paired.ratioMin);
        std::printf("%s_ratio_to_libjpeg_alone_max %.3f x\n", prefix, paired.ratioMax);
        if (full) {
            print((p + "_full_size").c_str(), medianMs(3, [&] {
                ok &= LoadPhotoScaled(path, QSize()).size() == QSize(6000, 4000);
            }), "ms");
        }
    };

    const QString recipe = QDir(dir.path()).filePath("photo24mp.jpg");
    if (makeRecipePhoto(recipe))
        measure("photo_24mp", recipe, true);
    else
        std::fprintf(stderr, "ffmpeg missing: the recipe photo is skipped\n");
    const QString dense = QDir(dir.path()).filePath("dense24mp.jpg");
    if (!makePhoto(6000, 4000).save(dense, "JPG", 90))
        return 1;
    measure("dense_24mp", dense, false);
    if (!ok) {
        std::fprintf(stderr, "a load gave a wrong picture\n");
        return 1;
    }
    return 0;
}
