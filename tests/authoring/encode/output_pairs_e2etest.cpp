// One project made into every output after every other, in both orders: a
// DVD after a Super Video CD (both write the album's stream base ".mpg"),
// a Video CD after a Blu-ray folder, and so on. Each output is read back by
// a reader we did not write (libdvdread, cd-info of libcdio, ffprobe,
// libbluray) and must be the output asked for, whatever the run before it
// left in the work folder. The albums are tiny: one photo, one short clip.

#include "VideoRunFixtures.h"

#include "authoring/encode/DvdEncodeRun.h"
#include "authoring/encode/EncodedSources.h"
#include "authoring/encode/VcdEncodeRun.h"
#include "authoring/encode/VideoFileRun.h"
#include "authoring/jobs/RunMessages.h"
#include "datamodel/DVDAlbumMovie.h"
#include "platform/vcd/VcdData.h"
#include "platform/vcd/VcdTestSupport.h"
#include "support/BlurayRead.h"

#include <dvdread/dvd_reader.h>
#include <dvdread/ifo_read.h>

#include <gtest/gtest.h>

#include <cstdarg>
#include <map>
#include <vector>

using namespace runtest;

namespace {

enum class Output { Dvd, Vcd, Svcd, Bluray, Mp4 };
constexpr int kOutputs = 5;

const char* nameOf(Output o)
{
    switch (o) {
    case Output::Dvd:
        return "DVD";
    case Output::Vcd:
        return "VCD";
    case Output::Svcd:
        return "SVCD";
    case Output::Bluray:
        return "Blu-ray";
    case Output::Mp4:
        return "MP4";
    }
    return "?";
}

// A walk through the outputs that goes from every output to every other
// exactly once (an Euler circuit of the complete directed graph): 21 runs
// for 20 ordered pairs.
std::vector<int> everyPairOnce()
{
    std::map<int, std::vector<int>> next;
    for (int a = 0; a < kOutputs; ++a)
        for (int b = kOutputs - 1; b >= 0; --b)
            if (a != b)
                next[a].push_back(b);
    std::vector<int> stack{0}, walk;
    while (!stack.empty()) {
        const int at = stack.back();
        if (next[at].empty()) {
            walk.push_back(at);
            stack.pop_back();
        } else {
            stack.push_back(next[at].back());
            next[at].pop_back();
        }
    }
    return {walk.rbegin(), walk.rend()};
}

// Title set 1 of the DVD image: its pictures' width code (0: 720) and its
// first sound track's format (0: AC-3), read by libdvdread.
struct DvdTitleSet {
    bool opened = false;
    int titles = 0;
    int pictureSize = -1;
    int audioFormat = -1;
};

void quietLog(void*, dvd_logger_level_t, const char*, va_list) {}

DvdTitleSet readDvd(const QString& iso)
{
    DvdTitleSet t;
    dvd_logger_cb quiet = {quietLog};
    dvd_reader_t* dvd = DVDOpen2(nullptr, &quiet, iso.toUtf8().constData());
    if (!dvd)
        return t;
    if (ifo_handle_t* vmg = ifoOpen(dvd, 0)) {
        t.titles = vmg->tt_srpt ? vmg->tt_srpt->nr_of_srpts : 0;
        ifoClose(vmg);
    }
    if (ifo_handle_t* vts = ifoOpen(dvd, 1)) {
        t.opened = true;
        t.pictureSize = vts->vtsi_mat->vts_video_attr.picture_size;
        t.audioFormat = vts->vtsi_mat->nr_of_vts_audio_streams > 0 ? vts->vtsi_mat->vts_audio_attr[0].audio_format : -1;
        ifoClose(vts);
    }
    DVDClose(dvd);
    return t;
}

QString probeStreams(const QString& path)
{
    QString out;
    qfutest::runTool("ffprobe", {"-v", "error", "-show_entries", "stream=codec_name,width", "-of", "csv=p=0", path},
                     &out);
    return out.simplified();
}

class OutputPairs : public ::testing::Test {
protected:
    VideoProject v;
    ScriptedHandler handler;

