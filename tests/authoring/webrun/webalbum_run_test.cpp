// The web album run without a window: one folder per photo album, named
// after the album and numbered when it exists; video and empty albums
// skipped; the messages it posts; a template problem asked through the
// handler; a failing album; cancel in the middle of an album leaving nothing
// behind; the guard.

#include "authoring/encode/RunFixtures.h"
#include "authoring/webalbum/WebAlbumFixtures.h"

#include "authoring/jobs/RunMessages.h"
#include "authoring/webalbum/WebAlbumTemplates.h"
#include "authoring/webrun/WebAlbumRun.h"
#include "datamodel/DVDAlbumMovie.h"
#include "platform/messages/MessageIds.h"
#include "support/PhotoGate.h"

#include <QApplication>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

using namespace webtest;
using namespace runtest;

namespace {

struct RunSetup {
    CWebAlbumTemplates templates;
    QString out;
    QString tpl;

    explicit RunSetup(const QByteArray& ini = "[default]\nSize=2x2\nThumb=80x60\nSlide=200x150\n")
    {
        const QString root = qfutest::freshDir(QStringLiteral("templates"));
        tpl = makeProbeTemplate(root, QStringLiteral("Probe"), ini);
        templates.SetTemplateRoot(root);
        templates.LoadTemplates();
        templates.SelectStyle(0);
        out = qfutest::freshDir(QStringLiteral("web"));
        templates.SetOutputFolder(out);
    }
    QStringList folders() const
    {
        return QDir(out + "/WebAlbum").entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
};

bool runToEnd(CWebAlbumRun& run, Recorder& rec)
{
    if (!run.Start(CPostTarget(&rec)))
        return false;
    return pumpUntil([&] { return rec.has(WM_WEBALBUM_RUN_DONE); });
}

} // namespace

TEST(WebAlbumRun, OneFolderPerPhotoAlbumNamedAfterItAndNumberedTheSecondTime)
{
    RunSetup setup;
    const QString photos = qfutest::freshDir(QStringLiteral("photos"));
    CDVDProject project;
    addAlbum(project, QStringLiteral("a:b"), {makePhoto(photos, "1.jpg"), makePhoto(photos, "2.jpg")});
    project.AddAlbum(project.AllocMovieAlbum(nullptr));                // a video album: skipped
    addAlbum(project, QStringLiteral("empty"), {});                    // no photos: skipped
    addAlbum(project, QStringLiteral("Trip"), {makePhoto(photos, "3.jpg")});
    ScriptedHandler handler;

    for (int round = 0; round < 2; ++round) {
        Recorder rec;
        CWebAlbumRun run(project, handler, setup.templates);
        ASSERT_TRUE(runToEnd(run, rec));
        run.Wait();
        EXPECT_EQ(run.GetOutcome(), CWebAlbumRun::Outcome::Finished);
        EXPECT_EQ(rec.first(WM_WEBALBUM_RUN_DONE)->wParam, 1u);
        QList<WPARAM> started;
        for (const Posted& p : rec.posted)
            if (p.message == WM_ENCODE_ALBUM_STARTED)
                started << p.wParam;
        EXPECT_EQ(started, QList<WPARAM>({0, 3}));
        EXPECT_TRUE(rec.has(WM_WEBALBUM_PROGRESS));
        EXPECT_EQ(rec.count(WM_WEBALBUM_ALBUM_DONE), 2);
        const QString suffix = round == 0 ? QString() : QStringLiteral("-0001");
        const QString first = setup.out + "/WebAlbum/a_b" + suffix;
        EXPECT_EQ(run.GetFirstIndexPath(), first + "/index.html");
        EXPECT_EQ(run.GetAlbumFolders(), QStringList({first, setup.out + "/WebAlbum/Trip" + suffix}));
        // The folder is a_b, the title stays a:b.
        EXPECT_TRUE(QString::fromUtf8(readFile(first + "/index.html")).contains("<title>a:b</title>"));
        EXPECT_TRUE(QFileInfo::exists(first + "/slides/2.html"));
    }
    EXPECT_EQ(setup.folders(), QStringList({"Trip", "Trip-0001", "a_b", "a_b-0001"})); // nothing hidden left
    EXPECT_TRUE(handler.asked.isEmpty());
    EXPECT_TRUE(QApplication::allWidgets().isEmpty());
    EXPECT_FALSE(WebAlbumEncodeGuard().IsLocked());
}

TEST(WebAlbumRun, ATemplateProblemIsAskedAndTheRunGoesOn)
{
    RunSetup setup;
    QFile::remove(setup.tpl + "/slide.htt");
    const QString photos = qfutest::freshDir(QStringLiteral("photos"));
    CDVDProject project;
    addAlbum(project, QStringLiteral("one"), {makePhoto(photos, "1.jpg")});
    addAlbum(project, QStringLiteral("two"), {makePhoto(photos, "2.jpg")});
    ScriptedHandler handler;
    Recorder rec;
    CWebAlbumRun run(project, handler, setup.templates);
    ASSERT_TRUE(runToEnd(run, rec));
    run.Wait();
    EXPECT_EQ(run.GetOutcome(), CWebAlbumRun::Outcome::Finished);
    ASSERT_EQ(handler.asked.size(), 2);
    EXPECT_EQ(handler.asked[0].first.literal, QStringLiteral("Cannot find slide.htt."));
    EXPECT_EQ(setup.folders(), QStringList({"one", "two"}));
}

TEST(WebAlbumRun, AFailingAlbumEndsTheRunWithItsReasonAndLeavesNoFolder)
{
    RunSetup setup;
    const QString photos = qfutest::freshDir(QStringLiteral("photos"));
    CDVDProject project;
    addAlbum(project, QStringLiteral("good"), {makePhoto(photos, "1.jpg")});
    addAlbum(project, QStringLiteral("gone"), {photos + "/missing.jpg"});
    addAlbum(project, QStringLiteral("later"), {makePhoto(photos, "3.jpg")});
    ScriptedHandler handler;
    Recorder rec;
    CWebAlbumRun run(project, handler, setup.templates);
    ASSERT_TRUE(runToEnd(run, rec));
    run.Wait();
    EXPECT_EQ(run.GetOutcome(), CWebAlbumRun::Outcome::Failed);
    EXPECT_EQ(rec.first(WM_WEBALBUM_RUN_DONE)->wParam, 0u);
    const Posted* failed = rec.first(WM_DVD_RUN_FAILED);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->payload.value<RunFailure>().message.literal,
              QStringLiteral("None of the photos of this album could be read."));
    EXPECT_EQ(setup.folders(), QStringList({"good"}));
    EXPECT_EQ(run.GetSkippedPhotos(), QStringList({photos + "/missing.jpg"}));
}

