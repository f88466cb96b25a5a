// A project file's numbers are read inside what the data model holds: values
// that would overflow the time arithmetic, ask for an endless encode, grow
// memory or squash the picture are brought inside their bounds, and the rest
// of the file is read as written.

#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDAlbumMovie.h"
#include "datamodel/DVDProject.h"
#include "datamodel/ProjectLimits.h"
#include "support/TestEnv.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

namespace lim = qfu::limits;

// One photo album (title, credits, one slide with music and pan and zoom) and
// one video album with one clip; %1..%n are filled by each case.
const char* kProject = R"(<?xml version="1.0" encoding="UTF-8"?>
<glennary-project version="1">
  <project outputType="0" discFormat="0" activeAlbum="0">
    <options>
      <option name="nMenuDuration" value="%1"/>
      <option name="nCopies" value="%2"/>
      <option name="bPAL" value="1"/>
    </options>
  </project>
  <albums>
    <photoAlbum name="Holiday" transition="%3" photo="%4">
      <title enabled="1" duration="%5"><text>Holiday</text></title>
      <credits enabled="1" duration="%6"/>
      <music><clip path="m.mp3" length="%7" start="0" end="%7" timeInTrack="%8"/></music>
      <slides>
        <slide path="a.jpg" transition="%3" photo="%4" panZoom="-2" width="%9">
          <panZoomPositions startPanX="0" startPanY="0" startZoom="%10" startRotate="0"
                            endPanX="nan" endPanY="0" endZoom="100" endRotate="0"/>
          <adjust brightness="%11" gamma="%11"/>
        </slide>
        <slide path="b.jpg"/>
      </slides>
    </photoAlbum>
    <videoAlbum name="Clips">
      <clips><clip path="c.mp4" duration="%12" fpsNum="%13" fpsDen="0" aspect="%14" in="0" out="%15"/></clips>
    </videoAlbum>
  </albums>
</glennary-project>
)";

struct Values {
    const char* name;
    QStringList fill; // %1..%15
};

CDVDProject* open(const Values& v, CDVDProject& project)
{
    QString text = QString::fromUtf8(kProject);
    for (int i = v.fill.size(); i >= 1; --i) // %15 before %1
        text.replace(QStringLiteral("%%1").arg(i), v.fill.at(i - 1));
    const QString path = qfutest::freshDir(QStringLiteral("bounds")) + QStringLiteral("/p.wmq");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    file.close();
    int error = 0;
    CStringArray missing;
    EXPECT_TRUE(project.OpenFromFile(path, error, missing, 0, 0)) << v.name << " " << error;
    return &project;
}

} // namespace

TEST(ProjectBounds, HostileNumbersAreBroughtInsideTheirBoundsAndTheRestIsKept)
{
    const Values cases[] = {
        {"huge", {"2147483647", "99999", "2147483647", "2147483647", "999999999", "2147483647",
                  "9223372036854775807", "2147483647", "100000000", "1e308", "99999",
                  "9223372036854775807", "2147483647", "inf", "1000000000000000"}},
        {"negative", {"-5", "-5", "-2147483648", "-2147483648", "-1", "-99", "-1", "-1", "-7", "-1e308",
                      "-99999", "-1", "-1", "-inf", "-1000000000000000"}},
        {"beyond 64 bits", {"1e99", "99999999999999999999999", "18446744073709551616", "5",
                            "99999999999999999999", "5", "99999999999999999999999", "0", "0", "nan",
                            "0", "99999999999999999999999", "25", "nan", "99999999999999999999999"}},
    };
    for (const Values& v : cases) {
        SCOPED_TRACE(v.name);
        CDVDProject project;
        open(v, project);
        ASSERT_EQ(project.GetAlbumCount(), 2);
        const _PROJECT_OPTIONS_DATA* o = project.GetOptionsData();
        EXPECT_GE(o->nMenuDuration, 1);
        EXPECT_LE(o->nMenuDuration, lim::kMaxMenuSeconds);
        EXPECT_GE(o->nCopies, 0);
        EXPECT_LE(o->nCopies, 99);
        EXPECT_EQ(o->bPAL, 1);

        auto* photos = dynamic_cast<CDVDAlbumImage*>(project.GetAlbum(0));
        ASSERT_NE(photos, nullptr);
        EXPECT_EQ(photos->Get_strAlbumName(), QStringLiteral("Holiday"));
        ASSERT_EQ(photos->GetDVDImageCount(), 2);
        for (int i = -1; i < 2; ++i) {
            EXPECT_GE(photos->Get_nOneDuration(i), 0);
            EXPECT_LE(photos->Get_nOneDuration(i), lim::kMaxTransitionSeconds);
            EXPECT_GE(photos->Get_nTwoDuration(i), 0);
            EXPECT_LE(photos->Get_nTwoDuration(i), lim::kMaxPhotoSeconds);
        }
        EXPECT_LE(photos->GetAlbumEffect().GetTitleRecord()->nDuration, lim::kMaxEffectSeconds);
        EXPECT_LE(photos->GetAlbumEffect().GetCreditRecord()->nDuration, lim::kMaxEffectSeconds);
        EXPECT_GE(photos->GetAlbumEffect().GetCreditRecord()->nDuration, 0);
        EXPECT_GE(photos->Get_nSlideshowLen(-1), 0);
        EXPECT_GE(photos->GetMusicTimeLen(), 0);
        EXPECT_LE(photos->GetMusicTimeLen(), 2 * lim::kMaxMediaMs / 1000);

        const CDVDImage* slide = photos->GetDVDImage(0);
        ASSERT_TRUE(slide->GetpPhotoPanZoomSaveParam() != nullptr);
        EXPECT_GE(slide->GetpPhotoPanZoomSaveParam()->start.dZoom, lim::kMinZoom);
        EXPECT_LE(slide->GetpPhotoPanZoomSaveParam()->start.dZoom, lim::kMaxZoom);
        EXPECT_EQ(slide->GetpPhotoPanZoomSaveParam()->end.dPanX, 0.0) << "nan reads as the default";
        EXPECT_GE(slide->Get_nWidth(), 0);

        auto* video = dynamic_cast<CDVDAlbumMovie*>(project.GetAlbum(1));
        ASSERT_NE(video, nullptr);
        ASSERT_EQ(video->Get_nVideoItemCount(), 1);
        const _DV_LIST_ITEM_DATA* clip = video->Get_pVideoItemData(0);
        EXPECT_LE(clip->nDuration, lim::kMaxMediaMs);
        EXPECT_LE(clip->timing.nOutPoint, lim::kMaxMediaMs);
        EXPECT_GE(clip->timing.nOutPoint, clip->timing.nInPoint);
        EXPECT_GE(clip->nFpsNum, 1);
        EXPECT_GE(clip->nFpsDen, 1);
        EXPECT_TRUE(clip->dAspect == 0.0 || (clip->dAspect >= lim::kMinAspect && clip->dAspect <= lim::kMaxAspect))
            << clip->dAspect;

        const int frames = project.GetTotalFrames();
        EXPECT_GE(frames, 0);
    }
}

