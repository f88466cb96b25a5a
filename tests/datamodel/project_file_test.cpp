// The project file: a full round trip is byte-identical, change marks follow
// edits, missing media are listed, broken files are refused and leave an
// empty project, and a failed save leaves the old file as it was.

#include "DataModelFixtures.h"

#include "datamodel/DVDProject.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

struct Rich {
    QString dir;
    QString photo1, photo2, photo3, photo4;
    QString music1, music2, music3;
};

// Two photo albums (rotations, transition names, durations, captions, text
// and picture objects, pan and zoom, adjustments, an annotation, music with
// trims, title and credits) and one video album.
Rich buildRichProject(CDVDProject& p)
{
    Rich r;
    r.dir = qfutest::freshDir(QStringLiteral("rich"));
    r.photo1 = dmtest::makeJpeg(r.dir, "one.jpg");
    r.photo2 = dmtest::makeJpeg(r.dir, "two.jpg", 48, 64);
    r.photo3 = dmtest::makeJpeg(r.dir, "three.jpg");
    r.photo4 = dmtest::makeJpeg(r.dir, "four.jpg");
    r.music1 = dmtest::makeWav(r.dir, "a.wav", 4000);
    r.music2 = dmtest::makeWav(r.dir, "b.wav", 3000);
    r.music3 = dmtest::makeWav(r.dir, "c.wav", 2500);

    p.NewProject();
    p.SetMenuTemplateName(QStringLiteral("64Xmas.xml"));
    SetOptionsText(p.GetOptionsData()->szVolumeLabel, QStringLiteral("HOLIDAY_2024"));
    p.GetOptionsData()->bPAL = 0;
    p.GetOptionsData()->nCopies = 3;
    p.GetDiscMenuBackgroundMusic().append(r.music3);
    p.GetExtraFilesArray().append(r.photo4);
    p.SetExtraFilesFolder(QStringLiteral("Bonus"));

    CDVDAlbumImage* a = p.AllocImageAlbum(nullptr);
    a->Set_strAlbumName(QStringLiteral("Summer & \"friends\" <2024>"));
    EXPECT_TRUE(p.AddAlbum(a));
    a->Set_nOneDuration(-1, 3);
    a->Set_nTwoDuration(-1, 4);
    a->Set_clrBackground(RGB(10, 20, 30));
    a->Set_bMusicFadeInOut(FALSE);
    auto* s1 = new CDVDImage(a, r.photo1, 90);
    auto* s2 = new CDVDImage(a, r.photo2, 270);
    auto* s3 = new CDVDImage(a, r.photo3, 0);
    for (CDVDImage* s : {s1, s2, s3})
        a->AddDVDImage(s);
    s1->Set_strTransName(QStringLiteral("Fade[Pellary]"));
    s2->Set_strTransName(QStringLiteral("Wipe left[Pellary]"));
    s3->Set_strTransName(QString());
    s1->Put_nOneDuration(1);
    s2->Put_nTwoDuration(7);
    s1->Set_strSubtitle(QStringLiteral("Day one: $[f]\r\nsecond line"));
    s2->Set_strSubtitle(QStringLiteral("  "));
    s1->ReadFileInfo();
    _tagPhotoPanZoomSaveParam pz;
    pz.start = {10.5, -20.25, 120, 0};
    pz.end = {-3.0, 4.0, 180.125, 15};
    s2->Set_nPanZoom(-2, &pz);
    s3->Set_nPanZoom(4);
    _tagPhotoIntensityParam adj;
    adj.nBrightness = 12;
    adj.nGamma = 61;
    s3->Set_pPhotoIntensityParam(&adj);
    s3->Set_bAutoAdjustExposure(TRUE);
    _AUDIO_SOURCE note;
    note.strPathName = r.music2;
    note.nLength = 3000;
    note.nStart = 500;
    note.nEnd = 2500;
    s3->SetAnnotation(&note);
    auto* text = new CDVDImageText(s1);
    text->Set_strText(QStringLiteral("Hello $[p] of $[P]"));
    _DVDImageTextFont font = text->GetDVDImageTextFont();
    SetOptionsText(font.szFaceName, QStringLiteral("DejaVu Serif"));
    font.clrText = RGB(255, 200, 0);
    font.nFontSize = 48;
    font.bItalic = 1;
    font.effect.brush.nType = 1;
    text->SetDVDImageTextFont(font);
    text->Set_ptPosition(QPoint(100, 420));
    text->Set_szSize(QSize(300, 60));
    s1->AddImageSprite(text);
    auto* pic = new CDVDImageProps(s1);
    pic->Set_strPathName(r.photo4);
    pic->Set_ptPosition(QPoint(5, 6));
    pic->Set_szSize(QSize(120, 90));
    s1->AddImageSprite(pic);
    EXPECT_TRUE(a->AddBackgroundMusic(r.music1));
    EXPECT_TRUE(a->AddBackgroundMusic(r.music2));
    EXPECT_TRUE(a->TrimBackgroundMusic(a->GetBackgroundMusic(0), 500, 3500));
    a->Set_pCurrentImage(s2);
    a->Set_pAlbumImage(s3);
    TITLE_EFFECT_RECORD* title = a->GetAlbumEffect().GetTitleRecord();
    title->bEnabled = 1;
    title->nDuration = 6;
    SetOptionsText(title->szText, QStringLiteral("Our summer\nin the hills"));
    _ALBUM_THEME theme;
    theme.strFilePath = QStringLiteral("/opt/theme/sea.xml");
    theme.strName = QStringLiteral("Sea");
    a->SetAlbumTheme(&theme);

    CDVDAlbumImage* b = p.AllocImageAlbum(nullptr);
    b->Set_strAlbumName(QStringLiteral("Winter"));
    p.AddAlbum(b);
    auto* colour = new CDVDImage(b);
    colour->Set_nImageType(CDVDImage::TypeColor);
    colour->Set_clrBackground(RGB(0, 0, 255));
    b->AddDVDImage(colour);
    b->AddDVDImage(new CDVDImage(b, r.photo4, 180));
    auto* albumText = new CDVDImageText(nullptr);
    albumText->Set_strText(QStringLiteral("(c) family"));
    b->AddImageSprite(albumText);
    b->GetAlbumEffect().GetCreditRecord()->bEnabled = 1;
    b->AddBackgroundMusic(r.music3);
    b->Set_dwTransDurationType(0);

    CDVDAlbumMovie* m = p.AllocMovieAlbum(nullptr);
    m->Set_strAlbumName(QStringLiteral("Clips"));
    p.AddAlbum(m);
    auto* clip = new _DV_LIST_ITEM_DATA;
    clip->strPathName = QDir(r.dir).filePath("clip.mpg");
    clip->strOrgPathName = clip->strPathName;
    clip->nVideoWidth = 720;
    clip->nVideoHeight = 576;
    clip->nDuration = 12345;
    clip->dAspect = 4.0 / 3.0;
    clip->strCodec = QStringLiteral("mpeg2video");
    clip->timing = {1000, 11000};
    m->AddVideoItemData(clip);
    m->Set_bInterlaced(TRUE);
    return r;
}

} // namespace

