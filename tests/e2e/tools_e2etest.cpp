// The road's tools as a script runs them. e2e_drive: a run that fails and a
// run past its time limit each end the program with a non-zero status, the
// reason printed, within the run's time; the Video CD and Super Video CD
// outputs leave images that libcdio reads.
// dvd_encode_bench --road: prints its figures on a machine without a writer.

#include "e2e/browser/BrowserCheck.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

struct Drive {
    int status = 0;
    QString output;
    qint64 ms = 0;
};

// Runs e2e_drive on a fresh sample with PATH led by fakeBin (may be empty).
Drive drive(const QString& outputType, const QString& seconds, const QString& fakeBin = {})
{
    const QByteArray oldPath = qgetenv("PATH");
    if (!fakeBin.isEmpty())
        qputenv("PATH", fakeBin.toLocal8Bit() + ":" + oldPath);
    Drive d;
    QElapsedTimer clock;
    clock.start();
    d.status = qfutest::runTool(QCoreApplication::applicationDirPath() + "/e2e_drive",
                                {"--sample", outputType, qfutest::freshDir("drive"), seconds}, &d.output, 300000);
    d.ms = clock.elapsed();
    qputenv("PATH", oldPath);
    return d;
}

QString fakeTool(const QString& name, const QString& script)
{
    const QString dir = qfutest::freshDir("fakebin");
    QFile f(dir + "/" + name);
    f.open(QIODevice::WriteOnly);
    f.write(("#!/bin/sh\n" + script + "\n").toUtf8());
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    return dir;
}

} // namespace

TEST(E2eDrive, AFailedRunPrintsWhyAndExitsNonZero)
{
    const Drive d = drive("0", "120", fakeTool("dvdauthor", "exit 1"));
    EXPECT_NE(d.status, 0);
    EXPECT_NE(d.status, -1) << "did not end by itself";
    EXPECT_TRUE(d.output.contains("Error while compiling DVD folder.")) << d.output.toStdString();
    EXPECT_TRUE(d.output.contains("run failed")) << d.output.toStdString();
}

TEST(E2eDrive, VideoCdAndSuperVideoCdImagesThatLibcdioReads)
{
    // The sample: two photo albums of three photos and a video album.
    const struct {
        const char* type;
        QStringList names;
    } discs[] = {
        {"1", {"Video CD", "/VCD/", "info.vcd", "psd.vcd", "/SEGMENT/", "item0001.dat", "item0007.dat", "/MPEGAV/",
               "avseq01.dat"}},
        {"2", {"Super Video CD", "/SVCD/", "info.svd", "tracks.svd", "/MPEG2/", "avseq01.mpg", "avseq03.mpg", "/EXT/",
               "scandata.dat", "/SEGMENT/", "item0001.mpg"}},
    };
    for (const auto& disc : discs) {
        SCOPED_TRACE(disc.type);
        const Drive d = drive(disc.type, "280");
        ASSERT_EQ(d.status, 0) << d.output.toStdString();
        const QRegularExpressionMatch m = QRegularExpression("^image: (.*)$", QRegularExpression::MultilineOption)
                                              .match(d.output);
        ASSERT_TRUE(m.hasMatch()) << d.output.toStdString();
        const QString cue = m.captured(1).trimmed();
        EXPECT_TRUE(cue.endsWith("/vcd.cue"));
        EXPECT_GT(QFileInfo(cue.left(cue.size() - 4) + ".bin").size(), 0);
        QString out;
        ASSERT_EQ(qfutest::runTool("cd-info", {"--no-vcd", "--no-header", "--no-device-info", "--iso9660",
                                               "--cue-file=" + cue},
                                   &out),
                  0)
            << out.toStdString();
        EXPECT_TRUE(out.contains("Disc mode is listed as: CD DATA (Mode 2)")) << out.toStdString();
        for (const QString& name : disc.names)
            EXPECT_TRUE(out.contains(name, Qt::CaseInsensitive)) << name.toStdString() << "\n" << out.toStdString();
    }
}