    void SetUp() override
    {
        CDVDProject& p = v.project;
        _PROJECT_OPTIONS_DATA* o = p.GetOptionsData();
        o->bUseDVDMenu = 0;
        o->bOutputBurnDVD = 0;
        o->bCreateImageFile = 1;
        o->bDeleteTempFiles = 1;
        SetOptionsText(o->szImageFile, v.dir + "/dvd.iso");
        p.SetMenuTemplateName("19basic.xml");
        p.Put_strTempFilePathBase(v.dir + "/work");
        v.addPhotoAlbum("Holiday", 1, 1);
        const QString clip = v.dir + "/clip.mp4";
        ASSERT_EQ(qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                                              "testsrc2=size=320x240:rate=25:duration=1", "-f", "lavfi", "-i",
                                              "sine=duration=1", "-c:v", "libx264", "-preset", "ultrafast",
                                              "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", clip}),
                  0);
        CDVDAlbumMovie* movie = p.AllocMovieAlbum(nullptr);
        movie->Set_strAlbumName("Clips");
        ASSERT_TRUE(movie->InsertVideoFile(clip, QString(), nullptr));
        p.AddAlbum(movie);
        // The Blu-ray profile at a small picture keeps its encode short.
        v.bluray.GetParameter(CAVOutputProfile::ParamVideoSize)->strValue = "640 x 360";
    }

    // Makes the output and says what is wrong with it (empty: nothing).
    QString make(Output output)
    {
        CDVDProject& p = v.project;
        Recorder recorder;
        switch (output) {
        case Output::Dvd: {
            p.SetOutputDiscFormat(0);
            p.SetEmOutputType(CDVDProject::OutputTypeDVD);
            QFile::remove(v.dir + "/dvd.iso");
            CDvdEncodeRun run(p, handler);
            if (!finish(run, recorder))
                return QStringLiteral("the run failed: %1").arg(run.GetFailure().detail);
            const DvdTitleSet t = readDvd(v.dir + "/dvd.iso");
            if (!t.opened || t.titles != 2 || t.pictureSize != 0 || t.audioFormat != 0)
                return QStringLiteral("libdvdread: %1 titles, picture size %2, sound format %3")
                    .arg(t.titles)
                    .arg(t.pictureSize)
                    .arg(t.audioFormat);
            return {};
        }
        case Output::Vcd:
        case Output::Svcd: {
            const bool svcd = output == Output::Svcd;
            p.SetOutputDiscFormat(svcd ? 2 : 1);
            p.SetEmOutputType(svcd ? 2 : 1);
            VcdJobRecord job;
            job.albumsPerPage = 6;
            job.albumCount = p.GetAlbumCount();
            job.cuePath = v.dir + "/vcd.cue";
            job.binPath = v.dir + "/vcd.bin";
            job.outputFlags = VcdOutputImageFiles;
            QFile::remove(job.cuePath);
            QFile::remove(job.binPath);
            CVcdEncodeRun run(p, handler);
            run.SetJob(job);
            run.SetMaySwitchMenuTemplate(false);
            if (!finish(run, recorder))
                return QStringLiteral("the run failed: %1").arg(run.GetFailure().detail);
            QString info;
            if (vcdtest::CdInfo(job.cuePath, &info) != 0 || !info.contains(svcd ? "Super Video CD" : "Video CD"))
                return QStringLiteral("cd-info: %1").arg(info);
            if (svcd) {
                vcdtest::BinReader r{vcdtest::ReadAll(job.binPath)};
                std::uint32_t extent = 0, size = 0;
                if (!r.Find("MPEG2/AVSEQ01.MPG;1", &extent, &size))
                    return QStringLiteral("no first album stream on the disc");
                const QString stream = v.dir + "/avseq01.mpg";
                vcdtest::WriteBytes(stream, r.Extract(extent, size / 2048, true));
                const QString streams = probeStreams(stream);
                if (!streams.contains("mpeg2video,480") || !streams.contains("mp2"))
                    return QStringLiteral("the SVCD's first stream holds %1").arg(streams);
            }
            return {};
        }
        case Output::Bluray:
        case Output::Mp4: {
            const bool bluray = output == Output::Bluray;
            p.SetEmOutputType(bluray ? CDVDProject::OutputTypeBluRay : CDVDProject::OutputTypeVideoFiles);
            CVideoFileRun run(p, handler);
            if (!finish(run, recorder))
                return QStringLiteral("the run failed: %1").arg(run.GetFailure().detail);
            if (bluray) {
                const qfutest::BlurayTitle t = qfutest::ReadBlurayTitle(CVideoFileRun::BlurayFolder(p));
                if (!t.detected || t.titles != 1 || t.clips.size() != 2)
                    return QStringLiteral("libbluray: %1 titles, %2 clips").arg(t.titles).arg(t.clips.size());
                return {};
            }
            const QStringList files = run.GetOutputFiles();
            if (files.size() != 2)
                return QStringLiteral("%1 video files").arg(files.size());
            for (const QString& file : files)
                if (!probeStreams(file).contains("h264,320"))
                    return QStringLiteral("%1 holds %2").arg(file, probeStreams(file));
            for (const QString& file : files)
                QFile::remove(file); // the next MP4 run's names stay the same
            return {};
        }
        }
        return QStringLiteral("no such output");
    }

    bool finish(CRun& run, Recorder& recorder)
    {
        EXPECT_TRUE(run.Start(CPostTarget(&recorder)));
        EXPECT_TRUE(pumpUntil([&] { return !run.IsRunning(); }, 300000));
        run.Wait();
        QCoreApplication::processEvents();
        return run.GetOutcome() == CRun::Outcome::Finished;
    }
};

