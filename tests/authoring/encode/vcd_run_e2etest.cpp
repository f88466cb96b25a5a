// The Video CD run without its window, checked with readers we did not
// write: cd-info (libcdio) reads the bin/cue, ffprobe the stream taken out
// of the image. A VCD of two photo albums, an SVCD of one album, and a disc
// that is too small for the image.
#include "authoring/encode/VcdEncodeRun.h"
#include "authoring/encode/VcdStills.h"
#include "authoring/jobs/RunMessages.h"
#include "datamodel/DVDAlbumMovie.h"
#include "mediaplatform/encoding/VcdTrackCheck.h"
#include "platform/vcd/VcdData.h"
#include "platform/burn/CdDaoWriter.h"
#include "platform/messages/MessageIds.h"

#include "RunFixtures.h"
#include "platform/vcd/VcdTestSupport.h"

#include <QRegularExpression>

#include <random>

#include <QPainter>

#include <cmath>

#include <gtest/gtest.h>

using namespace runtest;

namespace {

// Two photo albums of three photos (1 s transition, 2 s photo), PAL, the
// image dir/disc.cue; disc format 1 (VCD) or 2 (SVCD, one album).
struct VcdProject : SmallProject {
    explicit VcdProject(bool svcd, bool captions = false)
        : SmallProject(3, 2, captions)
    {
        project.SetOutputDiscFormat(svcd ? 2 : 1);
        project.SetEmOutputType(svcd ? 2 : 1);
        project.SetMenuTemplateName("19basic.xml");
        project.Put_strTempFilePathBase(dir + "/work");
        _PROJECT_OPTIONS_DATA* o = project.GetOptionsData();
        o->bDeleteTempFiles = 1;
        o->bSaveOriginalImages = 1;
        SetOptionsText(o->szVolumeLabel, "HOLIDAY");
        if (!svcd) {
            CDVDAlbumImage* second = project.AllocImageAlbum(nullptr);
            second->Set_nOneDuration(-1, 1);
            second->Set_nTwoDuration(-1, 2);
            for (int i = 10; i < 13; ++i)
                second->AddDVDImage(new CDVDImage(second, writePhoto(dir, i)));
            project.AddAlbum(second);
        }
    }
    VcdJobRecord job(unsigned flags = VcdOutputImageFiles) const
    {
        VcdJobRecord j;
        j.albumsPerPage = 6;
        j.albumCount = project.GetAlbumCount();
        j.cuePath = dir + "/disc.cue";
        j.binPath = dir + "/disc.bin";
        j.outputFlags = flags;
        return j;
    }
};

CVcdEncodeRun::Outcome runIt(CVcdEncodeRun& run, Recorder& recorder)
{
    run.SetMaySwitchMenuTemplate(false);
    EXPECT_TRUE(run.Start(CPostTarget(&recorder)));
    EXPECT_TRUE(pumpUntil([&] { return !run.IsRunning(); }, 300000));
    run.Wait();
    QCoreApplication::processEvents();
    return run.GetOutcome();
}

// The disc image of a plain run of the project; empty when the run did not
// finish (its reason is reported).
vcdtest::BinReader makeImage(VcdProject& p)
{
    Recorder recorder;
    ScriptedHandler handler;
    CVcdEncodeRun run(p.project, handler);
    run.SetJob(p.job());
    const CVcdEncodeRun::Outcome outcome = runIt(run, recorder);
    EXPECT_EQ(outcome, CVcdEncodeRun::Outcome::Finished) << run.GetFailure().detail.toStdString();
    if (outcome != CVcdEncodeRun::Outcome::Finished)
        return {};
    return vcdtest::BinReader{vcdtest::ReadAll(p.dir + "/disc.bin")};
}

// The pictures of the image's segment item name as ffprobe counts them
// ("codec,width,height,frames" a stream); empty when the image lacks it.
QString probeSegment(const vcdtest::BinReader& r, const char* name, const QString& dir)
{
    std::uint32_t extent = 0, size = 0;
    if (!r.Find(name, &extent, &size))
        return {};
    const QString item = dir + "/item.mpg";
    vcdtest::WriteBytes(item, r.Extract(extent, size / 2048, true));
    QString probe;
    qfutest::runTool("ffprobe", {"-v", "error", "-count_frames", "-show_entries",
                                 "stream=codec_name,width,height,nb_read_frames", "-of", "csv=p=0", item},
                     &probe);
    return probe;
}

// The two stills of the image's segment item name, decoded into dir as
// still0.png (the first stream) and still1.png; empty when the item is not
// there or does not decode.
QStringList decodeStills(const vcdtest::BinReader& r, const QString& name, const QString& dir)
{
    std::uint32_t extent = 0, size = 0;
    if (!r.Find(name.toLatin1().constData(), &extent, &size))
        return {};
    const QString item = dir + "/item.mpg";
    vcdtest::WriteBytes(item, r.Extract(extent, size / 2048, true));
    const QStringList pictures{dir + "/still0.png", dir + "/still1.png"};
    for (const QString& picture : pictures)
        QFile::remove(picture);
    if (qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-i", item, "-map", "0:v:0", "-frames:v", "1", pictures[0],
                                    "-map", "0:v:1", "-frames:v", "1", pictures[1]})
        != 0)
        return {};
    return pictures;
}