TEST(ProjectFile, SaveOpenSaveIsByteIdentical)
{
    CDVDProject p;
    const Rich r = buildRichProject(p);
    const QString first = QDir(r.dir).filePath("first.wmq");
    const QString second = QDir(r.dir).filePath("second.wmq");
    ASSERT_TRUE(p.SaveToFile(first)) << p.GetLastFileError().toStdString();

    CDVDProject q;
    int error = -1;
    CStringArray missing;
    ASSERT_TRUE(q.OpenFromFile(first, error, missing));
    EXPECT_EQ(error, CDVDProject::OpenErrorNone);
    ASSERT_TRUE(q.SaveToFile(second));
    const QByteArray a = dmtest::readAll(first);
    EXPECT_FALSE(a.isEmpty());
    EXPECT_EQ(a, dmtest::readAll(second));

    // And what came back is what went in.
    ASSERT_EQ(q.GetAlbumCount(), 3);
    auto* album = dynamic_cast<CDVDAlbumImage*>(q.GetAlbum(0));
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->Get_strAlbumName(), QStringLiteral("Summer & \"friends\" <2024>"));
    ASSERT_EQ(album->GetDVDImageCount(), 3);
    EXPECT_EQ(album->GetDVDImage(0)->Get_nRotateAngle(), 90);
    EXPECT_EQ(album->GetDVDImage(1)->Get_nRotateAngle(), 270);
    EXPECT_EQ(album->Get_strTransName(1), QStringLiteral("Wipe left[Pellary]"));
    EXPECT_EQ(album->Get_nOneDuration(0), 1);
    EXPECT_EQ(album->Get_nTwoDuration(0), 4);
    EXPECT_EQ(album->Get_nTwoDuration(1), 7);
    EXPECT_EQ(album->GetDVDImage(0)->Get_strOrgSubtilte(), QStringLiteral("Day one: $[f]\r\nsecond line"));
    EXPECT_EQ(album->GetDVDImage(1)->Get_strOrgSubtilte(), QStringLiteral("  "));
    EXPECT_EQ(album->Get_pCurrentImage(), album->GetDVDImage(1));
    EXPECT_EQ(album->Get_pAlbumImage(), album->GetDVDImage(2));
    EXPECT_EQ(album->Get_nTitleDuration(), 6);
    const CDVDImageSpriteArray& objects = album->GetDVDImage(0)->GetImageSpriteArray();
    ASSERT_EQ(objects.GetSize(), 2);
    auto* text = dynamic_cast<CDVDImageText*>(objects.GetAt(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Get_strText(), QStringLiteral("Hello $[p] of $[P]"));
    EXPECT_EQ(GetOptionsText(text->GetDVDImageTextFont().szFaceName), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(text->Get_ptPosition(), QPoint(100, 420));
    ASSERT_EQ(album->GetBackgroundMusicCount(), 2);
    EXPECT_EQ(album->GetBackgroundMusic(0)->nStart, 500);
    EXPECT_EQ(album->GetBackgroundMusic(0)->nEnd, 3500);
    EXPECT_EQ(album->GetBackgroundMusic(1)->nTimeInTrack, 3000);
    ASSERT_NE(album->GetpPhotoPanZoomSaveParam(1), nullptr);
    EXPECT_DOUBLE_EQ(album->GetpPhotoPanZoomSaveParam(1)->end.dZoom, 180.125);
    EXPECT_EQ(album->GetDVDImage(2)->Get_pPhotoIntensityParam()->nGamma, 61);
    auto* movie = dynamic_cast<CDVDAlbumMovie*>(q.GetAlbum(2));
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->GetAlbumDuration(), 10000);
    EXPECT_EQ(GetOptionsText(q.GetOptionsData()->szVolumeLabel), QStringLiteral("HOLIDAY_2024"));
    EXPECT_EQ(q.GetOptionsData()->nCopies, 3);
    EXPECT_EQ(q.GetMenuTemplateName(), QStringLiteral("64Xmas.xml"));
    EXPECT_EQ(q.GetExtraFilesFolder(), QStringLiteral("Bonus"));
    // Only the clip file was never made.
    EXPECT_EQ(missing, CStringArray{QDir(r.dir).filePath("clip.mpg")});
}