TEST(OutputPairWalk, GoesFromEveryOutputToEveryOtherOnce)
{
    const std::vector<int> walk = everyPairOnce();
    ASSERT_EQ(walk.size(), size_t(kOutputs * (kOutputs - 1) + 1));
    std::map<std::pair<int, int>, int> pairs;
    for (size_t i = 1; i < walk.size(); ++i)
        ++pairs[{walk[i - 1], walk[i]}];
    EXPECT_EQ(pairs.size(), size_t(kOutputs * (kOutputs - 1)));
    for (const auto& [pair, count] : pairs) {
        EXPECT_NE(pair.first, pair.second);
        EXPECT_EQ(count, 1);
    }
}

TEST_F(OutputPairs, EveryOutputIsRightAfterEveryOtherInBothOrders)
{
    const std::vector<int> walk = everyPairOnce();
    QString before = QStringLiteral("nothing");
    for (int step : walk) {
        const Output output = Output(step);
        const QString wrong = make(output);
        EXPECT_TRUE(wrong.isEmpty()) << nameOf(output) << " after " << before.toStdString() << ": "
                                     << wrong.toStdString();
        before = QString::fromLatin1(nameOf(output));
    }
    EXPECT_TRUE(childProcesses().isEmpty()) << childProcesses().join(' ').toStdString();
}

TEST_F(OutputPairs, AStreamOfAnotherShapeIsNeverReused)
{
    // A DVD stream, then the project switched to a Super Video CD: the
    // album's stream is the DVD's, shaped otherwise, and is made again.
    ASSERT_TRUE(make(Output::Dvd).isEmpty());
    CDVDProject& p = v.project;
    CDVDAlbumBase* album = p.GetAlbum(0);
    QString why;
    EXPECT_FALSE(AlbumNeedsEncoding(*album, AlbumStreamShapeFor(*album, p), &why)) << why.toStdString();
    p.SetOutputDiscFormat(2);
    EXPECT_TRUE(AlbumNeedsEncoding(*album, AlbumStreamShapeFor(*album, p), &why));
    EXPECT_EQ(why, QStringLiteral("its stream was made for another output or with other settings"));
    p.SetOutputDiscFormat(0);

    // A stream whose record still says DVD but that is not what the record
    // says (here cut short) is made again too: the stream itself is read.
    const QString mpg = album->Get_strEncodeFileAllName() + ".mpg";
    QFile f(mpg);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.resize(f.size() / 2);
    f.close();
    EXPECT_TRUE(AlbumNeedsEncoding(*album, AlbumStreamShapeFor(*album, p), &why));
    EXPECT_FALSE(why.isEmpty());
}

} // namespace
