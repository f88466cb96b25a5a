// A slide edited in the photo editor on the DVD: its text, its clip art and
// its brighter picture in the middle of its frames, its caption in the
// subtitle stream.

#include "RunFixtures.h"

#include "authoring/encode/DvdEncodeRun.h"
#include "datamodel/AlbumEffect.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImageSprite.h"
#include "platform/core/Paths.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

using namespace runtest;

TEST(DvdRun, ASlidesObjectsAdjustmentsAndCaptionReachTheDisc)
{
    SmallProject p(1, 4, false);
    CDVDImage* slide = p.album->GetDVDImage(0);
    // A plain grey photo, held still.
    QImage grey(400, 300, QImage::Format_RGB32);
    grey.fill(QColor(100, 100, 100));
    const QString photo = p.dir + "/grey.jpg";
    grey.save(photo, "JPG", 95);
    slide->Put_strPathName(photo);
    p.album->Set_bAutoPanZoom(FALSE);
    p.album->GetAlbumEffect().GetTitleRecord()->bEnabled = 0;
    p.album->GetAlbumEffect().GetCreditRecord()->bEnabled = 0;
    slide->Set_nPanZoom(0);
    _tagPhotoIntensityParam bright;
    bright.nBrightness = 50;
    slide->Set_pPhotoIntensityParam(&bright);
    auto* text = new CDVDImageText(slide);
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
    clip->Set_ptPosition(QPoint(450, 250));
    clip->Set_szSize(QSize(200, 200));
    slide->AddImageSprite(clip);
    slide->Set_strSubtitle(QStringLiteral("Caption $[p]"));

    Recorder r;
    ScriptedHandler handler;
    CDvdEncodeRun run(p.project, handler);
    ASSERT_TRUE(run.Start(CPostTarget(&r)));
    ASSERT_TRUE(pumpUntil([&] { return !run.IsRunning(); }, 180000));
    run.Wait();
    ASSERT_EQ(run.GetOutcome(), CDvdEncodeRun::Outcome::Finished);

    // The title set's video object, from the disc image.
    const QString vob = p.dir + "/title.vob";
    {
        QProcess iso;
        iso.setStandardOutputFile(vob);
        iso.start("isoinfo", {"-i", p.image(), "-x", "/VIDEO_TS/VTS_01_1.VOB;1"});
        ASSERT_TRUE(iso.waitForFinished(60000));
    }
    ASSERT_GT(QFileInfo(vob).size(), 100000);
    QString streams;
    qfutest::runTool("ffprobe", {"-v", "error", "-show_entries", "stream=codec_name", "-of", "csv=p=0", vob},
                     &streams);
    EXPECT_TRUE(streams.contains("dvd_subtitle")) << streams.toStdString();

    // A frame in the middle of the slide (1 s transition, then 4 s held).
    const QString png = p.dir + "/middle.png";
    ASSERT_EQ(qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-ss", "3", "-i", vob, "-frames:v", "1", "-vf",
                                           "scale=768:576", png}),
              0);
    const QImage frame(png);
    ASSERT_FALSE(frame.isNull());
    const QPoint textCentre = text->Get_ptRefPosition()
                              + QPoint(text->Get_szRefSize().width() / 2, text->Get_szRefSize().height() / 2);
    const QColor inText(frame.pixel(textCentre));
    EXPECT_GT(inText.red(), 200);
    EXPECT_GT(inText.green(), 200);
    EXPECT_LT(inText.blue(), 90);
    const QColor inHeart(frame.pixel(550, 370));
    EXPECT_GT(inHeart.red(), 170);
    EXPECT_LT(inHeart.green(), 90);
    const QColor photoGrey(frame.pixel(300, 520));
    EXPECT_NEAR(photoGrey.red(), 150, 14);
    EXPECT_NEAR(photoGrey.green(), 150, 14);
}