QStringList segmentsLeft(const QString& work)
{
    return QDir(work).entryList({"menu_*.mpg", "*.m1v"}, QDir::Files);
}

// A recorder that holds `capacity` sectors and must never be written.
struct SmallDisc : ICdDaoWriter {
    long capacity = 0; // -1: the disc information cannot be read
    std::atomic<int> writes{0};
    std::atomic<int> reads{0};
    bool refuseInit = false;
    void SetCueSheet(const std::vector<std::uint8_t>&) override {}
    void SetCDWritingMode(int) override {}
    bool InitDAO(qfu::ManualResetEvent*) override { return !refuseInit; }
    bool StartDAO(const CPostTarget&, qfu::ManualResetEvent*) override { return true; }
    bool WriteData(long, const std::uint8_t*, int, qfu::ManualResetEvent*) override
    {
        ++writes;
        return true;
    }
    void SetLeadoutStart(long) override {}
    bool FinishDAO(const CPostTarget&, qfu::ManualResetEvent*) override { return true; }
    bool IsCDWritingRawMode() const override { return false; }
    bool ReadDiscCapacity(long* sectors, qfu::ManualResetEvent*) override
    {
        ++reads;
        *sectors = capacity;
        return capacity >= 0;
    }
    QString LastError() const override { return {}; }
};

} // namespace

