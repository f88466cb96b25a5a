// One slide show of a 4:3 project made into a DVD, a Blu-ray folder (16:9,
// 1920 x 1080), a 16:9 video file and a web album: every output shows each
// slide as the DVD does. An edited slide (brighter, a yellow text, a red
// heart of clip art low in the frame) held still, then a slide zooming in,
// are compared frame against frame with the DVD's frame of the same moment,
// read back through ffmpeg (the 16:9 frames keep the 4:3 show whole between
// bars) and libbluray; the web album's slide picture against the DVD's frame
// of its slide.

#include "VideoRunFixtures.h"

#include "authoring/encode/DvdEncodeRun.h"
#include "authoring/encode/VideoFileRun.h"
#include "authoring/jobs/RunMessages.h"
#include "authoring/webalbum/WebAlbumFixtures.h"
#include "authoring/webalbum/WebAlbumTemplates.h"
#include "authoring/webrun/WebAlbumRun.h"
#include "datamodel/AlbumEffect.h"
#include "datamodel/DVDImageSprite.h"
#include "platform/core/Paths.h"
#include "platform/messages/MessageIds.h"
#include "support/BlurayRead.h"

#include <QDirIterator>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <cmath>

using namespace runtest;

namespace {

// A frame of a stream at second t, the show's part of it (x, y, w, h of the
// frame; w 0: all), at 768 x 576.
QImage frameAt(const QString& stream, double t, const QString& crop, const QString& dir, const QString& name)
{
    const QString png = dir + "/" + name + ".png";
    QString filter = QStringLiteral("scale=768:576");
    if (!crop.isEmpty())
        filter = QStringLiteral("crop=%1,%2").arg(crop, filter);
    qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-ss", QString::number(t), "-i", stream, "-frames:v", "1", "-vf",
                                filter, png});
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

