// The menu stage of the DVD run without its window, with the real tools:
// a two-page menu on the disc as libdvdread and ffprobe read it, the menu
// reused when nothing changed, the disc without a menu when the project asks
// for none, and a failing menu encode reported as a failed run.

#include "DvdMenuReader.h"
#ifdef QFU_HAVE_DVDNAV
#include "DvdNavPlayer.h"
#endif
#include "MenuFixtures.h"

#include "../encode/RunFixtures.h"

#include "authoring/encode/DvdEncodeRun.h"
#include "authoring/jobs/RunMessages.h"
#include "authoring/jobs/RunProgressModel.h"
#include "authoring/jobs/RunText.h"
#include "authoring/menu/engine/DVDMenu.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"

#include <QFileInfo>
#include <QMap>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

struct MenuRun {
    CDvdEncodeRun::Outcome outcome = CDvdEncodeRun::Outcome::NotRun;
    QString log;
    QString folder;
    QString failure;
};

// A project of `albums` photo albums of one photo (1 s transition, 1 s
// photo), DVD image only, with or without a menu of the 19basic template.
std::unique_ptr<menutest::MenuProject> menuProject(int albums, bool menu)
{
    auto p = std::make_unique<menutest::MenuProject>(albums, "menurun");
    if (CDVDProject::g_m_strMKISODumpPipeName.isEmpty())
        CDVDProject::SetDefaultPipeNames();
    _PROJECT_OPTIONS_DATA* o = p->project->GetOptionsData();
    o->bUseDVDMenu = menu ? 1 : 0;
    o->nPlaybackMode = 0;
    o->bPlaySlideshowAfterPlayingMenu = 0;
    o->bFixedMenuDuration = 1;
    o->nMenuDuration = 4;
    o->bOutputBurnDVD = 0;
    o->bCreateImageFile = 1;
    SetOptionsText(o->szImageFile, p->dir + "/out.iso");
    for (int i = 0; i < albums; ++i) {
        auto* a = static_cast<CDVDAlbumImage*>(p->project->GetAlbum(i));
        a->Set_nOneDuration(-1, 1);
        a->Set_nTwoDuration(-1, 1);
    }
    p->project->SetMenuTemplateName("19basic.xml");
    p->project->Put_strTempFilePathBase(p->dir + "/work");
    return p;
}

MenuRun runIt(CDVDProject& project, runtest::Recorder& recorder)
{
    const QString logPath = qfutest::tempHome() + "/menurun.log";
    LogOpen(logPath);
    const qint64 from = QFileInfo(logPath).size();
    runtest::ScriptedHandler handler;
    CDvdEncodeRun run(project, handler);
    EXPECT_TRUE(run.Start(CPostTarget(&recorder)));
    EXPECT_TRUE(runtest::pumpUntil([&] { return !run.IsRunning(); }, 300000));
    run.Wait();
    QCoreApplication::processEvents();
    QFile f(logPath);
    f.open(QIODevice::ReadOnly);
    f.seek(from);
    return {run.GetOutcome(), QString::fromUtf8(f.readAll()), run.GetDvdFolder(), run.GetFailure().detail};
}

QStringList streamCodecs(const QString& file)
{
    QString out;
    qfutest::runTool("ffprobe", {"-v", "error", "-show_entries", "stream=codec_name", "-of", "json", file}, &out);
    QStringList codecs;
    for (const QJsonValue& s : QJsonDocument::fromJson(out.toUtf8()).object().value("streams").toArray())
        codecs << s.toObject().value("codec_name").toString();
    return codecs;
}

} // namespace