TEST(VcdRun, TwoPhotoAlbumsMakeAVideoCdThatLibcdioReads)
{
    VcdProject p(false);
    Recorder recorder;
    ScriptedHandler handler;
    CVcdEncodeRun run(p.project, handler);
    run.SetJob(p.job());
    ASSERT_EQ(runIt(run, recorder), CVcdEncodeRun::Outcome::Finished) << run.GetFailure().detail.toStdString();
    EXPECT_TRUE(recorder.has(WM_IMAGE_WRITTEN));
    EXPECT_TRUE(recorder.has(WM_RUN_FINISHED));
    EXPECT_FALSE(recorder.has(WM_DVD_RUN_FAILED));
    // Two stills a photo and one menu page: 13 work units.
    EXPECT_EQ(recorder.count(WM_ENCODE_FRAMES_DONE), 13);
    EXPECT_EQ(CVcdEncodeRun::TotalWorkUnits(p.project, 6), 13u);

    QString out;
    ASSERT_EQ(vcdtest::CdInfo(p.dir + "/disc.cue", &out), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("Disc mode is listed as: CD DATA (Mode 2)")) << out.toStdString();
    EXPECT_TRUE(out.contains(QRegularExpression(R"(^\s*1:\s+00:02:00\s+000000 XA)", QRegularExpression::MultilineOption)));
    EXPECT_TRUE(out.contains(QRegularExpression(R"(^\s*2:\s+\S+\s+\d+ XA)", QRegularExpression::MultilineOption)));
    EXPECT_TRUE(out.contains("Video CD")) << out.toStdString();
    EXPECT_TRUE(out.contains(QRegularExpression(R"(^Volume\s*: HOLIDAY$)", QRegularExpression::MultilineOption)));
    // The menu page and six photos: segment items 1 to 7.
    for (const char* name : {"/VCD/", "info.vcd", "psd.vcd", "lot.vcd", "/SEGMENT/", "item0001.dat", "item0007.dat",
                             "/MPEGAV/", "avseq01.dat", "album_01", "01_photo0.jpg", "album_02", "03_photo12.jpg"})
        EXPECT_TRUE(out.contains(name, Qt::CaseInsensitive)) << name << "\n" << out.toStdString();
    EXPECT_FALSE(out.contains("item0008.dat", Qt::CaseInsensitive));
    // A still segment is the two stills of a photo, as mplex made them.
    vcdtest::BinReader r{vcdtest::ReadAll(p.dir + "/disc.bin")};
    std::uint32_t extent = 0, size = 0;
    ASSERT_TRUE(r.Find("SEGMENT/ITEM0002.DAT;1", &extent, &size));
    const QString item = p.dir + "/item0002.mpg";
    vcdtest::WriteBytes(item, r.Extract(extent, size / 2048, true));
    QString probe;
    qfutest::runTool("ffprobe", {"-v", "error", "-show_entries", "stream=codec_name,width,height", "-of", "csv=p=0", item},
                     &probe);
    EXPECT_TRUE(probe.contains("mpeg1video,704,576")) << probe.toStdString();
    EXPECT_TRUE(probe.contains("mpeg1video,352,288")) << probe.toStdString();

    // The segments and stills were work files only.
    EXPECT_TRUE(segmentsLeft(p.project.Get_strTempFilePath()).isEmpty())
        << segmentsLeft(p.project.Get_strTempFilePath()).join(' ').toStdString();
    EXPECT_TRUE(guardReleased());
}

TEST(VcdRun, OneAlbumSvcdCarriesItsStreamWithEveryPlannedFrameAndSound)
{
    VcdProject p(true);
    Recorder recorder;
    ScriptedHandler handler;
    CVcdEncodeRun run(p.project, handler);
    run.SetJob(p.job());
    ASSERT_EQ(runIt(run, recorder), CVcdEncodeRun::Outcome::Finished) << run.GetFailure().detail.toStdString();
    EXPECT_EQ(handler.saves.load(), 1);
    EXPECT_FALSE(p.album->Get_bEncodeDirty());

    QString out;
    ASSERT_EQ(vcdtest::CdInfo(p.dir + "/disc.cue", &out), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("Super Video CD")) << out.toStdString();
    for (const char* name : {"/SVCD/", "info.svd", "tracks.svd", "/MPEG2/", "avseq01.mpg", "/EXT/", "scandata.dat",
                             "/SEGMENT/", "item0001.mpg"})
        EXPECT_TRUE(out.contains(name, Qt::CaseInsensitive)) << name << "\n" << out.toStdString();

    vcdtest::BinReader r{vcdtest::ReadAll(p.dir + "/disc.bin")};
    std::uint32_t extent = 0, size = 0;
    ASSERT_TRUE(r.Find("MPEG2/AVSEQ01.MPG;1", &extent, &size));
    const QString stream = p.dir + "/avseq01.mpg";
    vcdtest::WriteBytes(stream, r.Extract(extent, size / 2048, true));
    QString probe;
    qfutest::runTool("ffprobe", {"-v", "error", "-count_frames", "-show_entries",
                                 "stream=codec_name,width,height,nb_read_frames,sample_rate", "-of", "csv=p=0", stream},
                     &probe);
    // Three photos of 2 s with 1 s transitions: 9 s at 25 frames.
    EXPECT_TRUE(probe.contains("mpeg2video,480,576,225")) << probe.toStdString();
    EXPECT_TRUE(probe.contains(QRegularExpression("mp2,44100,\\d+"))) << probe.toStdString();

    // The run's own read-back of the image: a track with other than its
    // planned pictures, or a track too few, is told by number.
    const dvdenc::VcdTrackReadBack back = dvdenc::ReadBackVcdTracks(p.dir + "/disc.cue", p.dir);
    QString why;
    EXPECT_TRUE(dvdenc::CheckVcdTracks(back, {225}, &why)) << why.toStdString();
    EXPECT_FALSE(dvdenc::CheckVcdTracks(back, {226}, &why));
    EXPECT_EQ(why, QStringLiteral("track 2 holds 225 of 226 pictures"));
    EXPECT_FALSE(dvdenc::CheckVcdTracks(back, {225, 225}, &why));
    EXPECT_FALSE(dvdenc::CheckVcdTracks(dvdenc::ReadBackVcdTracks(p.dir + "/none.cue", p.dir), {225}, &why));
    EXPECT_TRUE(QDir(p.dir).entryList({"readback*"}).isEmpty());
}

