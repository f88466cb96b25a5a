// The video-file and Blu-ray roads through the real main window: the sample
// project (two photo albums and a video album) is opened, the output chosen
// and the burn view's Burn button pressed. The files (ffprobe) and the
// Blu-ray folder (libbluray, bd_info) are checked; the run opens its output
// folder at the end, and a second press never overwrites a file.

#include "DvdRoad.h"

#include "app/settings/AppSettings.h"
#include "authoring/encode/VideoFileRun.h"
#include "datamodel/AVOutputProfile.h"
#include "datamodel/DVDProject.h"
#include "app/core/Globals.h"
#include "shell/mainframe/MainFrameDlg.h"
#include "support/BlurayRead.h"
#include "support/TestEnv.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

struct Probed {
    double seconds = 0;
    QString title;
    int sampleRate = 0;
    int channels = 0;
    int width = 0;
};

Probed probe(const QString& path)
{
    QString out;
    qfutest::runTool("ffprobe", {"-v", "error", "-show_entries",
                                 "format=duration:format_tags=title:stream=codec_type,sample_rate,channels,width",
                                 "-of", "json", path},
                     &out);
    const QJsonObject o = QJsonDocument::fromJson(out.toUtf8()).object();
    Probed p;
    p.seconds = o["format"].toObject()["duration"].toString().toDouble();
    p.title = o["format"].toObject()["tags"].toObject()["title"].toString();
    for (const auto& s : o["streams"].toArray()) {
        const QJsonObject st = s.toObject();
        if (st["codec_type"].toString() == "audio") {
            p.sampleRate = st["sample_rate"].toString().toInt();
            p.channels = st["channels"].toInt();
        } else if (st["codec_type"].toString() == "video") {
            p.width = st["width"].toInt();
        }
    }
    return p;
}

// "Photos 1" of the sample project gets a title (2 s) and credits (1 s):
// its file is then as long as its slideshow, title and credits together.
void addTitleAndCredits(const QString& path)
{
    CDVDProject project;
    int error = 0;
    CStringArray missing;
    ASSERT_TRUE(project.OpenFromFile(path, error, missing, 0, 0)) << error;
    CDVDAlbumBase* album = project.GetAlbum(0);
    album->GetAlbumEffect().GetTitleRecord()->bEnabled = 1;
    album->GetAlbumEffect().GetTitleRecord()->nDuration = 2;
    album->GetAlbumEffect().GetCreditRecord()->bEnabled = 1;
    album->GetAlbumEffect().GetCreditRecord()->nDuration = 1;
    ASSERT_TRUE(project.SaveToFile(path));
}

// The file outputs do not save the project: closing asks, and is told no.
void closeWithoutSaving(CMainFrameDlg& window)
{
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use(prompts);
    prompts.answerMessageBox(IDNO);
    window.close();
}

class FileOutputsRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = qfutest::freshDir("fileroad");
        QString why;
        project = dvdroad::MakeSampleProject(dir + "/sample", &why);
        ASSERT_FALSE(project.isEmpty()) << why.toStdString();
        GetAppSettings()->m_window.m_bMaximized = 0;
        GetAppSettings()->m_window.m_nWidth = 1000;
        GetAppSettings()->m_window.m_nHeight = 700;
    }
    QString dir;
    QString project;
};

TEST_F(FileOutputsRoad, BurnButtonMakesOneVideoFilePerAlbumAndNeverOverwrites)
{
    addTitleAndCredits(project);
    CMainFrameDlg window;
    ASSERT_TRUE(window.OnInitDialog());
    const QString out = dir + "/out";
    const dvdroad::DriveResult first = dvdroad::DriveBurn(window, project, 5, out, "MP4");
    ASSERT_TRUE(first.ok) << first.failure.toStdString();
    const QString folder = out + "/videos/MP4/";
    ASSERT_EQ(first.videoFiles.size(), 3) << first.videoFiles.join(' ').toStdString();
    EXPECT_EQ(first.opened, QStringList{folder});
    const CAVOutputProfile* profile = CDVDProject::GetAVOutputProfileManager().Get_pActiveAVOutputProfile();
    const struct {
        const char* file;
        const char* title;
        double seconds;
    } expected[] = {{"sample_Photos 1.mp4", "Photos 1", 6.0 + 2 + 1}, {"sample_Photos 2.mp4", "Photos 2", 6.0},
                    {"sample_Clips.mp4", "Clips", 2.5}};
    for (const auto& e : expected) {
        const QString path = folder + e.file;
        ASSERT_TRUE(first.videoFiles.contains(path)) << e.file;
        const Probed p = probe(path);
        EXPECT_NEAR(p.seconds, e.seconds, 1.0 / 25) << e.file;
        EXPECT_EQ(p.title, e.title);
        EXPECT_EQ(p.sampleRate, profile->Get_nAudioSampleRate());
        EXPECT_EQ(p.channels, profile->Get_nAudioChannel());
        EXPECT_EQ(p.width, profile->Get_nVideoWidth());
    }

    const dvdroad::DriveResult second = dvdroad::PressBurnAgain(window, out);
    ASSERT_TRUE(second.ok) << second.failure.toStdString();
    EXPECT_TRUE(second.videoFiles.contains(folder + "sample_Photos 1_0001.mp4"))
        << second.videoFiles.join(' ').toStdString();
    closeWithoutSaving(window);
}

