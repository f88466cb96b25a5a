#include "album/explorer/ExplorerItem.h"
#include "album/explorer/FolderAddRun.h"

#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

void touch(const QString& path, int bytes = 10)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(path);
    f.write(QByteArray(bytes, 'x'));
}

QStringList names(const QList<ExplorerEntry>& entries)
{
    QStringList out;
    for (const ExplorerEntry& e : entries)
        out << e.name;
    std::sort(out.begin(), out.end());
    return out;
}

// Records what a run hands over; stops or cancels on request.
struct Recorder : IFolderAddHandler {
    QStringList added;
    int cancelAfter = -1; // entries
    int stopAfter = -1;   // images
    int asked = 0;
    bool KeepGoing() override { return cancelAfter < 0 || asked++ < cancelAfter; }
    bool AddImage(const QString& path) override
    {
        added << path;
        return stopAfter < 0 || added.size() < stopAfter;
    }
};

} // namespace

TEST(ExplorerListing, ListsImagesAudioAndFoldersWithoutHiddenEntries)
{
    const QString dir = qfutest::freshDir(QStringLiteral("listing"));
    for (const char* name : {"a.jpg", "b.PNG", "c.jp", "song.mp3", "notes.txt", "clip.avi", "song", ".hidden.jpg"})
        touch(dir + QLatin1Char('/') + QLatin1String(name));
    QDir(dir).mkdir(QStringLiteral("sub"));
    QDir(dir).mkdir(QStringLiteral(".dotdir"));
    const QList<ExplorerEntry> entries = ListExplorerFolder(dir);
    EXPECT_EQ(names(entries), (QStringList{"..", "a.jpg", "b.PNG", "song.mp3", "sub"}));
    for (const ExplorerEntry& e : entries) {
        if (e.name == QLatin1String("..")) {
            EXPECT_TRUE(e.parentLink);
            EXPECT_EQ(e.path, QFileInfo(dir).path() + QLatin1Char('/'));
        } else if (e.name == QLatin1String("a.jpg")) {
            EXPECT_EQ(e.kind, ExplorerImage);
            EXPECT_EQ(e.size, 10);
        } else if (e.name == QLatin1String("song.mp3")) {
            EXPECT_EQ(e.kind, ExplorerAudio);
        } else if (e.name == QLatin1String("sub")) {
            EXPECT_EQ(e.kind, ExplorerFolder);
            EXPECT_EQ(e.path, dir + QStringLiteral("/sub"));
        }
    }
    // The root has no parent link.
    for (const ExplorerEntry& e : ListExplorerFolder(QStringLiteral("/")))
        EXPECT_FALSE(e.parentLink) << qPrintable(e.name);
    EXPECT_EQ(StripTrailingSlash(QStringLiteral("/a/b//")), QStringLiteral("/a/b"));
    EXPECT_EQ(StripTrailingSlash(QStringLiteral("/")), QStringLiteral("/"));
    EXPECT_EQ(LastPathComponent(QStringLiteral("/a/Holiday/")), QStringLiteral("Holiday"));
}

// The list comes in name order whatever order the folder is read in:
// case aside, folders among the files, the parent link first.
TEST(ExplorerListing, EntriesComeInNameOrder)
{
    const QString dir = qfutest::freshDir(QStringLiteral("listing-order"));
    for (const char* name : {"photo2.jpg", "z.jpg", "photo10.jpg", "B.jpg", "a.jpg", "photo1.jpg"})
        touch(dir + QLatin1Char('/') + QLatin1String(name));
    QDir(dir).mkdir(QStringLiteral("Holiday"));
    QStringList order;
    for (const ExplorerEntry& e : ListExplorerFolder(dir))
        order << e.name;
    EXPECT_EQ(order, (QStringList{"..", "a.jpg", "B.jpg", "Holiday", "photo1.jpg", "photo10.jpg", "photo2.jpg", "z.jpg"}));
}