// A duration that is no number reads as the default, not as 0: an album of
// no length would be accepted and fail only when it is encoded.
TEST(ProjectBounds, DurationsThatAreNoNumbersReadAsTheDefaults)
{
    for (const char* bad : {"nan", "", "five", "5s", "-nan"}) {
        SCOPED_TRACE(bad);
        const Values v{bad, {"30", "1", bad, bad, "5", "5", "1000", "0", "0", "100", "0", "1000", "25", "1.3", "0"}};
        CDVDProject project;
        open(v, project);
        auto* photos = dynamic_cast<CDVDAlbumImage*>(project.GetAlbum(0));
        ASSERT_NE(photos, nullptr);
        EXPECT_EQ(photos->Get_nTwoDuration(-1), 5);
        EXPECT_EQ(photos->Get_nOneDuration(-1), 2);
        EXPECT_GT(photos->Get_nSlideshowLen(-1), 0);
    }
}

// The title's and the credits' durations and the options' numbers too: a
// value that is no number keeps the default instead of reading as 0 (a
// title of no length vanished from the show without a word).
TEST(ProjectBounds, TitleCreditAndOptionNumbersThatAreNoNumbersKeepTheirDefaults)
{
    CDVDProject fresh;
    CDVDAlbumImage* plain = fresh.AllocImageAlbum(nullptr);
    const int titleDefault = plain->GetAlbumEffect().GetTitleRecord()->nDuration;
    const int creditDefault = plain->GetAlbumEffect().GetCreditRecord()->nDuration;
    const int menuDefault = fresh.GetOptionsData()->nMenuDuration;
    delete plain;
    ASSERT_GT(titleDefault, 0);
    for (const char* bad : {"nan", "five", "5s", "-nan"}) {
        SCOPED_TRACE(bad);
        const Values v{bad, {bad, "1", "2", "5", bad, bad, "1000", "0", "0", "100", "0", "1000", "25", "1.3", "0"}};
        CDVDProject project;
        open(v, project);
        auto* photos = dynamic_cast<CDVDAlbumImage*>(project.GetAlbum(0));
        ASSERT_NE(photos, nullptr);
        EXPECT_EQ(photos->GetAlbumEffect().GetTitleRecord()->nDuration, titleDefault);
        EXPECT_EQ(photos->GetAlbumEffect().GetCreditRecord()->nDuration, creditDefault);
        EXPECT_EQ(project.GetOptionsData()->nMenuDuration, menuDefault);
    }
}

TEST(ProjectBounds, AClipOutPointBeyondTheClipEndsAtTheClip)
{
    CDVDProject project;
    open({"out", {"30", "1", "2", "5", "5", "5", "1000", "0", "640", "100", "0", "42000", "25", "1.777",
                  "1000000000000000"}},
         project);
    const _DV_LIST_ITEM_DATA* clip = dynamic_cast<CDVDAlbumMovie*>(project.GetAlbum(1))->Get_pVideoItemData(0);
    EXPECT_EQ(clip->timing.nOutPoint, 42000);
    EXPECT_DOUBLE_EQ(clip->dAspect, 1.777) << "a real ratio stays";
}

// The image counts the label in UTF-8 bytes: 20 umlauts take 40 of its 32.
TEST(ProjectBounds, ADiscLabelLongerThanTheImageTakesIsCutOnReading)
{
    CDVDProject project;
    QString forty(20, QChar(0xC4));
    const QString path = qfutest::freshDir(QStringLiteral("label")) + QStringLiteral("/p.wmq");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<glennary-project version=\"1\"><project><options>"
                              "<option name=\"szVolumeLabel\" value=\"%1\"/></options></project><albums/>"
                              "</glennary-project>")
                   .arg(forty)
                   .toUtf8());
    file.close();
    int error = 0;
    CStringArray missing;
    ASSERT_TRUE(project.OpenFromFile(path, error, missing, 0, 0));
    EXPECT_EQ(GetOptionsText(project.GetOptionsData()->szVolumeLabel), QString(16, QChar(0xC4)));
    EXPECT_FALSE(project.Get_bDirty());
}