TEST(MenuRun, TwoPageMenuIsOnTheDiscWithItsButtonsAndTheWayBack)
{
    auto p = menuProject(7, true);
    theDVDMenu.SetProject(p->project.get());
    ASSERT_TRUE(theDVDMenu.SetTemplateXMLFile(menutest::templateFile("19basic.xml")));
    runtest::Recorder rec;
    const MenuRun r = runIt(*p->project, rec);
    ASSERT_EQ(r.outcome, CDvdEncodeRun::Outcome::Finished) << r.failure.toStdString() << r.log.toStdString();
    EXPECT_TRUE(r.log.contains("Use DVD Menu to organize DVD disc"));
    EXPECT_TRUE(r.log.contains("Encode disc menu finished successfully"));
    EXPECT_FALSE(p->project->Get_bMenuEncodeDirty());

    // The phases: the music begins, page 1, page 2, done. The music is made
    // beside the pages; its end is told only while no page has begun.
    QList<WPARAM> phases;
    for (const runtest::Posted& m : rec.posted)
        if (m.message == WM_MENU_ENCODE_PHASE)
            phases << m.wParam;
    ASSERT_GE(phases.size(), 4);
    EXPECT_EQ(phases.first(), 0u);
    EXPECT_TRUE(phases.contains(3) && phases.contains(4));
    const qsizetype musicDone = phases.indexOf(1);
    EXPECT_TRUE(musicDone < 0 || musicDone < phases.indexOf(3));
    EXPECT_EQ(phases.last(), 2u);

    const dvdmenu::Disc disc = dvdmenu::ReadDisc(p->dir + "/out.iso");
    ASSERT_TRUE(disc.ok) << disc.error.toStdString();
    // The disc starts on menu page 1.
    ASSERT_FALSE(disc.firstPlay.isEmpty());
    EXPECT_EQ(disc.firstPlay.last().jumpMenu(), 1);
    // A menu per page, the first the title menu; its buttons as authored.
    ASSERT_EQ(disc.menus.size(), 2);
    EXPECT_EQ(disc.menus[0].entryId, 0x82);
    ASSERT_EQ(disc.menus[0].buttons.size(), 7);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(disc.menus[0].buttons[k].command.jumpTitle(), k + 1) << "button " << k + 1;
    EXPECT_EQ(disc.menus[0].buttons[6].command.jumpMenu(), 2);
    ASSERT_EQ(disc.menus[1].buttons.size(), 2);
    EXPECT_EQ(disc.menus[1].buttons[0].command.jumpTitle(), 7);
    EXPECT_EQ(disc.menus[1].buttons[1].command.jumpMenu(), 1);
    for (const dvdmenu::MenuPgc& m : disc.menus)
        for (const dvdmenu::Button& b : m.buttons) {
            EXPECT_TRUE(QRect(0, 0, 720, 576).contains(b.rect));
            EXPECT_GT(b.rect.width(), 20);
        }
    // After each album: back to the page that holds its button, with it
    // highlighted (g1 = button x 1024).
    ASSERT_EQ(disc.titlePost.size(), 7);
    for (int t = 0; t < 7; ++t) {
        int value = 0, reg = -1, menu = -1;
        for (const dvdmenu::Command& c : disc.titlePost[t]) {
            if (c.setRegister(&value) >= 0)
                reg = value;
            if (c.callMenu() > 0)
                menu = c.callMenu();
        }
        EXPECT_EQ(menu, t < 6 ? 1 : 2) << "title " << t + 1;
        EXPECT_EQ(reg, (t % 6 + 1) * 1024) << "title " << t + 1;
    }
    // The Menu key during an album: the title set's root menu jumps to the
    // disc menu.
    const auto root = std::find_if(disc.titleSetMenus.begin(), disc.titleSetMenus.end(),
                                   [](const dvdmenu::MenuPgc& m) { return (m.entryId & 0x8f) == 0x83; });
    ASSERT_NE(root, disc.titleSetMenus.end()) << "no root menu in the title set";
    ASSERT_FALSE(root->pre.isEmpty());
    EXPECT_EQ(root->pre.last().jumpMenu(), 1);
    // The menu's stream: picture, sound and the buttons' subpicture.
    const QStringList codecs = streamCodecs(r.folder + "/VIDEO_TS/VIDEO_TS.VOB");
    EXPECT_TRUE(codecs.contains("mpeg2video")) << codecs.join(',').toStdString();
    EXPECT_TRUE(codecs.contains("ac3"));
    EXPECT_TRUE(codecs.contains("dvd_subtitle"));

    // Again, nothing changed: the menu is reused.
    runtest::Recorder again;
    const MenuRun second = runIt(*p->project, again);
    ASSERT_EQ(second.outcome, CDvdEncodeRun::Outcome::Finished);
    EXPECT_TRUE(second.log.contains("smart encoding for disc menu")) << second.log.toStdString();
    EXPECT_FALSE(second.log.contains("Encode disc menu..."));
    EXPECT_EQ(dvdmenu::ReadDisc(p->dir + "/out.iso").menus.size(), 2);

    // The template's title read in another language (the user switched):
    // the pages are made again with it.
    struct Reset {
        ~Reset() { discmenu::SetMenuTemplateTranslator(nullptr); }
    } reset;
    discmenu::SetMenuTemplateTranslator([](const QString& text) { return QStringLiteral("Meine ") + text; });
    ASSERT_TRUE(theDVDMenu.SetTemplateXMLFile(menutest::templateFile("19basic.xml")));
    runtest::Recorder third;
    const MenuRun translated = runIt(*p->project, third);
    ASSERT_EQ(translated.outcome, CDvdEncodeRun::Outcome::Finished);
    EXPECT_TRUE(translated.log.contains("Encode disc menu finished successfully")) << translated.log.toStdString();
    EXPECT_FALSE(translated.log.contains("smart encoding for disc menu"));
    theDVDMenu.SetProject(nullptr);
}