// A photo of fine noise makes a still far over its buffer at first; a plain
// photo makes a still of a few hundred bytes, and so does a photo of one
// pixel. Each gives a segment.
TEST(VcdRun, EveryPhotoGivesAStillThatFitsItsBuffer)
{
    VcdProject p(false);
    p.project.GetOptionsData()->bAntiFlicker = 0; // no smoothing to help the noise
    QImage noise(768, 576, QImage::Format_RGB32);
    std::mt19937 random(7);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, random() | 0xFF000000u);
    const QString noisy = p.dir + "/noise.png";
    ASSERT_TRUE(noise.save(noisy));
    QImage dot(1, 1, QImage::Format_RGB32);
    dot.fill(Qt::red);
    const QString single = p.dir + "/dot.png";
    ASSERT_TRUE(dot.save(single));
    QImage plain(800, 600, QImage::Format_RGB32);
    plain.fill(QColor(90, 90, 90));
    const QString grey = p.dir + "/grey.png";
    ASSERT_TRUE(plain.save(grey));
    p.album->AddDVDImage(new CDVDImage(p.album, noisy));
    p.album->AddDVDImage(new CDVDImage(p.album, single));
    p.album->AddDVDImage(new CDVDImage(p.album, grey));
    Recorder recorder;
    ScriptedHandler handler;
    CVcdEncodeRun run(p.project, handler);
    run.SetJob(p.job());
    ASSERT_EQ(runIt(run, recorder), CVcdEncodeRun::Outcome::Finished) << run.GetFailure().detail.toStdString();
    QString out;
    ASSERT_EQ(vcdtest::CdInfo(p.dir + "/disc.cue", &out), 0) << out.toStdString();
    vcdtest::BinReader r{vcdtest::ReadAll(p.dir + "/disc.bin")};
    // The menu page is item 1, the album's photos 2 to 7: the noise is
    // item 5, the pixel item 6, the plain photo item 7.
    for (const char* name : {"SEGMENT/ITEM0005.DAT;1", "SEGMENT/ITEM0006.DAT;1", "SEGMENT/ITEM0007.DAT;1"}) {
        const QString probe = probeSegment(r, name, p.dir);
        ASSERT_FALSE(probe.isEmpty()) << name;
        EXPECT_TRUE(probe.contains("mpeg1video,704,576,1")) << name << probe.toStdString();
        EXPECT_TRUE(probe.contains("mpeg1video,352,288,1")) << name << probe.toStdString();
    }
}

