// The Blu-ray folder writer over streams ffmpeg makes, read back with
// libbluray (bd_open, titles, clips, chapters), bd_info and ffprobe.

#include "platform/bluray/BdmvWriter.h"
#include "platform/sync/ManualResetEvent.h"
#include "support/BlurayRead.h"
#include "support/TestEnv.h"

#include <libbluray/bluray.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace bdmv;

namespace {

// An M2TS stream as the Blu-ray run makes it: H.264 at 23.976 with an
// I picture every 12 pictures, AC-3 stereo, 192-byte packets.
QString makeStream(const QString& path, double seconds, int hz)
{
    const int rc = qfutest::runTool(
        "ffmpeg",
        {"-v", "error", "-y", "-f", "lavfi", "-i",
         QStringLiteral("testsrc2=size=640x360:rate=24000/1001:duration=%1").arg(seconds), "-f", "lavfi", "-i",
         QStringLiteral("sine=frequency=%1:sample_rate=48000:duration=%2").arg(hz).arg(seconds), "-c:v", "libx264",
         "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "12", "-bf", "2", "-x264-params", "aud=1", "-c:a",
         "ac3", "-ac", "2", "-f", "mpegts", "-mpegts_m2ts_mode", "1", "-mpegts_pmt_start_pid", "0x100",
         "-streamid", "0:0x1011", "-streamid", "1:0x1100", path});
    return rc == 0 ? path : QString();
}

struct KeyPacket {
    qint64 pts;
    qint64 pos;
};

// ffprobe's key-frame packets of the video stream (time stamp, byte position).
QList<KeyPacket> keyPackets(const QString& path)
{
    QString out;
    qfutest::runTool("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries", "packet=pts,pos,flags",
                                 "-of", "csv=p=0", path},
                     &out);
    QList<KeyPacket> keys;
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(',');
        if (f.size() >= 3 && f[2].contains('K'))
            keys << KeyPacket{f[0].toLongLong(), f[1].toLongLong()};
    }
    return keys;
}

class BdmvWriterRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = qfutest::freshDir("bdmv");
        a = makeStream(dir + "/a.m2ts", 2.5, 440);
        b = makeStream(dir + "/b.m2ts", 2.0, 660);
        ASSERT_FALSE(a.isEmpty());
        ASSERT_FALSE(b.isEmpty());
        format.width = 640;
        format.height = 360;
        format.chapterIntervalSeconds = 1;
    }
    QString dir, a, b;
    BdmvFormat format;
};