TEST(ProjectFile, EditsSetDirtyFlagsAndClearAllDirtyClearsThem)
{
    CDVDProject p;
    buildRichProject(p);
    p.ClearAllDirty();
    EXPECT_FALSE(p.Get_bDirty());

    auto* album = dynamic_cast<CDVDAlbumImage*>(p.GetAlbum(0));
    album->Put_bEncodeDirty(FALSE);
    album->GetDVDImage(0)->Put_nRotateAngle(180);
    EXPECT_TRUE(album->Get_bDirty());
    EXPECT_TRUE(album->Get_bEncodeDirty());
    EXPECT_TRUE(p.Get_bDirty());
    p.ClearAllDirty();
    EXPECT_FALSE(p.Get_bDirty());
    EXPECT_FALSE(album->Get_bDirty());
    EXPECT_TRUE(album->Get_bEncodeDirty()) << "encoded files stay out of date";

    // Editing an object on a slide, the music and the album name all count.
    auto* text = dynamic_cast<CDVDImageText*>(album->GetDVDImage(0)->GetImageSpriteArray().GetAt(0));
    text->Set_strText(QStringLiteral("changed"));
    EXPECT_TRUE(p.Get_bDirty());
    p.ClearAllDirty();
    album->RemoveBackgroundMusic(album->GetBackgroundMusic(1));
    EXPECT_TRUE(p.Get_bDirty());
    p.ClearAllDirty();
    p.GetAlbum(2)->Set_strAlbumName(QStringLiteral("Renamed"));
    EXPECT_TRUE(p.GetAlbum(2)->Get_bDirty());
    EXPECT_TRUE(p.Get_bMenuEncodeDirty());

    p.ClearAllDirty();
    p.SetAllEncodeDirty();
    for (int i = 0; i < p.GetAlbumCount(); ++i)
        EXPECT_TRUE(p.GetAlbum(i)->Get_bEncodeDirty());
    EXPECT_FALSE(p.Get_bDirty());
}