// The same way back as a player takes it (libdvdnav): during any album the
// remote's Menu key leads to the disc menu.
TEST(MenuRun, ThePlayersMenuKeyDuringAnAlbumLeadsToTheDiscMenu)
{
#ifndef QFU_HAVE_DVDNAV
    GTEST_SKIP() << "libdvdnav is not installed";
#else
    auto p = menuProject(2, true);
    theDVDMenu.SetProject(p->project.get());
    ASSERT_TRUE(theDVDMenu.SetTemplateXMLFile(menutest::templateFile("19basic.xml")));
    runtest::Recorder rec;
    const MenuRun r = runIt(*p->project, rec);
    theDVDMenu.SetProject(nullptr);
    ASSERT_EQ(r.outcome, CDvdEncodeRun::Outcome::Finished) << r.failure.toStdString();
    for (int title = 1; title <= 2; ++title) {
        const dvdnavtest::Landing l = dvdnavtest::PressMenuDuringTitle(r.folder, title);
        ASSERT_TRUE(l.error.isEmpty()) << "title " << title << ": " << l.error.toStdString();
        EXPECT_TRUE(l.playedTitle) << "title " << title;
        EXPECT_TRUE(l.inDiscMenu) << "title " << title;
        EXPECT_EQ(l.title, 0) << "title " << title;
        EXPECT_EQ(l.menu, int(DVD_MENU_Title)) << "title " << title; // the disc menu's first page
    }
#endif
}

TEST(MenuRun, WithoutTheMenuTheDiscStartsItsFirstAlbumAndHasNoMenus)
{
    auto p = menuProject(2, false);
    runtest::Recorder rec;
    const MenuRun r = runIt(*p->project, rec);
    ASSERT_EQ(r.outcome, CDvdEncodeRun::Outcome::Finished) << r.failure.toStdString();
    EXPECT_TRUE(r.log.contains("Do not Use DVD Menu to organize DVD disc"));
    EXPECT_FALSE(rec.has(WM_MENU_ENCODE_PHASE));
    const dvdmenu::Disc disc = dvdmenu::ReadDisc(p->dir + "/out.iso");
    ASSERT_TRUE(disc.ok);
    EXPECT_TRUE(disc.menus.isEmpty());
    ASSERT_FALSE(disc.firstPlay.isEmpty());
    EXPECT_EQ(disc.firstPlay.last().jumpTitle(), 1);
    ASSERT_EQ(disc.titlePost.size(), 2);
    EXPECT_EQ(disc.titlePost[0].last().jumpTitle(), 2);
}

