// The authoring file dvd.xml (titles, chapters on GOP starts, what follows
// each album) and the graft list of extra content.

#include "RunFixtures.h"

#include "authoring/encode/AlbumStreamPlan.h"
#include "authoring/encode/DVDAuthorXML.h"
#include "authoring/encode/IsoImageStage.h"
#include "datamodel/DVDAlbumMovie.h"
#include "datamodel/DVDImageSprite.h"

#include <pugixml.hpp>

#include <gtest/gtest.h>

using namespace runtest;

namespace {

QStringList attributes(const QByteArray& xml, const char* xpath)
{
    pugi::xml_document doc;
    doc.load_buffer(xml.constData(), size_t(xml.size()));
    QStringList out;
    for (const pugi::xpath_node& n : doc.select_nodes(xpath))
        out << QString::fromUtf8(n.attribute() ? n.attribute().value() : n.node().text().get());
    return out;
}

} // namespace

TEST(DvdAuthorXml, OneTitlePerAlbumWithChaptersAtEachPhoto)
{
    SmallProject p(3, 2, true);
    auto* second = p.project.AllocImageAlbum(nullptr);
    second->Set_nOneDuration(-1, 1);
    second->Set_nTwoDuration(-1, 1);
    second->AddDVDImage(new CDVDImage(second, writePhoto(p.dir, 7)));
    p.project.AddAlbum(second);

    const QByteArray xml = CDVDAuthorXML(&p.project).BuildXml(1);
    EXPECT_EQ(attributes(xml, "//video/@format"), QStringList{"pal"});
    EXPECT_EQ(attributes(xml, "//video/@aspect"), QStringList{"4:3"});
    EXPECT_EQ(attributes(xml, "//vmgm/fpc"), QStringList{"jump title 1;"});
    EXPECT_EQ(attributes(xml, "//vob/@chapters"),
              (QStringList{"0:00:00.000,0:00:03.000,0:00:06.000", "0:00:00.000"}));
    EXPECT_EQ(attributes(xml, "//vob/@file"),
              (QStringList{p.album->Get_strEncodeFileAllName() + ".mpg", second->Get_strEncodeFileAllName() + ".mpg"}));
    // The subtitled album shows its subtitles from the start.
    EXPECT_EQ(attributes(xml, "//pgc/pre"), QStringList{"subtitle=64;"});
    EXPECT_EQ(attributes(xml, "//subpicture/@lang"), QStringList{"en"});

    // What follows each album on a disc without a menu, whatever the
    // navigator (greyed then) says: the next, after the last the first, as
    // the preview plays it ("repeat" left the second album out of reach).
    for (int mode = 0; mode < 4; ++mode)
        EXPECT_EQ(attributes(CDVDAuthorXML(&p.project).BuildXml(mode), "//pgc/post"),
                  (QStringList{"jump title 2;", "jump title 1;"}))
            << mode;
}

TEST(DvdAuthorXml, ChaptersAreKeyFramesOfTheAlbumsStream)
{
    SmallProject p(4, 2);
    p.project.GetOptionsData()->bPAL = 0;
    p.project.GetOptionsData()->nCorrection = 2;
    const dvdenc::DvdVideoFormat f = DvdFormatForProject(p.project);
    EXPECT_FALSE(f.pal);
    EXPECT_EQ(f.aspectCode, 3);
    const AlbumStreamPlan plan = PlanPhotoAlbumStream(*p.album, f);
    EXPECT_EQ(plan.frames, 30 * 12);
    EXPECT_EQ(plan.chapters, (QList<int>{0, 90, 180, 270}));
    for (int c : plan.chapters)
        EXPECT_TRUE(plan.keyFrames.contains(c));
    const QByteArray xml = CDVDAuthorXML(&p.project).BuildXml(0);
    EXPECT_EQ(attributes(xml, "//video/@format"), QStringList{"ntsc"});
    EXPECT_EQ(attributes(xml, "//video/@aspect"), QStringList{"16:9"});
    EXPECT_EQ(attributes(xml, "//vob/@chapters"),
              QStringList{"0:00:00.000,0:00:03.003,0:00:06.006,0:00:09.009"});
}