TEST(ProjectFile, OpenedProjectIsCleanAndNamed)
{
    CDVDProject p;
    const Rich r = buildRichProject(p);
    const QString path = QDir(r.dir).filePath("clean.wmq");
    ASSERT_TRUE(p.SaveToFile(path));
    CDVDProject q;
    int error = 0;
    CStringArray missing;
    ASSERT_TRUE(q.OpenFromFile(path, error, missing));
    EXPECT_FALSE(q.Get_bDirty());
    EXPECT_EQ(q.Get_strPathName(), path);
    EXPECT_TRUE(q.GetAlbum(0)->Get_bEncodeDirty());
}

TEST(ProjectFile, DeletedPhotosAreListedAsMissing)
{
    const QString dir = qfutest::freshDir(QStringLiteral("missing"));
    const QString a = dmtest::makeJpeg(dir, "a.jpg");
    const QString b = dmtest::makeJpeg(dir, "b.jpg");
    const QString c = dmtest::makeJpeg(dir, "c.jpg");
    CDVDProject p;
    CDVDAlbumImage* album = p.AllocImageAlbum(nullptr);
    p.AddAlbum(album);
    for (const QString& path : {a, b, c})
        album->AddDVDImage(new CDVDImage(album, path));
    const QString file = QDir(dir).filePath("p.wmq");
    ASSERT_TRUE(p.SaveToFile(file));
    QFile::remove(a);
    QFile::remove(c);

    CDVDProject q;
    int error = -1;
    CStringArray missing;
    ASSERT_TRUE(q.OpenFromFile(file, error, missing));
    EXPECT_EQ(error, CDVDProject::OpenErrorNone);
    EXPECT_EQ(missing, (CStringArray{a, c}));
    // The slides stay, so the user can relink or remove them.
    EXPECT_EQ(dynamic_cast<CDVDAlbumImage*>(q.GetAlbum(0))->GetDVDImageCount(), 3);

    CDVDAlbumArray invalid;
    CAlbumBreakLinkInfoArray broken;
    EXPECT_TRUE(q.FindInvalidObject(invalid, broken));
    EXPECT_TRUE(invalid.isEmpty());
    ASSERT_EQ(broken.size(), 1);
    EXPECT_EQ(broken[0].missingSlides.size(), 2);
}

