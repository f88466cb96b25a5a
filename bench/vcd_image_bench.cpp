// Imaging a full Video CD from ready streams: a 700 MB MPEG-1 sequence (an
// ffmpeg VCD stream of one minute, repeated) scanned, laid out and written
// as .bin/.cue into a temporary folder. The image builder works one sector at
// a time, so its memory must not grow with the disc.
//
// Prints "name value unit" lines: vcd_scan_seconds (scanning the stream),
// vcd_write_seconds (every sector into the .bin), vcd_image_seconds (both),
// vcd_image_mb_per_s (stream megabytes per second), peak_rss_mb.
//
// Usage: vcd_image_bench [--mb N] (default 700)

#include "platform/vcd/BinCueSink.h"
#include "platform/vcd/VcdImage.h"

#include "ReferenceWorkload.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

bool MakeStream(const QString& path, int megabytes)
{
    const QString minute = path + ".minute.mpg";
    QProcess ff;
    ff.start("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=352x288:rate=25", "-f", "lavfi",
                        "-i", "sine=frequency=440:sample_rate=44100", "-t", "60", "-target", "pal-vcd", minute});
    if (!ff.waitForFinished(600000) || ff.exitStatus() != QProcess::NormalExit || ff.exitCode() != 0)
        return false;
    QFile in(minute);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray one = in.readAll();
    QFile out(path);
    if (one.isEmpty() || !out.open(QIODevice::WriteOnly))
        return false;
    while (out.size() < qint64(megabytes) << 20)
        if (out.write(one) != one.size())
            return false;
    QFile::remove(minute);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int megabytes = 700;
    const QStringList args = app.arguments();
    const int at = int(args.indexOf("--mb"));
    if (at > 0 && at + 1 < args.size())
        megabytes = args[at + 1].toInt();
    QTemporaryDir dir;
    const QString stream = dir.path() + "/avseq01.mpg";
    if (!MakeStream(stream, megabytes)) {
        std::fprintf(stderr, "cannot make the test stream with ffmpeg\n");
        return 1;
    }
    const double streamMb = double(QFileInfo(stream).size()) / (1 << 20);

    QElapsedTimer clock;
    clock.start();
    VcdImagePtr image(VcdImageCreate(Vcd20));
    VcdImageSetText(image.get(), VolumeId, "BENCH");
    if (VcdImageAddSequence(image.get(), MpegSourceCreate(FileSourceOpen(stream)), "seq", "entry") != 0) {
        std::fprintf(stderr, "the stream was refused\n");
        return 1;
    }
    const double scanSeconds = clock.nsecsElapsed() / 1e9;
    const std::int64_t sectors = VcdImageBeginOutput(image.get());
    VcdNotifyContext job;
    job.outputFlags = VcdOutputImageFiles;
    const int result = VcdImageWrite(image.get(), BinCueSinkCreate(dir.path() + "/disc.cue", dir.path() + "/disc.bin", &job),
                                     nullptr, &job);
    const double totalSeconds = clock.nsecsElapsed() / 1e9;
    VcdImageEndOutput(image.get());
    if (result != 0 || QFileInfo(dir.path() + "/disc.bin").size() != sectors * 2352) {
        std::fprintf(stderr, "the image failed: %s\n", qPrintable(VcdImageLastError(image.get()).detail));
        return 1;
    }
    std::printf("vcd_stream_mb %.0f MB\n", streamMb);
    std::printf("vcd_image_sectors %lld sectors\n", static_cast<long long>(sectors));
    std::printf("vcd_scan_seconds %.2f s\n", scanSeconds);
    std::printf("vcd_write_seconds %.2f s\n", totalSeconds - scanSeconds);
    std::printf("vcd_image_seconds %.2f s\n", totalSeconds);
    std::printf("vcd_image_mb_per_s %.0f MB/s\n", streamMb / totalSeconds);
    std::printf("peak_rss_mb %.1f MB\n", workload::PeakRssMb());
    return 0;
}