// What the run's window shows on its overall bar, message by message: the
// run's own messages, in their order, through the progress model.
namespace {

struct BarWalk {
    QMap<UINT, int> atFirst; // hundredths shown when a message first came
    int shown = 0;           // hundredths at the end
    int fellBack = 0;        // messages after which the bar went back
};

BarWalk walkTheOverallBar(const CDVDProject& project, const runtest::Recorder& rec)
{
    BarWalk w;
    CRunProgressModel model;
    model.Start(CDvdEncodeRun::TotalFrames(project), 0);
    for (const runtest::Posted& m : rec.posted) {
        w.atFirst.insert(m.message, w.atFirst.value(m.message, w.shown));
        const RunDisplayUpdate u = model.OnMessage(m.message, m.wParam, m.lParam, m.payload, 0);
        if (!u.overallText)
            continue;
        const QString text = u.overallText->literal.trimmed();
        const int value = int(std::lround(text.chopped(1).toDouble() * 100));
        if (value < w.shown) {
            ++w.fellBack;
            ADD_FAILURE() << text.toStdString() << " after " << w.shown;
        }
        EXPECT_EQ(u.overallPos.value_or(-1), value / 100);
        w.shown = value;
    }
    return w;
}

} // namespace

// The bar moves on and never back: the encode (the albums and the menu made
// beside them) fills it to 95 % before the folder's compile starts, the
// image the rest. It stood still from the menu on, below its frames' share
// (the menu's frames counted in the run's total but were never told), until
// the image.
TEST(MenuRun, TheOverallBarGoesForwardThroughEveryStageToTheEnd)
{
    for (const bool menu : {true, false}) {
        auto p = menuProject(2, menu);
        theDVDMenu.SetProject(p->project.get());
        ASSERT_TRUE(theDVDMenu.SetTemplateXMLFile(menutest::templateFile("19basic.xml")));
        runtest::Recorder rec;
        const MenuRun r = runIt(*p->project, rec);
        ASSERT_EQ(r.outcome, CDvdEncodeRun::Outcome::Finished) << r.failure.toStdString();
        EXPECT_EQ(rec.has(WM_MENU_ENCODE_PHASE), menu);
        const BarWalk w = walkTheOverallBar(*p->project, rec);
        ASSERT_TRUE(w.atFirst.contains(WM_COMPILE_STARTED));
        ASSERT_TRUE(w.atFirst.contains(WM_MKISO_SIZE));
        EXPECT_EQ(w.atFirst[WM_COMPILE_STARTED], 9500) << "menu " << menu;
        EXPECT_EQ(w.atFirst[WM_MKISO_SIZE], 9500) << "menu " << menu;
        EXPECT_EQ(w.shown, 10000) << "menu " << menu;
        theDVDMenu.SetProject(nullptr);
    }
}