// The files are checked side by side, each once however many albums show
// it; every album still lists its own missing and unreadable photos in the
// order of its slides.
TEST(ProjectFile, ManyAlbumsSharingPhotosListTheirOwnBrokenSlidesInOrder)
{
    const QString dir = qfutest::freshDir(QStringLiteral("many"));
    QStringList photos;
    for (int i = 0; i < 24; ++i)
        photos << dmtest::makeJpeg(dir, QStringLiteral("p%1.jpg").arg(i));
    // Photo 5 goes, photo 11 is cut short (a copy broken off), 17 is no photo.
    QFile::remove(photos[5]);
    QFile cut(photos[11]);
    ASSERT_TRUE(cut.open(QIODevice::ReadWrite));
    ASSERT_TRUE(cut.resize(cut.size() / 2));
    cut.close();
    QFile text(photos[17]);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(3000, 'x'));
    text.close();

    CDVDProject p;
    // Album k shows every photo from k on, then the first k: every album
    // meets the broken ones at its own places.
    for (int k = 0; k < 3; ++k) {
        CDVDAlbumImage* album = p.AllocImageAlbum(nullptr);
        p.AddAlbum(album);
        for (int i = 0; i < photos.size(); ++i)
            album->AddDVDImage(new CDVDImage(album, photos[(i + 7 * k) % photos.size()]));
    }
    CDVDAlbumArray invalid;
    CAlbumBreakLinkInfoArray broken;
    EXPECT_TRUE(p.FindInvalidObject(invalid, broken));
    EXPECT_TRUE(invalid.isEmpty());
    ASSERT_EQ(broken.size(), 3);
    auto paths = [](const QList<CDVDImage*>& slides) {
        QStringList out;
        for (const CDVDImage* s : slides)
            out << s->Get_strPathName();
        return out;
    };
    EXPECT_EQ(paths(broken[0].missingSlides), QStringList{photos[5]});
    EXPECT_EQ(paths(broken[0].unreadableSlides), (QStringList{photos[11], photos[17]}));
    EXPECT_EQ(paths(broken[1].unreadableSlides), (QStringList{photos[11], photos[17]}));
    EXPECT_EQ(paths(broken[2].unreadableSlides), (QStringList{photos[17], photos[11]}));
    EXPECT_EQ(paths(broken[2].missingSlides), QStringList{photos[5]});
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(broken[k].pAlbum, p.GetAlbum(k));
}

struct BrokenCase {
    const char* name;
    int expectedError;
};