// Mean difference of the channels over the two pictures, both at 96 x 72
// (the encoders' detail does not count; where things are does).
double difference(const QImage& a, const QImage& b)
{
    const QImage sa = a.scaled(96, 72, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage sb = b.scaled(96, 72, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double sum = 0;
    for (int y = 0; y < 72; ++y)
        for (int x = 0; x < 96; ++x) {
            const QRgb p = sa.pixel(x, y), q = sb.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (96.0 * 72.0 * 3.0);
}

struct ShowProject : VideoProject {
    CDVDAlbumImage* album = nullptr;
    CDVDImageText* text = nullptr;

    ShowProject()
    {
        _PROJECT_OPTIONS_DATA* o = project.GetOptionsData();
        o->nCorrection = 1; // 4:3
        o->bUseDVDMenu = 0;
        o->bOutputBurnDVD = 0;
        o->bCreateImageFile = 1;
        SetOptionsText(o->szImageFile, dir + "/dvd.iso");
        project.Put_strTempFilePathBase(dir + "/work");
        profile->GetParameter(CAVOutputProfile::ParamVideoSize)->strValue = "640 x 360";
        bluray.GetParameter(CAVOutputProfile::ParamVideoSize)->strValue = "1920 x 1080";

        album = addPhotoAlbum("Show", 2, 4);
        album->Set_bAutoPanZoom(FALSE);
        album->GetAlbumEffect().GetTitleRecord()->bEnabled = 0;
        album->GetAlbumEffect().GetCreditRecord()->bEnabled = 0;
        // Slide 1: a grey photo, brighter, a yellow block of text, a heart
        // low in the frame; held still.
        CDVDImage* slide = album->GetDVDImage(0);
        QImage grey(400, 300, QImage::Format_RGB32);
        grey.fill(QColor(100, 100, 100));
        grey.save(dir + "/grey.jpg", "JPG", 95);
        slide->Put_strPathName(dir + "/grey.jpg");
        slide->Set_nPanZoom(0);
        _tagPhotoIntensityParam bright;
        bright.nBrightness = 50;
        slide->Set_pPhotoIntensityParam(&bright);
        text = new CDVDImageText(slide);
        _DVDImageTextFont font;
        CDVDImageText::SetDefaultTextFontData(font);
        font.bShadowEnable = 0;
        font.nFontSize = 150;
        font.effect.brush.clrSolid = RGB(255, 255, 0);
        text->SetDVDImageTextFont(font);
        text->Set_strText(QString(QChar(0x2588)));
        text->Set_ptPosition(QPoint(80, 80));
        text->SetTextSize();
        slide->AddImageSprite(text);
        auto* clip = new CDVDImageProps(slide);
        clip->Set_strPathName(qfu::joinPath(qfu::contentDir(), "ArtClip/love/heart.svg"));
        clip->Set_ptPosition(QPoint(450, 340));
        clip->Set_szSize(QSize(200, 200));
        slide->AddImageSprite(clip);
        // Slide 2: a photo with detail, zooming in.
        album->GetDVDImage(1)->Set_nPanZoom(1);
    }
};

template <typename Run>
bool finish(Run& run)
{
    Recorder recorder;
    EXPECT_TRUE(run.Start(CPostTarget(&recorder)));
    EXPECT_TRUE(pumpUntil([&] { return !run.IsRunning(); }, 300000));
    run.Wait();
    QCoreApplication::processEvents();
    return run.GetOutcome() == Run::Outcome::Finished;
}

// The DVD's frames at 768 x 576: slide 1 held (3 s), slide 2 zooming (7.5 s).
struct DvdFrames {
    QImage still, moving;
};

DvdFrames makeDvd(ShowProject& p, ScriptedHandler& handler)
{
    p.project.SetEmOutputType(CDVDProject::OutputTypeDVD);
    CDvdEncodeRun run(p.project, handler);
    EXPECT_TRUE(finish(run)) << run.GetFailure().detail.toStdString();
    const QString vob = p.dir + "/title.vob";
    QProcess iso;
    iso.setStandardOutputFile(vob);
    iso.start("isoinfo", {"-i", p.dir + "/dvd.iso", "-x", "/VIDEO_TS/VTS_01_1.VOB;1"});
    EXPECT_TRUE(iso.waitForFinished(60000));
    return {frameAt(vob, 3, {}, p.dir, "dvd-still"), frameAt(vob, 7.5, {}, p.dir, "dvd-moving")};
}

// What the DVD's still frame shows where the objects are.
void expectObjects(const QImage& frame, const CDVDImageText& text, const char* what)
{
    ASSERT_FALSE(frame.isNull()) << what;
    const QPoint textCentre =
        text.Get_ptRefPosition() + QPoint(text.Get_szRefSize().width() / 2, text.Get_szRefSize().height() / 2);
    const QColor inText(frame.pixel(textCentre));
    EXPECT_GT(inText.red(), 200) << what;
    EXPECT_GT(inText.green(), 200) << what;
    EXPECT_LT(inText.blue(), 90) << what;
    const QColor inHeart(frame.pixel(550, 460));
    EXPECT_GT(inHeart.red(), 170) << what;
    EXPECT_LT(inHeart.green(), 90) << what;
    const QColor photoGrey(frame.pixel(300, 520));
    EXPECT_NEAR(photoGrey.red(), 150, 14) << what;
}

} // namespace

TEST(SameSlide, BlurayAndVideoFileFramesAreTheDvdsFrames)
{
    ShowProject p;
    ScriptedHandler handler;
    const DvdFrames dvd = makeDvd(p, handler);
    expectObjects(dvd.still, *p.text, "DVD");

    p.project.SetEmOutputType(CDVDProject::OutputTypeBluRay);
    {
        CVideoFileRun run(p.project, handler);
        ASSERT_TRUE(finish(run)) << run.GetFailure().detail.toStdString();
    }
    const QString folder = CVideoFileRun::BlurayFolder(p.project);
    const qfutest::BlurayTitle title = qfutest::ReadBlurayTitle(folder);
    ASSERT_TRUE(title.detected);
    ASSERT_EQ(title.clips.size(), 1);
    const QString m2ts = folder + "/BDMV/STREAM/" + title.clips[0] + ".m2ts";
    // The 4:3 show in the middle of the 16:9 frame.
    const QImage bdStill = frameAt(m2ts, 3, "1440:1080:240:0", p.dir, "bd-still");
    expectObjects(bdStill, *p.text, "Blu-ray");
    EXPECT_LT(difference(bdStill, dvd.still), 8.0);
    EXPECT_LT(difference(frameAt(m2ts, 7.5, "1440:1080:240:0", p.dir, "bd-moving"), dvd.moving), 10.0);
    // The bars beside the show are the album's background, black.
    const QImage bar = frameAt(m2ts, 7.5, "240:1080:0:0", p.dir, "bd-bar");
    EXPECT_LT(qRed(bar.pixel(384, 288)) + qGreen(bar.pixel(384, 288)) + qBlue(bar.pixel(384, 288)), 60);

    p.project.SetEmOutputType(CDVDProject::OutputTypeVideoFiles);
    CVideoFileRun run(p.project, handler);
    ASSERT_TRUE(finish(run)) << run.GetFailure().detail.toStdString();
    const QString file = run.GetOutputFiles().value(0);
    const QImage fileStill = frameAt(file, 3, "480:360:80:0", p.dir, "file-still");
    expectObjects(fileStill, *p.text, "video file");
    EXPECT_LT(difference(fileStill, dvd.still), 8.0);
    EXPECT_LT(difference(frameAt(file, 7.5, "480:360:80:0", p.dir, "file-moving"), dvd.moving), 10.0);
}

TEST(SameSlide, TheWebAlbumsSlidePictureIsTheDvdsFrameOfTheSlide)
{
    ShowProject p;
    ScriptedHandler handler;
    const DvdFrames dvd = makeDvd(p, handler);

    CWebAlbumTemplates templates;
    const QString root = qfutest::freshDir("templates");
    webtest::makeProbeTemplate(root, "Probe", "[default]\nSize=2x2\nThumb=80x60\nSlide=800x600\n");
    templates.SetTemplateRoot(root);
    templates.LoadTemplates();
    templates.SelectStyle(0);
    templates.SetOutputFolder(p.dir + "/web");
    p.project.SetEmOutputType(CDVDProject::OutputTypeWebAlbum);
    CWebAlbumRun run(p.project, handler, templates);
    Recorder recorder;
    ASSERT_TRUE(run.Start(CPostTarget(&recorder)));
    ASSERT_TRUE(pumpUntil([&] { return recorder.has(WM_WEBALBUM_RUN_DONE); }));
    run.Wait();
    ASSERT_EQ(run.GetOutcome(), CWebAlbumRun::Outcome::Finished);
    ASSERT_EQ(run.GetAlbumFolders().size(), 1);
    // The slides' pictures, in the album's order of names.
    QStringList slides = QDir(run.GetAlbumFolders()[0] + "/slides").entryList({"*.jpg"}, QDir::Files, QDir::Name);
    ASSERT_EQ(slides.size(), 2);
    const QImage first(run.GetAlbumFolders()[0] + "/slides/grey.jpg");
    ASSERT_EQ(first.size(), QSize(800, 600)); // the whole 4:3 frame
    const QImage still = first.scaled(768, 576, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB32);
    expectObjects(still, *p.text, "web album");
    EXPECT_LT(difference(still, dvd.still), 8.0);
}
