// The backup of a project's source photos and music on a DVD: which files,
// under which names and folders, for the integrated engine's tree and
// NeroAPI's container alike.

#include "burning/engines/SourceBackup.h"

#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDAlbumMovie.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDProject.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

QString touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("x");
    return path;
}

} // namespace

TEST(SourceBackup, PhotosMusicAndClipsByAlbumWithTheirNumbers)
{
    const QString d = qfutest::freshDir("backup");
    CDVDProject project;
    project.NewProject();
    project.GetDiscMenuBackgroundMusic() = {d + "/gone.mp3", touch(d + "/menu.mp3")};

    CDVDAlbumImage* photos = project.AllocImageAlbum(nullptr);
    photos->AddDVDImage(new CDVDImage(photos, touch(d + "/beach.jpg")));
    photos->AddDVDImage(new CDVDImage(photos, d + "/missing.jpg"));
    photos->AddDVDImage(new CDVDImage(photos, touch(d + "/dune.png")));
    for (const QString& m : {QString(), d + "/gone.mp3", touch(d + "/song.ogg")}) {
        _AUDIO_SOURCE s;
        s.strPathName = m;
        photos->AddBackgroundMusic(s);
    }
    project.AddAlbum(photos);

    CDVDAlbumMovie* movie = project.AllocMovieAlbum(nullptr);
    for (const QString& clip : {touch(d + "/a/clip.mp4"), touch(d + "/clip.mp4")}) {
        auto* item = new _DV_LIST_ITEM_DATA;
        item->strPathName = clip;
        movie->AddVideoItemData(item);
    }
    project.AddAlbum(movie);

    const SourceBackup b = CollectSourceBackup(project);
    EXPECT_EQ(b.folders, (QStringList{"PHOTO FILES", "MUSIC FILES", "MUSIC FILES/album_01", "PHOTO FILES/album_01",
                                      "MUSIC FILES/album_02", "PHOTO FILES/album_02"}));
    QStringList files;
    for (const SourceBackupFile& f : b.files)
        files << f.folder + "/" + f.name;
    EXPECT_EQ(files, (QStringList{"MUSIC FILES/02_menu.mp3", "MUSIC FILES/album_01/02_song.ogg",
                                  "PHOTO FILES/album_01/0001_beach.jpg", "PHOTO FILES/album_01/0003_dune.png",
                                  // Two clips of the same name stay apart.
                                  "PHOTO FILES/album_02/0001_clip.mp4", "PHOTO FILES/album_02/0002_clip.mp4"}));
    EXPECT_EQ(b.files[2].source, d + "/beach.jpg");
}