class BrokenFile : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFile, IsRefusedAndLeavesAnEmptyUntitledProject)
{
    const BrokenCase c = GetParam();
    CDVDProject p;
    const Rich r = buildRichProject(p);
    const QString good = QDir(r.dir).filePath("good.wmq");
    ASSERT_TRUE(p.SaveToFile(good));
    const QByteArray bytes = dmtest::readAll(good);
    const QString bad = QDir(r.dir).filePath("bad.wmq");
    QByteArray content;
    const std::string name = c.name;
    if (name == "truncated")
        content = bytes.left(bytes.size() / 2);
    else if (name == "garbage")
        content = QByteArray("\x89PNG\r\n\x1a\n\x00\x01\x02 not a project at all", 30);
    else if (name == "empty")
        content = QByteArray();
    else if (name == "other-xml")
        content = QByteArray("<?xml version=\"1.0\"?><svg/>");
    else if (name == "newer")
        content = QByteArray(bytes).replace("glennary-project version=\"1\"", "glennary-project version=\"99\"");
    else if (name == "no-version")
        content = QByteArray(bytes).replace("glennary-project version=\"1\"", "glennary-project");
    if (name != "missing") {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    // The project holds albums and a path before the failing open.
    int error = -1;
    CStringArray missing{QStringLiteral("stale")};
    ASSERT_TRUE(p.OpenFromFile(good, error, missing));
    ASSERT_EQ(p.GetAlbumCount(), 3);
    EXPECT_FALSE(p.OpenFromFile(bad, error, missing));
    EXPECT_EQ(error, c.expectedError);
    EXPECT_TRUE(missing.isEmpty());
    EXPECT_EQ(p.GetAlbumCount(), 0);
    EXPECT_TRUE(p.Get_strPathName().isEmpty());
    EXPECT_FALSE(p.Get_bDirty());
    EXPECT_FALSE(p.GetLastFileError().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenFile,
                         ::testing::Values(BrokenCase{"truncated", CDVDProject::OpenErrorNotProject},
                                           BrokenCase{"garbage", CDVDProject::OpenErrorNotProject},
                                           BrokenCase{"empty", CDVDProject::OpenErrorNotProject},
                                           BrokenCase{"other-xml", CDVDProject::OpenErrorNotProject},
                                           BrokenCase{"newer", CDVDProject::OpenErrorNewerVersion},
                                           BrokenCase{"no-version", CDVDProject::OpenErrorBadContent},
                                           BrokenCase{"missing", CDVDProject::OpenErrorNotFound}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == '-')
                                     ch = '_';
                             return n;
                         });

// A save that cannot complete must leave the existing file byte-identical and
// leave no temporary file behind.
TEST(ProjectFile, FailedSaveLeavesTheOldFileIntact)
{
    CDVDProject p;
    const Rich r = buildRichProject(p);
    const QString dir = qfutest::freshDir(QStringLiteral("save"));
    const QString path = QDir(dir).filePath("keep.wmq");
    CDVDProject small;
    ASSERT_TRUE(small.SaveToFile(path));
    const QByteArray before = dmtest::readAll(path);

    // 1. A path whose parent is a regular file: no temporary file can be made.
    const QString notAFolder = dmtest::makeFileOfSize(dir, "plainfile", 10);
    EXPECT_FALSE(p.SaveToFile(notAFolder + "/x.wmq"));
    EXPECT_FALSE(p.GetLastFileError().isEmpty());

    // 2. The target is a folder: the rename over it fails.
    QDir(dir).mkdir("adir.wmq");
    EXPECT_FALSE(p.SaveToFile(QDir(dir).filePath("adir.wmq")));
    EXPECT_TRUE(QFileInfo(QDir(dir).filePath("adir.wmq")).isDir());

    // 3. Writing fails part way (the disk is "full"): tests run as root here,
    // where a read-only folder would not stop the write, so the process's
    // file size limit makes the temporary file's write fail for real.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = old;
    tiny.rlim_cur = 200;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    const BOOL saved = p.SaveToFile(path);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    EXPECT_EQ(dmtest::readAll(path), before);

    // 4. A folder without write permission (only meaningful when not root).
    if (geteuid() != 0) {
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        EXPECT_FALSE(p.SaveToFile(path));
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(dmtest::readAll(path), before);
    }

    // No temporary file is left next to the project file.
    const QStringList left = QDir(dir).entryList(QDir::Files);
    EXPECT_EQ(left, (QStringList{"keep.wmq", "plainfile"}));
    // The path of the project is not taken over by a failed save.
    EXPECT_NE(p.Get_strPathName(), path);
}

TEST(ProjectFile, ProgressCallbackRunsFromZeroToOne)
{
    CDVDProject p;
    const Rich r = buildRichProject(p);
    static QList<float> seen;
    seen.clear();
    CDVDProject::g_m_readwrite_callback = [](void*, float f) {
        seen.append(f);
        return 1;
    };
    ASSERT_TRUE(p.SaveToFile(QDir(r.dir).filePath("progress.wmq")));
    CDVDProject::g_m_readwrite_callback = nullptr;
    ASSERT_GE(seen.size(), 2);
    EXPECT_FLOAT_EQ(seen.first(), 0.0f);
    EXPECT_FLOAT_EQ(seen.last(), 1.0f);
    for (int i = 1; i < seen.size(); ++i)
        EXPECT_GE(seen[i], seen[i - 1]);
}

TEST(ProjectFile, SampleProjectOpensWithItsMediaWhereverItLies)
{
    // The sample and its media folder, copied where a newcomer might put it.
    const QString folder = qfutest::freshDir(QStringLiteral("newcomer"));
    QDir().mkpath(folder + "/media");
    ASSERT_TRUE(QFile::copy(QStringLiteral(QFU_EXAMPLES_DIR "/sample.wmq"), folder + "/sample.wmq"));
    for (const QFileInfo& f : QDir(QStringLiteral(QFU_EXAMPLES_DIR "/media")).entryInfoList(QDir::Files))
        ASSERT_TRUE(QFile::copy(f.filePath(), folder + "/media/" + f.fileName()));
    const QString sample = folder + "/sample.wmq";
    CDVDProject p;
    int error = -1;
    CStringArray missing;
    ASSERT_TRUE(p.OpenFromFile(sample, error, missing)) << p.GetLastFileError().toStdString();
    EXPECT_EQ(p.GetAlbumCount(), 3);
    EXPECT_EQ(p.GetTotalImages(), 4);
    EXPECT_EQ(missing, CStringArray()) << "every medium the sample names comes with it";
    auto* album = dynamic_cast<CDVDAlbumImage*>(p.GetAlbum(0));
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->GetDVDImage(0)->Get_strPathName(), folder + "/media/lake1.jpg");
    // Saved again, the paths are absolute; otherwise it is the sample as the
    // program writes it (the sample names no output profile, so the one an
    // earlier test of this process made active is written: left out here).
    const QString again = QDir(qfutest::freshDir(QStringLiteral("sample"))).filePath("sample.wmq");
    ASSERT_TRUE(p.SaveToFile(again));
    QString written = QString::fromUtf8(dmtest::readAll(again));
    written.replace(folder + "/", QString());
    static const QRegularExpression profile(QStringLiteral("profileGroup=\"[^\"]*\" profile=\"[^\"]*\""));
    written.replace(profile, QStringLiteral("profileGroup=\"\" profile=\"\""));
    EXPECT_EQ(written.toStdString(), QString::fromUtf8(dmtest::readAll(sample)).toStdString());
}