// The photos' stills are made side by side: every segment still shows its
// own photo, in both of its stills, and the progress counts every still.
TEST(VcdRun, StillsMadeSideBySideEachShowTheirOwnPhoto)
{
    VcdProject p(false);
    const QList<QColor> colours{QColor(200, 30, 30), QColor(30, 200, 30),  QColor(30, 30, 200),
                                QColor(220, 220, 40), QColor(40, 210, 210), QColor(210, 40, 210),
                                QColor(250, 250, 250), QColor(10, 10, 10)};
    for (int i = 0; i < int(colours.size()); ++i) {
        QImage photo(800, 600, QImage::Format_RGB32);
        photo.fill(colours[i]);
        const QString path = p.dir + QStringLiteral("/colour%1.png").arg(i);
        ASSERT_TRUE(photo.save(path));
        p.album->AddDVDImage(new CDVDImage(p.album, path));
    }
    Recorder recorder;
    ScriptedHandler handler;
    CVcdEncodeRun run(p.project, handler);
    run.SetJob(p.job());
    ASSERT_EQ(runIt(run, recorder), CVcdEncodeRun::Outcome::Finished) << run.GetFailure().detail.toStdString();
    // 11 + 3 photos, two stills each, and the menu page.
    EXPECT_EQ(recorder.count(WM_ENCODE_FRAMES_DONE), 29);
    vcdtest::BinReader r{vcdtest::ReadAll(p.dir + "/disc.bin")};
    // The menu page is item 1, the album's first three photos 2 to 4, the
    // coloured ones 5 to 12.
    for (int i = 0; i < int(colours.size()); ++i) {
        const QString name = QStringLiteral("SEGMENT/ITEM%1.DAT;1").arg(5 + i, 4, 10, QLatin1Char('0'));
        const QStringList pictures = decodeStills(r, name, p.dir);
        ASSERT_EQ(pictures.size(), 2) << name.toStdString();
        for (const QString& still : pictures) {
            const QImage decoded(still);
            const std::string what = name.toStdString() + " " + QFileInfo(still).fileName().toStdString();
            ASSERT_FALSE(decoded.isNull()) << what;
            const QColor centre = decoded.pixelColor(decoded.width() / 2, decoded.height() / 2);
            EXPECT_NEAR(centre.red(), colours[i].red(), 16) << what;
            EXPECT_NEAR(centre.green(), colours[i].green(), 16) << what;
            EXPECT_NEAR(centre.blue(), colours[i].blue(), 16) << what;
        }
    }
    EXPECT_TRUE(segmentsLeft(p.project.Get_strTempFilePath()).isEmpty())
        << segmentsLeft(p.project.Get_strTempFilePath()).join(' ').toStdString();
}

// A busy menu page (the confetti of the party template) is made again more
// coarsely until its stills fit their buffers, as a photo's are: mplex
// refused it as an illegal still and the run failed.
TEST(VcdRun, ABusyMenuPageGivesStillsThatFitTheirBuffers)
{
    VcdProject p(false);
    p.project.SetMenuTemplateName("00party.xml");
    p.project.GetOptionsData()->bAntiFlicker = 0;
    const vcdtest::BinReader r = makeImage(p);
    ASSERT_FALSE(r.bin.empty());
    const QString probe = probeSegment(r, "SEGMENT/ITEM0001.DAT;1", p.dir);
    ASSERT_FALSE(probe.isEmpty());
    EXPECT_TRUE(probe.contains("mpeg1video,704,576,1")) << probe.toStdString();
    EXPECT_TRUE(probe.contains("mpeg1video,352,288,1")) << probe.toStdString();
}