TEST(FolderAddRun, AddsOnlyImagesAndRecursesOnlyWhenAsked)
{
    const QString dir = qfutest::freshDir(QStringLiteral("run"));
    for (int i = 1; i <= 30; ++i)
        touch(QStringLiteral("%1/p%2.jpg").arg(dir).arg(i));
    touch(dir + QStringLiteral("/readme.txt"));
    // A folder named like a picture, with a picture inside.
    ASSERT_TRUE(QDir(dir).mkdir(QStringLiteral("x.jpg")));
    touch(dir + QStringLiteral("/x.jpg/inner.png"));

    Recorder flat;
    CFolderAddRun run(flat);
    EXPECT_EQ(run.AddFolder(dir, false), CFolderAddRun::Finished);
    ASSERT_EQ(flat.added.size(), 30);
    // Numbers in names order as numbers.
    EXPECT_TRUE(flat.added.first().endsWith(QLatin1String("/p1.jpg")));
    EXPECT_TRUE(flat.added.at(1).endsWith(QLatin1String("/p2.jpg")));
    EXPECT_TRUE(flat.added.last().endsWith(QLatin1String("/p30.jpg")));
    EXPECT_FALSE(flat.added.contains(dir + QStringLiteral("/x.jpg")));

    Recorder deep;
    CFolderAddRun run2(deep);
    EXPECT_EQ(run2.AddFolder(dir, true), CFolderAddRun::Finished);
    EXPECT_EQ(deep.added.size(), 31);
    EXPECT_EQ(deep.added.last(), dir + QStringLiteral("/x.jpg/inner.png"));
    EXPECT_FALSE(deep.added.contains(dir + QStringLiteral("/x.jpg")));
}

TEST(FolderAddRun, CancelAndStopEndTheRunKeepingWhatWasAdded)
{
    const QString dir = qfutest::freshDir(QStringLiteral("cancel"));
    for (int i = 1; i <= 10; ++i)
        touch(QStringLiteral("%1/p%2.jpg").arg(dir).arg(i));
    Recorder cancelled;
    cancelled.cancelAfter = 4;
    CFolderAddRun run(cancelled);
    EXPECT_EQ(run.AddFolder(dir, true), CFolderAddRun::Cancelled);
    EXPECT_EQ(cancelled.added.size(), 4);

    Recorder stopped;
    stopped.stopAfter = 3;
    CFolderAddRun run2(stopped);
    EXPECT_EQ(run2.AddFolder(dir, true), CFolderAddRun::Stopped);
    EXPECT_EQ(stopped.added.size(), 3);

    // A folder that does not exist yields nothing.
    Recorder none;
    CFolderAddRun run3(none);
    EXPECT_EQ(run3.AddFolder(dir + QStringLiteral("/missing"), true), CFolderAddRun::Finished);
    EXPECT_TRUE(none.added.isEmpty());
}

TEST(FolderAddRun, LinksThatLoopAreWalkedOnce)
{
    const QString dir = qfutest::freshDir(QStringLiteral("loops"));
    touch(dir + QStringLiteral("/top.jpg"));
    QDir(dir).mkpath(QStringLiteral("a"));
    QDir(dir).mkpath(QStringLiteral("b"));
    touch(dir + QStringLiteral("/a/one.jpg"));
    touch(dir + QStringLiteral("/b/two.jpg"));
    // A link to itself, and two folders that link to each other.
    ASSERT_TRUE(QFile::link(dir, dir + QStringLiteral("/self")));
    ASSERT_TRUE(QFile::link(dir + QStringLiteral("/b"), dir + QStringLiteral("/a/to-b")));
    ASSERT_TRUE(QFile::link(dir + QStringLiteral("/a"), dir + QStringLiteral("/b/to-a")));
    Recorder r;
    CFolderAddRun run(r);
    EXPECT_EQ(run.AddFolder(dir, true), CFolderAddRun::Finished);
    QStringList files;
    for (const QString& p : r.added)
        files << QFileInfo(p).fileName();
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (QStringList{"one.jpg", "top.jpg", "two.jpg"}));
}