TEST(GraftList, OriginalFilesAndExtraFilesWithEscapedDiscPaths)
{
    SmallProject p(2, 1);
    _PROJECT_OPTIONS_DATA* o = p.project.GetOptionsData();
    EXPECT_TRUE(BuildGraftList(p.project).isEmpty());

    o->bSaveOriginalImages = 1;
    // A photo whose name holds "=" and a missing photo (left out, but it keeps
    // its number).
    const QString odd = p.dir + "/a=b.jpg";
    QFile::copy(p.album->GetDVDImage(0)->Get_strPathName(), odd);
    p.album->AddDVDImage(new CDVDImage(p.album, p.dir + "/missing.jpg"));
    p.album->AddDVDImage(new CDVDImage(p.album, odd));
    const QString extra = p.dir + "/notes.txt";
    QFile f(extra);
    f.open(QIODevice::WriteOnly);
    f.write("notes");
    f.close();
    o->bExtraFiles = 1;
    p.project.GetExtraFilesArray() << p.dir + "/gone.txt" << extra;
    const QString text = QString::fromUtf8(BuildGraftList(p.project));
    const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << text.toStdString();
    EXPECT_EQ(lines[0], "PHOTO FILES/album_01/0001_photo0.jpg=" + p.dir + "/photo0.jpg");
    EXPECT_EQ(lines[1], "PHOTO FILES/album_01/0002_photo1.jpg=" + p.dir + "/photo1.jpg");
    EXPECT_EQ(lines[2], "PHOTO FILES/album_01/0004_a\\=b.jpg=" + odd);
    EXPECT_EQ(lines[3], "ExtraFiles/02_notes.txt=" + extra);
}

TEST(GraftList, AVideoAlbumPutsTheClipsItPlaysUnderItsOwnFolder)
{
    // A video album plays its clips with their own sound: its originals are
    // the clips, numbered without the missing ones; it has no music folder.
    SmallProject p(1, 1);
    p.project.GetOptionsData()->bSaveOriginalImages = 1;
    CDVDAlbumMovie* movie = p.project.AllocMovieAlbum(nullptr);
    for (const QString& name : {QStringLiteral("one.mpg"), QStringLiteral("gone.mpg"), QStringLiteral("two.mpg")}) {
        const QString path = p.dir + QLatin1Char('/') + name;
        if (name != QStringLiteral("gone.mpg")) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("clip");
        }
        auto* item = new _DV_LIST_ITEM_DATA;
        item->strPathName = path;
        movie->AddVideoItemData(item);
    }
    p.project.AddAlbum(movie);
    const QStringList lines = QString::fromUtf8(BuildGraftList(p.project)).split('\n', Qt::SkipEmptyParts);
    const QStringList clips = lines.filter(QStringLiteral("album_02"));
    EXPECT_EQ(clips, (QStringList{"PHOTO FILES/album_02/0001_one.mpg=" + p.dir + "/one.mpg",
                                  "PHOTO FILES/album_02/0002_two.mpg=" + p.dir + "/two.mpg"}));
}

TEST(ChapterRule, AtMost99ChaptersATitleEvenlySpread)
{
    const auto frames = [](int n) {
        QList<int> f;
        for (int i = 0; i < n; ++i)
            f << i * 10;
        return f;
    };
    const struct {
        int count;
        int kept;
        int step;
    } table[] = {{0, 0, 1}, {1, 1, 1}, {99, 99, 1}, {100, 50, 2}, {198, 99, 2},
                 {199, 67, 3}, {300, 75, 4}, {1000, 91, 11}};
    for (const auto& row : table) {
        const QList<int> kept = LimitChaptersPerTitle(frames(row.count));
        ASSERT_EQ(kept.size(), row.kept) << row.count;
        EXPECT_LE(kept.size(), kMaxChaptersPerTitle);
        for (int i = 0; i < kept.size(); ++i)
            EXPECT_EQ(kept[i], i * row.step * 10) << row.count;
    }
}

TEST(ChapterRule, LongAlbumsAuthorWithAtMost99ChaptersOnGopStarts)
{
    for (int photos : {100, 300, 1000}) {
        SmallProject p(1, 1);
        const QString photo = p.album->GetDVDImage(0)->Get_strPathName();
        for (int i = 1; i < photos; ++i)
            p.album->AddDVDImage(new CDVDImage(p.album, photo));
        const AlbumStreamPlan plan = PlanPhotoAlbumStream(*p.album, DvdFormatForProject(p.project));
        EXPECT_GT(plan.chapters.size(), 40) << photos;
        EXPECT_LE(plan.chapters.size(), kMaxChaptersPerTitle) << photos;
        EXPECT_EQ(plan.chapters.first(), 0);
        for (int c : plan.chapters)
            EXPECT_TRUE(plan.keyFrames.contains(c)) << photos << " " << c;
        const QStringList chapters = attributes(CDVDAuthorXML(&p.project).BuildXml(0), "//vob/@chapters");
        ASSERT_EQ(chapters.size(), 1);
        EXPECT_EQ(chapters.first().split(',').size(), plan.chapters.size()) << photos;
    }
}