TEST(WebAlbumRun, CancelInTheMiddleOfAnAlbumLeavesNoPagesAndNoFolder)
{
    RunSetup setup;
    const QString photos = qfutest::freshDir(QStringLiteral("photos"));
    // A photo whose reading waits until the test lets it go, so the run is
    // surely in the middle of the album when it is cancelled.
    const QString slow = makePhoto(photos, "slow.jpg");
    qfutest::PhotoGate gate(slow);
    QStringList album = {makePhoto(photos, "1.jpg"), slow};
    for (int i = 3; i <= 6; ++i)
        album << makePhoto(photos, QStringLiteral("%1.jpg").arg(i));
    CDVDProject project;
    addAlbum(project, QStringLiteral("first"), album);
    addAlbum(project, QStringLiteral("second"), {makePhoto(photos, "7.jpg")});
    ScriptedHandler handler;
    Recorder rec;
    CWebAlbumRun run(project, handler, setup.templates);
    ASSERT_TRUE(run.Start(CPostTarget(&rec)));
    // Every photo but the slow one is converted: 5 of 6 (83 %).
    ASSERT_TRUE(pumpUntil([&] {
        for (const Posted& p : rec.posted)
            if (p.message == WM_WEBALBUM_PROGRESS && p.wParam >= 83)
                return true;
        return false;
    }));
    // A second run cannot start meanwhile.
    Recorder other;
    CWebAlbumRun second(project, handler, setup.templates);
    EXPECT_FALSE(second.Start(CPostTarget(&other)));

    ASSERT_TRUE(pumpUntil([&] { return gate.reached(); }));
    run.Cancel();
    gate.release();
    ASSERT_TRUE(pumpUntil([&] { return rec.has(WM_WEBALBUM_RUN_DONE); }));
    run.Wait();
    EXPECT_EQ(run.GetOutcome(), CWebAlbumRun::Outcome::Cancelled);
    EXPECT_EQ(rec.first(WM_WEBALBUM_RUN_DONE)->wParam, 0u);
    EXPECT_FALSE(rec.has(WM_WEBALBUM_ALBUM_DONE));
    EXPECT_TRUE(setup.folders().isEmpty()) << setup.folders().join(' ').toStdString();
    EXPECT_TRUE(run.GetFirstIndexPath().isEmpty());
    EXPECT_FALSE(WebAlbumEncodeGuard().IsLocked());
}