TEST_F(FileOutputsRoad, BurnButtonMakesABlurayFolderWithOneTitleOfEveryAlbum)
{
    CMainFrameDlg window;
    ASSERT_TRUE(window.OnInitDialog());
    const dvdroad::DriveResult r = dvdroad::DriveBurn(window, project, 3, dir + "/out");
    ASSERT_TRUE(r.ok) << r.failure.toStdString();
    ASSERT_EQ(r.opened.size(), 1);
    EXPECT_TRUE(r.opened.first().endsWith("/Bluray_Folder/")) << r.opened.first().toStdString();
    const qfutest::BlurayTitle t = qfutest::ReadBlurayTitle(r.blurayFolder);
    ASSERT_TRUE(t.detected);
    EXPECT_EQ(t.titles, 1u);
    EXPECT_NEAR(t.seconds, 6.0 + 6.0 + 2.5, 0.1);
    EXPECT_EQ(t.clips.size(), 3);
    EXPECT_EQ(t.chapterClips, (QList<unsigned>{0, 1, 2}));
    QString info;
    EXPECT_EQ(qfutest::runTool("bd_info", {r.blurayFolder}, &info), 0);
    EXPECT_TRUE(info.contains(QRegularExpression("BluRay detected\\s*: yes"))) << info.toStdString();
    // Nothing of the albums' streams is left in the work folder.
    CDVDProject* p = GetDVDProject();
    for (int i = 0; i < p->GetAlbumCount(); ++i)
        EXPECT_FALSE(QFileInfo::exists(p->GetAlbum(i)->Get_strEncodeFileAllName() + ".m2ts"));
    closeWithoutSaving(window);
}

// Opened for video files with no group named, the run makes the group and
// profile the project file names, not the first profile of a group: the
// profile groups exist before the project opens, as after start-up.
TEST_F(FileOutputsRoad, VideoFilesOfTheProfileTheProjectFileNames)
{
    CAVOutputProfileManager& profiles = CDVDProject::GetAVOutputProfileManager();
    if (profiles.Get_nProfileGroupCount() == 0)
        profiles.InitProfileManager();
    CAVOutputProfileGroup* mp4 = profiles.FindGroup(QStringLiteral("MP4"));
    ASSERT_NE(mp4, nullptr);
    CAVOutputProfile* sd = mp4->FindProfile(QStringLiteral("mp4_sd"));
    ASSERT_NE(sd, nullptr);
    ASSERT_NE(mp4->Get_pProfileArray(0), sd);
    {
        CDVDProject saved;
        int error = 0;
        CStringArray missing;
        ASSERT_TRUE(saved.OpenFromFile(project, error, missing, 0, 0)) << error;
        profiles.Set_pActiveProfileGroup(mp4);
        mp4->Set_pActiveAVOutputProfile(sd);
        ASSERT_TRUE(saved.SaveToFile(project));
    }
    // The program's own choice before the project opens: another group and
    // the group's first profile.
    mp4->Set_pActiveAVOutputProfile(mp4->Get_pProfileArray(0));
    profiles.Set_pActiveProfileGroup(profiles.Get_pProfileGroupArray(0) == mp4 ? profiles.Get_pProfileGroupArray(1)
                                                                              : profiles.Get_pProfileGroupArray(0));

    CMainFrameDlg window;
    ASSERT_TRUE(window.OnInitDialog());
    const dvdroad::DriveResult r = dvdroad::DriveBurn(window, project, 5, dir + "/out", QString());
    ASSERT_TRUE(r.ok) << r.failure.toStdString();
    EXPECT_EQ(profiles.Get_pActiveAVOutputProfile(), sd);
    ASSERT_EQ(r.videoFiles.size(), 3) << r.videoFiles.join(' ').toStdString();
    for (const QString& file : r.videoFiles) {
        EXPECT_TRUE(file.contains(QStringLiteral("/videos/MP4/"))) << file.toStdString();
        const Probed p = probe(file);
        EXPECT_EQ(p.width, sd->Get_nVideoWidth()) << file.toStdString();
        EXPECT_EQ(p.width, 640) << file.toStdString();
    }
    closeWithoutSaving(window);
}

} // namespace