TEST_F(BdmvWriterRoad, TwoStreamsMakeOneTitleThatLibblurayPlaysWithChaptersAndEntryPoints)
{
    const QList<KeyPacket> keysA = keyPackets(a);
    const QString folder = dir + "/BD";
    CBdmvWriter writer;
    qint64 lastDone = -1, total = 0;
    writer.SetProgress([&](qint64 done, qint64 all) {
        EXPECT_GE(done, lastDone);
        lastDone = done;
        total = all;
    });
    ASSERT_TRUE(writer.Write(folder, {a, b}, format, true)) << writer.LastError().toStdString();
    EXPECT_EQ(lastDone, total);
    EXPECT_FALSE(QFileInfo::exists(a)); // moved into the folder
    EXPECT_FALSE(QFileInfo::exists(folder + ".part"));
    for (const char* f : {"BDMV/index.bdmv", "BDMV/MovieObject.bdmv", "BDMV/PLAYLIST/00000.mpls",
                          "BDMV/CLIPINF/00000.clpi", "BDMV/CLIPINF/00001.clpi", "BDMV/STREAM/00000.m2ts",
                          "BDMV/STREAM/00001.m2ts", "BDMV/BACKUP/index.bdmv", "BDMV/BACKUP/PLAYLIST/00000.mpls",
                          "BDMV/BACKUP/CLIPINF/00001.clpi", "CERTIFICATE/BACKUP"})
        EXPECT_TRUE(QFileInfo::exists(folder + "/" + f)) << f;

    BLURAY* bd = bd_open(folder.toUtf8().constData(), nullptr);
    ASSERT_NE(bd, nullptr);
    const BLURAY_DISC_INFO* disc = bd_get_disc_info(bd);
    ASSERT_NE(disc, nullptr);
    EXPECT_TRUE(disc->bluray_detected);
    EXPECT_TRUE(disc->first_play_supported);
    EXPECT_EQ(disc->num_hdmv_titles, 1u);
    ASSERT_EQ(bd_get_titles(bd, TITLES_ALL, 0), 1u);
    BLURAY_TITLE_INFO* title = bd_get_title_info(bd, 0, 0);
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->duration / 90000.0, 4.5, 0.1);
    ASSERT_EQ(title->clip_count, 2u);
    EXPECT_STREQ(title->clips[0].clip_id, "00000");
    EXPECT_STREQ(title->clips[1].clip_id, "00001");
    EXPECT_EQ(title->clips[0].video_streams[0].pid, 0x1011);
    EXPECT_EQ(title->clips[0].video_streams[0].coding_type, 0x1b);
    ASSERT_EQ(title->clips[0].audio_stream_count, 1);
    EXPECT_EQ(title->clips[0].audio_streams[0].coding_type, 0x81);
    EXPECT_EQ(title->clips[0].pkt_count, QFileInfo(folder + "/BDMV/STREAM/00000.m2ts").size() / 192);
    // Chapters: at each clip's start and every second of the title, each
    // moved back to an I picture (every 12 pictures, about 0.5 s); those of
    // clip 0 start on key frames' packets.
    ASSERT_EQ(title->chapter_count, uint32_t(writer.Marks().size()));
    EXPECT_GE(title->chapter_count, 4u);
    EXPECT_EQ(title->chapters[0].start, 0u);
    bool clip1Starts = false;
    for (uint32_t i = 0; i < title->chapter_count; ++i) {
        const BLURAY_TITLE_CHAPTER& c = title->chapters[i];
        if (i > 0) {
            EXPECT_GT(c.start, title->chapters[i - 1].start);
        }
        if (c.clip_ref == 1 && c.start == title->clips[1].start_time)
            clip1Starts = true;
        if (c.clip_ref == 0) {
            bool onKey = false;
            for (const KeyPacket& k : keysA)
                onKey = onKey || k.pos == qint64(c.offset);
            EXPECT_TRUE(onKey) << "chapter " << i << " at byte " << c.offset;
        }
    }
    EXPECT_TRUE(clip1Starts);
    // The whole title reads.
    ASSERT_TRUE(bd_select_title(bd, 0));
    std::vector<unsigned char> buffer(6144 * 10);
    qint64 read = 0;
    for (int n; (n = bd_read(bd, buffer.data(), int(buffer.size()))) > 0;)
        read += n;
    EXPECT_GT(read, 0);
    bd_free_title_info(title);
    bd_close(bd);

    // Every EP map entry (read with libbluray's clip information parser) is
    // an I picture's first packet, as ffprobe sees it; the scan found them all.
    for (int clip = 0; clip < 2; ++clip) {
        int entries = 0;
        const QString name = QStringLiteral("%1").arg(clip, 5, 10, QLatin1Char('0'));
        const QStringList problems = qfutest::CheckEntryPoints(folder + "/BDMV/CLIPINF/" + name + ".clpi",
                                                               folder + "/BDMV/STREAM/" + name + ".m2ts", &entries);
        EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
        EXPECT_GE(entries, 4);
    }
    EXPECT_EQ(writer.Clips().first().scan.entryPoints.size(), keysA.size());

    QString info;
    ASSERT_EQ(qfutest::runTool("bd_info", {folder}, &info), 0) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("BluRay detected\\s*: yes"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("HDMV titles\\s*: 1"))) << info.toStdString();
    QString errors;
    EXPECT_EQ(qfutest::runTool("ffmpeg", {"-v", "error", "-i", folder + "/BDMV/STREAM/00001.m2ts", "-f", "null", "-"},
                               &errors),
              0);
    EXPECT_TRUE(errors.trimmed().isEmpty()) << errors.toStdString();
}

TEST_F(BdmvWriterRoad, ABadStreamOrACancelLeavesNoFolderAndKeepsTheOldOne)
{
    const QString folder = dir + "/BD";
    QDir().mkpath(folder + "/BDMV");
    QFile old(folder + "/BDMV/old");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();

    QFile bad(dir + "/bad.m2ts");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(QByteArray(192 * 4, 'x'));
    bad.close();
    CBdmvWriter writer;
    EXPECT_FALSE(writer.Write(folder, {a, dir + "/bad.m2ts"}, format, false));
    EXPECT_TRUE(writer.LastError().contains("bad.m2ts")) << writer.LastError().toStdString();
    EXPECT_FALSE(writer.Write(folder, {dir + "/missing.m2ts"}, format, false));
    EXPECT_FALSE(writer.Write(folder, {}, format, false));

    qfu::ManualResetEvent cancel;
    writer.SetCancelEvent(&cancel);
    writer.SetProgress([&](qint64 done, qint64) {
        if (done > 0)
            cancel.set();
    });
    EXPECT_FALSE(writer.Write(folder, {a, b}, format, false));
    EXPECT_TRUE(writer.WasCancelled());

    EXPECT_TRUE(QFileInfo::exists(folder + "/BDMV/old"));
    EXPECT_FALSE(QFileInfo::exists(folder + ".part"));
    EXPECT_TRUE(QFileInfo::exists(a)); // copied, not moved
}

} // namespace