// A page of small text makes a high-resolution still a little over its
// buffer at mpeg2enc's own target. It is aimed lower and keeps its detail:
// it was shrunk to a quarter and scaled back, and its text could not be read.
TEST(VcdRun, AStillJustOverItsBufferKeepsItsDetail)
{
    const QString dir = qfutest::freshDir("still");
    QImage page(704, 576, QImage::Format_RGB32);
    page.fill(QColor(20, 40, 90));
    {
        QPainter painter(&page);
        QFont font = painter.font();
        font.setPixelSize(13);
        painter.setFont(font);
        painter.setPen(Qt::white);
        for (int row = 0; row < 36; ++row)
            painter.drawText(8, 14 + row * 15,
                             QStringLiteral("%1. Sommerferien an der Ostsee, Tag %2: Strand, Hafen und Leuchtturm")
                                 .arg(row + 1)
                                 .arg(row * 7 % 31));
    }
    const vcdstill::StillKind kind = vcdstill::StillKind::VcdHigh;
    const QString first = dir + "/first.m1v";
    ASSERT_TRUE(vcdstill::EncodeStill(MakeStillFrame(page, 704, 576, true, 0), kind, 2, first, nullptr, nullptr));
    ASSERT_GT(QFileInfo(first).size(), vcdstill::StillBudgetBytes(kind)) << "the page no longer needs a second try";

    VcdStillContext ctx;
    const QString still = dir + "/high.m1v";
    QString why;
    ASSERT_TRUE(EncodeFittingStill(page, kind, 704, 576, true, 0, 2, still, "page", ctx, &why)) << why.toStdString();
    EXPECT_LE(QFileInfo(still).size(), vcdstill::StillBudgetBytes(kind));
    // mplex takes it as a legal still of the segment.
    EXPECT_TRUE(vcdstill::MultiplexStills(false, {still}, dir + "/segment.mpg", nullptr, &why))
        << why.toStdString();

    const QString decoded = dir + "/high.png";
    ASSERT_EQ(qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-i", still, "-frames:v", "1", decoded}), 0);
    const QImage back(decoded);
    ASSERT_EQ(back.size(), page.size());
    double squares = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const double d = qGray(back.pixel(x, y)) - qGray(page.pixel(x, y));
            squares += d * d;
        }
    const double psnr = 10 * std::log10(255.0 * 255.0 / (squares / (page.width() * page.height())));
    // Aimed lower it scores about 24 dB; shrunk to a quarter it scored 15.
    EXPECT_GT(psnr, 20.0);
}

// A Video CD cannot carry a video album, and an album without photos has
// nothing to play: both are left off the disc and its menu, and the user is
// told which before anything is encoded.
TEST(VcdRun, AlbumsAVideoCdCannotCarryAreLeftOffItsMenuAndNamed)
{
    VcdProject p(false);
    CDVDAlbumMovie* clips = p.project.AllocMovieAlbum(nullptr);
    clips->Set_strAlbumName("Boat trip");
    p.project.AddAlbum(clips);
    CDVDAlbumImage* empty = p.project.AllocImageAlbum(nullptr);
    empty->Set_strAlbumName("Nothing yet");
    p.project.AddAlbum(empty);
    Recorder recorder;
    ScriptedHandler handler;
    CVcdEncodeRun run(p.project, handler);
    run.SetJob(p.job());
    ASSERT_EQ(runIt(run, recorder), CVcdEncodeRun::Outcome::Finished) << run.GetFailure().detail.toStdString();
    ASSERT_EQ(handler.asked.size(), 1u);
    EXPECT_EQ(handler.asked[0].first.stringId, 62010u);
    EXPECT_EQ(handler.asked[0].first.args.value(0).toString(), QStringLiteral("3. Boat trip\n4. Nothing yet"));
    // Two stills a photo and one menu page for the two photo albums.
    EXPECT_EQ(CVcdEncodeRun::TotalWorkUnits(p.project, 6), 13u);
    QString out;
    ASSERT_EQ(vcdtest::CdInfo(p.dir + "/disc.cue", &out), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("item0007.dat", Qt::CaseInsensitive)) << out.toStdString();
    EXPECT_FALSE(out.contains("item0008.dat", Qt::CaseInsensitive));
}

// Captions come as subpicture packs of their own size (2048 bytes) between
// the stream's 2324-byte packs; the image must carry the whole stream anyway.
TEST(VcdRun, SvcdWithCaptionsCarriesEveryPlannedFrame)
{
    VcdProject p(true, true);
    Recorder recorder;
    ScriptedHandler handler;
    CVcdEncodeRun run(p.project, handler);
    run.SetJob(p.job());
    ASSERT_EQ(runIt(run, recorder), CVcdEncodeRun::Outcome::Finished) << run.GetFailure().detail.toStdString();
    vcdtest::BinReader r{vcdtest::ReadAll(p.dir + "/disc.bin")};
    std::uint32_t extent = 0, size = 0;
    ASSERT_TRUE(r.Find("MPEG2/AVSEQ01.MPG;1", &extent, &size));
    const QString stream = p.dir + "/avseq01.mpg";
    vcdtest::WriteBytes(stream, r.Extract(extent, size / 2048, true));
    QString probe;
    qfutest::runTool("ffprobe", {"-v", "error", "-select_streams", "v", "-count_packets", "-show_entries",
                                 "stream=codec_name,nb_read_packets", "-of", "csv=p=0", stream},
                     &probe);
    EXPECT_TRUE(probe.contains("mpeg2video,225")) << probe.toStdString();
    EXPECT_TRUE(recorder.has(WM_RUN_FINISHED));
}