// Every output can be made from a project file on the command line: the web
// album too, a folder per album that a browser opens cleanly.
TEST(E2eDrive, AWebAlbumThatABrowserOpens)
{
    const Drive d = drive("4", "280");
    ASSERT_EQ(d.status, 0) << d.output.toStdString();
    QStringList albums;
    QRegularExpressionMatchIterator it =
        QRegularExpression("^web album: (.*)$", QRegularExpression::MultilineOption).globalMatch(d.output);
    while (it.hasNext())
        albums << it.next().captured(1).trimmed();
    // The sample's two photo albums; its video album has no web album.
    ASSERT_EQ(albums.size(), 2) << d.output.toStdString();
    for (const QString& album : albums) {
        EXPECT_TRUE(album.contains("/web/WebAlbum/")) << album.toStdString();
        EXPECT_TRUE(QFileInfo::exists(album + "/index.html")) << album.toStdString();
        if (!browsercheck::Unavailable().isEmpty())
            continue;
        const browsercheck::PagesResult r = browsercheck::CheckPages(album);
        EXPECT_EQ(r.exitCode, 0) << r.output.toStdString();
        EXPECT_TRUE(r.failures.isEmpty()) << r.failures.join('\n').toStdString();
        EXPECT_GE(r.checked, 2);
    }
}

// Video files without a profile group named are the README's: MP4 files
// (H.264), one per album, never the DVD group's MPEG files.
TEST(E2eDrive, VideoFilesWithoutAGroupNamedAreMp4)
{
    const Drive d = drive("5", "280");
    ASSERT_EQ(d.status, 0) << d.output.toStdString();
    QStringList files;
    QRegularExpressionMatchIterator it =
        QRegularExpression("^video file: (.*)$", QRegularExpression::MultilineOption).globalMatch(d.output);
    while (it.hasNext())
        files << it.next().captured(1).trimmed();
    ASSERT_EQ(files.size(), 3) << d.output.toStdString();
    for (const QString& file : files) {
        EXPECT_TRUE(file.endsWith(".mp4")) << file.toStdString();
        QString codecs;
        qfutest::runTool("ffprobe", {"-v", "error", "-show_entries", "stream=codec_name", "-of", "csv=p=0", file},
                         &codecs);
        EXPECT_TRUE(codecs.contains("h264")) << codecs.toStdString();
    }
}

TEST(E2eDrive, ARunPastItsTimeIsCancelledAndReported)
{
    // The tool would end by itself after 120 s; the run stops it at 3 s. The
    // sample before it takes a few seconds, and up to 50 on a machine busy
    // with two builds beside the tests.
    const Drive d = drive("0", "3", fakeTool("dvdauthor", "sleep 120"));
    EXPECT_NE(d.status, 0);
    EXPECT_NE(d.status, -1);
    EXPECT_TRUE(d.output.contains("longer than 3 s")) << d.output.toStdString();
    EXPECT_LT(d.ms, 100000) << "the run must stop at 3 s, long before the tool's own end";
}

TEST(DvdEncodeBench, TheRoadPrintsItsFiguresWithoutAWriter)
{
    const QString bench = QCoreApplication::applicationDirPath() + "/dvd_encode_bench";
    if (!QFileInfo::exists(bench))
        GTEST_SKIP() << "the benchmarks are not built (QFU_BUILD_BENCH off)";
    QString out;
    const int status = qfutest::runTool(bench, {"--road", "--photos", "3"}, &out, 300000);
    EXPECT_EQ(status, 0) << out.toStdString();
    EXPECT_TRUE(out.contains("road_photos 3.000 photos")) << out.toStdString();
    // Measured as a project holds its photos once they were added: shrunk by the photo cache.
    EXPECT_TRUE(out.contains("photo_cache 1.000")) << out.toStdString();
    EXPECT_TRUE(out.contains("road_seconds ")) << out.toStdString();
}
