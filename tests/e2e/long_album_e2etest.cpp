// A long album authors: 300 photos make one title that libdvdread reads,
// with no more than the 99 chapters a DVD-Video title may hold.

#include "DvdRoad.h"

#include "../authoring/encode/RunFixtures.h"

#include "authoring/encode/AlbumStreamPlan.h"
#include "authoring/encode/DvdEncodeRun.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace runtest;

TEST(LongAlbum, ThreeHundredPhotosAuthorWithAtMost99Chapters)
{
    SmallProject p(1, 1);
    p.album->Set_nOneDuration(-1, 0);
    const QString photo = p.album->GetDVDImage(0)->Get_strPathName();
    for (int i = 1; i < 300; ++i)
        p.album->AddDVDImage(new CDVDImage(p.album, photo));
    ASSERT_EQ(p.album->GetDVDImageCount(), 300);

    Recorder recorder;
    ScriptedHandler handler;
    CDvdEncodeRun run(p.project, handler);
    ASSERT_TRUE(run.Start(CPostTarget(&recorder)));
    ASSERT_TRUE(pumpUntil([&] { return !run.IsRunning(); }, 540000));
    run.Wait();
    QCoreApplication::processEvents();
    ASSERT_EQ(run.GetOutcome(), CDvdEncodeRun::Outcome::Finished)
        << run.GetFailure().detail.toStdString();

    QString why;
    const QList<dvdroad::DvdTitle> titles = dvdroad::ReadDvdTitles(p.image(), &why);
    ASSERT_EQ(titles.size(), 1) << why.toStdString();
    EXPECT_LE(titles[0].chapters, kMaxChaptersPerTitle);
    EXPECT_EQ(titles[0].chapters, 75); // every 4th photo
    EXPECT_NEAR(titles[0].seconds, 300.0, 0.1);
}