TEST(VcdRun, AnImageLargerThanTheDiscIsRefusedAndNothingIsWritten)
{
    VcdProject p(false);
    Recorder recorder;
    ScriptedHandler handler;
    SmallDisc disc;
    disc.capacity = 400; // sectors: far less than the image
    VcdJobRecord job = p.job(VcdOutputImageFiles | VcdOutputBurn);
    job.writer = &disc;
    CVcdEncodeRun run(p.project, handler);
    run.SetJob(job);
    EXPECT_EQ(runIt(run, recorder), CVcdEncodeRun::Outcome::Failed);
    ASSERT_EQ(handler.asked.size(), 1);
    EXPECT_EQ(handler.asked[0].first.stringId, 57479u);
    EXPECT_EQ(handler.asked[0].first.captionText, QStringLiteral("Disc Space Error"));
    EXPECT_EQ(handler.asked[0].first.args.value(0).toInt(), int((250L * 2352) >> 20));
    EXPECT_TRUE(recorder.has(WM_RUN_ABORT));
    EXPECT_FALSE(recorder.has(WM_IMAGE_WRITTEN));
    EXPECT_FALSE(recorder.has(WM_CDWRITE_INIT));
    EXPECT_EQ(disc.writes.load(), 0);
    EXPECT_FALSE(QFile::exists(p.dir + "/disc.cue"));
    EXPECT_FALSE(QFile::exists(p.dir + "/disc.bin"));
    EXPECT_TRUE(QDir(p.dir).entryList({"*.part"}).isEmpty());
}

TEST(VcdRun, AFailingAlbumIsReportedAsAnErrorAndNoImageIsMade)
{
    VcdProject p(false);
    // A photo that cannot be read any more.
    QFile::remove(p.album->GetDVDImage(1)->Get_strPathName());
    QFile(p.album->GetDVDImage(1)->Get_strPathName()).open(QIODevice::WriteOnly);
    Recorder recorder;
    ScriptedHandler handler;
    CVcdEncodeRun run(p.project, handler);
    run.SetJob(p.job());
    EXPECT_EQ(runIt(run, recorder), CVcdEncodeRun::Outcome::Failed);
    ASSERT_TRUE(recorder.has(WM_DVD_RUN_FAILED));
    EXPECT_FALSE(recorder.has(WM_IMAGE_WRITTEN));
    EXPECT_FALSE(recorder.has(WM_MENU_ENCODE_BEGIN));
    // The run never says the albums were encoded successfully.
    for (const Posted& m : recorder.posted)
        EXPECT_FALSE(m.message == WM_RUN_STATUS && m.wParam == 57408);
    EXPECT_FALSE(QFile::exists(p.dir + "/disc.cue"));
    EXPECT_TRUE(guardReleased());
}