// A menu made before the album ends counts on the bar when it is done, not
// in one step when the album ends, and counts once. The album's encoder
// here ends only once the folder's compile has begun beside it, which the
// run starts when the menu is made.
TEST(MenuRun, AMenuDoneBeforeTheAlbumsCountsOnTheBarWhenItIsDone)
{
    auto p = menuProject(1, true);
    theDVDMenu.SetProject(p->project.get());
    ASSERT_TRUE(theDVDMenu.SetTemplateXMLFile(menutest::templateFile("19basic.xml")));
    runtest::FakeTools tools;
    const QString log = qfutest::tempHome() + "/menurun.log";
    // (The log holds earlier runs: the line counts when it is written anew.)
    tools.add("ffmpeg", QStringLiteral("said() { grep -c 'DVD folder compiled beside' '%1'; }\n"
                                       "before=$(said); '%2' \"$@\"; rc=$?\n"
                                       "case \"$*\" in *mpeg2enc_pp*)\n"
                                       "  i=0; while [ \"$(said)\" -le \"$before\" ] && [ $i -lt 600 ]; do\n"
                                       "    sleep 0.05; i=$((i+1)); done;;\nesac\nexit $rc")
                            .arg(log, tools.real("ffmpeg")));
    runtest::Recorder rec;
    const MenuRun r = runIt(*p->project, rec);
    theDVDMenu.SetProject(nullptr);
    ASSERT_EQ(r.outcome, CDvdEncodeRun::Outcome::Finished) << r.failure.toStdString() << r.log.toStdString();
    ASSERT_TRUE(r.log.contains("DVD folder compiled beside album no. 1")) << r.log.toStdString();

    const unsigned albumFrames = 50; // 2 s at 25 frames a second
    const unsigned menuFrames = CDvdEncodeRun::TotalFrames(*p->project) - albumFrames;
    const runtest::Posted* beside = rec.first(WM_ENCODE_FRAMES_BESIDE);
    ASSERT_NE(beside, nullptr);
    EXPECT_EQ(beside->wParam, WPARAM(menuFrames));
    // It came while the album's stage went on: before the stage's end,
    // which then holds the album's frames and the menu's.
    qsizetype besideAt = -1, stageEndAt = -1;
    for (qsizetype i = 0; i < rec.posted.size(); ++i) {
        const runtest::Posted& m = rec.posted[i];
        if (m.message == WM_ENCODE_FRAMES_BESIDE)
            besideAt = i;
        if (m.message == WM_ENCODE_STAGE_FRAMES && m.wParam == 0 && stageEndAt < 0) {
            stageEndAt = i;
            EXPECT_EQ(m.lParam, LPARAM(albumFrames + menuFrames));
        }
        // No stage of the menu's own after the albums.
        EXPECT_FALSE(m.message == WM_ENCODE_STAGE_FRAMES && m.wParam == menuFrames);
    }
    EXPECT_EQ(rec.count(WM_ENCODE_FRAMES_BESIDE), 1);
    EXPECT_LT(besideAt, stageEndAt);
    const BarWalk w = walkTheOverallBar(*p->project, rec);
    EXPECT_EQ(w.fellBack, 0);
    EXPECT_GE(w.atFirst.value(WM_COMPILE_DONE), 9500);
    EXPECT_EQ(w.shown, 10000);
}

// spumux ends with exit code 0 after an error it prints; the run must see
// it and fail, not author a disc whose menu has no working buttons.
TEST(MenuRun, AMenuThatCannotBeEncodedFailsTheRunWithItsReason)
{
    auto p = menuProject(2, true);
    runtest::FakeTools tools;
    tools.add("spumux", "cat >/dev/null; echo 'ERR: Cannot pick button masks' >&2; exit 0");
    runtest::Recorder rec;
    const MenuRun r = runIt(*p->project, rec);
    EXPECT_EQ(r.outcome, CDvdEncodeRun::Outcome::Failed);
    const runtest::Posted* failed = rec.first(WM_DVD_RUN_FAILED);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->lParam, 57497);
    const RunFailure failure = failed->payload.value<RunFailure>();
    EXPECT_EQ(failure.message.stringId, 57497u);
    EXPECT_TRUE(failure.detail.contains("Cannot pick button masks")) << failure.detail.toStdString();
    EXPECT_TRUE(r.log.contains("Encode disc menu failed"));
    EXPECT_FALSE(r.log.contains("dvd compiling started"));
    EXPECT_FALSE(QFileInfo::exists(p->dir + "/out.iso"));
    EXPECT_TRUE(p->project->Get_bMenuEncodeDirty());
}