TEST(ProjectFile, RelativeMediaPathsAreTakenFromTheProjectsFolder)
{
    const QString folder = qfutest::freshDir(QStringLiteral("relative"));
    CDVDProject p;
    p.NewProject();
    CDVDAlbumImage* album = p.AllocImageAlbum(nullptr);
    album->AddDVDImage(new CDVDImage(album, QStringLiteral("pics/../pics/a.jpg")));
    album->AddDVDImage(new CDVDImage(album, QStringLiteral("/abs/b.jpg")));
    p.AddAlbum(album);
    ASSERT_TRUE(p.SaveToFile(folder + "/r.wmq"));
    CDVDProject q;
    int error = -1;
    CStringArray missing;
    ASSERT_TRUE(q.OpenFromFile(folder + "/r.wmq", error, missing));
    auto* read = dynamic_cast<CDVDAlbumImage*>(q.GetAlbum(0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetDVDImage(0)->Get_strPathName(), folder + "/pics/a.jpg");
    EXPECT_EQ(read->GetDVDImage(1)->Get_strPathName(), "/abs/b.jpg");
}

// What is gone when a project opens is listed and left out: the slide of a
// lost photo, lost music and a lost clip go; colour slides and what is there
// stay; the project counts as changed so that saving drops them from the file.
TEST(ProjectFile, MissingFilesAreListedAndLeftOutOfTheOpenedProject)
{
    const QString dir = qfutest::freshDir(QStringLiteral("missing"));
    const QString kept = dmtest::makeJpeg(dir, "kept.jpg", 32, 24);
    const QString gone = dir + "/gone.jpg";
    CDVDProject p;
    p.NewProject();
    CDVDAlbumImage* album = p.AllocImageAlbum(nullptr);
    album->AddDVDImage(new CDVDImage(album, kept));
    album->AddDVDImage(new CDVDImage(album, gone));
    auto* colour = new CDVDImage(album);
    colour->Set_nImageType(CDVDImage::TypeColor);
    album->AddDVDImage(colour);
    p.AddAlbum(album);
    p.GetDiscMenuBackgroundMusic() = CStringArray{dir + "/gone.mp3"};
    const QString path = dir + "/p.wmq";
    ASSERT_TRUE(p.SaveToFile(path));

    CDVDProject q;
    int error = 0;
    CStringArray missing;
    ASSERT_TRUE(q.OpenFromFile(path, error, missing));
    EXPECT_TRUE(missing.contains(gone));
    EXPECT_TRUE(missing.contains(dir + "/gone.mp3"));
    q.DropMissingFiles(missing); // what the window does after listing them
    auto* read = dynamic_cast<CDVDAlbumImage*>(q.GetAlbum(0));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetDVDImageCount(), 2);
    EXPECT_EQ(read->GetDVDImage(0)->Get_strPathName(), kept);
    EXPECT_EQ(read->GetDVDImage(1)->Get_nImageType(), CDVDImage::TypeColor);
    EXPECT_TRUE(q.GetDiscMenuBackgroundMusic().isEmpty());
    EXPECT_TRUE(q.Get_bDirty());
    // Nothing is left for the Burn button to refuse.
    CDVDAlbumArray invalid;
    CAlbumBreakLinkInfoArray broken;
    EXPECT_FALSE(q.FindInvalidObject(invalid, broken));
}