TEST(VcdRun, AnUnreadableDiscIsAskedAboutUntilTheUserGivesUp)
{
    VcdProject p(false);
    Recorder recorder;
    ScriptedHandler handler;
    handler.answers = {IDRETRY, IDCANCEL};
    SmallDisc disc;
    disc.capacity = -1;
    VcdJobRecord job = p.job(VcdOutputBurn);
    job.writer = &disc;
    CVcdEncodeRun run(p.project, handler);
    run.SetJob(job);
    EXPECT_EQ(runIt(run, recorder), CVcdEncodeRun::Outcome::Failed);
    ASSERT_EQ(handler.asked.size(), 2);
    for (const auto& question : handler.asked) {
        EXPECT_EQ(question.first.stringId, 57480u);
        EXPECT_EQ(question.first.captionId, 57481u);
        EXPECT_EQ(question.second & 0xF, UINT(MB_RETRYCANCEL));
    }
    EXPECT_EQ(disc.reads.load(), 2);
    EXPECT_EQ(disc.writes.load(), 0);
    EXPECT_TRUE(recorder.has(WM_RUN_ABORT));
    EXPECT_FALSE(recorder.has(WM_CDWRITE_INIT));
}

TEST(VcdRun, ARecorderThatRefusesStopsTheImageAndSaysSo)
{
    VcdProject p(false);
    Recorder recorder;
    ScriptedHandler handler;
    SmallDisc disc;
    disc.capacity = 360000;
    disc.refuseInit = true;
    // Burning only: whether the image could have finished before the
    // recorder refused does not matter then.
    VcdJobRecord job = p.job(VcdOutputBurn);
    job.writer = &disc;
    CVcdEncodeRun run(p.project, handler);
    run.SetJob(job);
    EXPECT_EQ(runIt(run, recorder), CVcdEncodeRun::Outcome::Failed);
    EXPECT_EQ(recorder.count(WM_CDWRITE_INIT), 2); // mode 1, then mode 2
    EXPECT_EQ(recorder.count(WM_CDWRITE_FAILED), 1);
    // The burn's own message stays: no general error after it, no success.
    EXPECT_FALSE(recorder.has(WM_RUN_ERROR));
    EXPECT_FALSE(recorder.has(WM_RUN_FINISHED));
    EXPECT_EQ(disc.writes.load(), 0);
    EXPECT_FALSE(QFile::exists(p.dir + "/disc.cue"));
    EXPECT_TRUE(QDir(p.dir).entryList({"*.part"}).isEmpty());
    EXPECT_TRUE(guardReleased());
}

// On a 16:9 disc a square photo shows square in both stills of its segment
// (the low still was drawn at 352 x 288 straight and came out half as wide
// again as high).
TEST(VcdRun, BothStillsKeepThePhotosShapeOnAWideDisc)
{
    VcdProject p(false);
    p.project.GetOptionsData()->nCorrection = 2; // 16:9
    p.project.Set_nPhotoScaleMode(0);
    QImage photo(800, 600, QImage::Format_RGB32);
    photo.fill(Qt::black);
    QPainter(&photo).fillRect(200, 100, 400, 400, Qt::white);
    const QString path = p.dir + QStringLiteral("/square.png");
    ASSERT_TRUE(photo.save(path));
    p.album->AddDVDImage(new CDVDImage(p.album, path));
    const vcdtest::BinReader r = makeImage(p);
    ASSERT_FALSE(r.bin.empty());
    // After the menu page and the album's first three photos.
    const QStringList stills = decodeStills(r, "SEGMENT/ITEM0005.DAT;1", p.dir);
    ASSERT_EQ(stills.size(), 2);
    for (const QString& still : stills) {
        const QImage decoded(still);
        ASSERT_FALSE(decoded.isNull()) << still.toStdString();
        // The white square's box, in the frame's pixels.
        QRect box;
        for (int y = 0; y < decoded.height(); ++y)
            for (int x = 0; x < decoded.width(); ++x)
                if (qGray(decoded.pixel(x, y)) > 200)
                    box |= QRect(x, y, 1, 1);
        ASSERT_FALSE(box.isEmpty()) << still.toStdString();
        // Shown at 16:9, a frame pixel is (16 / 9) / (width / height) wide.
        const double pixelWidth = (16.0 / 9.0) / (double(decoded.width()) / decoded.height());
        EXPECT_NEAR(box.width() * pixelWidth / box.height(), 1.0, 0.06)
            << QFileInfo(still).fileName().toStdString() << " " << decoded.width() << "x" << decoded.height() << " box "
            << box.width() << "x" << box.height();
    }
}