// The music is made beside the pages' pictures: music that cannot be
// encoded still fails the run with the music's own reason, not the stop it
// causes in the pages.
TEST(MenuRun, MenuMusicThatCannotBeEncodedFailsTheRunWithItsReason)
{
    auto p = menuProject(2, true);
    runtest::FakeTools tools;
    tools.add("ffmpeg", QStringLiteral("case \"$*\" in *menu_music.ac3*) echo 'menu.mp3: Invalid data found' >&2; "
                                       "exit 1;; esac\nexec '%1' \"$@\"")
                            .arg(tools.real("ffmpeg")));
    runtest::Recorder rec;
    const MenuRun r = runIt(*p->project, rec);
    EXPECT_EQ(r.outcome, CDvdEncodeRun::Outcome::Failed);
    const runtest::Posted* failed = rec.first(WM_DVD_RUN_FAILED);
    ASSERT_NE(failed, nullptr);
    const RunFailure failure = failed->payload.value<RunFailure>();
    EXPECT_EQ(failure.message.stringId, 57497u);
    EXPECT_TRUE(failure.detail.contains("Invalid data found")) << failure.detail.toStdString();
    EXPECT_FALSE(failure.detail.contains("menu page")) << failure.detail.toStdString();
    EXPECT_FALSE(r.log.contains("dvd compiling started"));
    EXPECT_FALSE(QFileInfo::exists(p->dir + "/out.iso"));
}

// A 16:9 NTSC menu over the moving background of the "Aurora" template:
// the motion is encoded under the page, both subpicture streams (widescreen
// and letterboxed) are there, and the disc is authored with them.
TEST(MenuRun, AWideNtscMenuWithAMovingBackgroundIsAuthored)
{
    auto p = menuProject(3, true);
    _PROJECT_OPTIONS_DATA* o = p->project->GetOptionsData();
    o->bPAL = 0;
    o->nCorrection = 2;
    p->project->SetMenuTemplateName("85Aurora.xml");
    theDVDMenu.SetProject(p->project.get());
    ASSERT_TRUE(theDVDMenu.SetTemplateXMLFile(menutest::templateFile("85Aurora.xml")));
    runtest::Recorder rec;
    const MenuRun r = runIt(*p->project, rec);
    ASSERT_EQ(r.outcome, CDvdEncodeRun::Outcome::Finished) << r.failure.toStdString() << r.log.toStdString();

    QString out;
    qfutest::runTool("ffprobe", {"-v", "error", "-count_frames", "-show_entries",
                                 "stream=codec_name,width,height,display_aspect_ratio,r_frame_rate,nb_read_frames",
                                 "-of", "json", r.folder + "/VIDEO_TS/VIDEO_TS.VOB"},
                     &out);
    int subpictures = 0;
    QJsonObject video;
    for (const QJsonValue& v : QJsonDocument::fromJson(out.toUtf8()).object().value("streams").toArray()) {
        const QJsonObject s = v.toObject();
        if (s.value("codec_name").toString() == "dvd_subtitle")
            ++subpictures;
        if (s.value("codec_name").toString() == "mpeg2video")
            video = s;
    }
    EXPECT_EQ(subpictures, 2) << out.toStdString();
    EXPECT_EQ(video.value("height").toInt(), 480);
    EXPECT_EQ(video.value("display_aspect_ratio").toString(), "16:9");
    EXPECT_EQ(video.value("r_frame_rate").toString(), "30000/1001");
    // 4 s of motion, rounded up to whole GOPs of 18 frames.
    EXPECT_EQ(video.value("nb_read_frames").toString().toInt(), 126);

    const dvdmenu::Disc disc = dvdmenu::ReadDisc(p->dir + "/out.iso");
    ASSERT_EQ(disc.menus.size(), 1);
    ASSERT_EQ(disc.menus[0].buttons.size(), 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(disc.menus[0].buttons[k].command.jumpTitle(), k + 1);
    theDVDMenu.SetProject(nullptr);
}
