// The whole DVD road through the real main window: a project of two photo
// albums (one with subtitles) and a video album is opened, DVD output with a
// disc image is chosen and the burn view's Burn button pressed. The DVD
// folder, the image (read with libdvdread), every album stream (ffprobe) and
// the image size (genisoimage -print-size) are checked; a second press of an
// unchanged project reuses every stream and still makes the image.

#include "DvdRoad.h"

#include "shell/mainframe/MainFrameDlg.h"
#include "app/settings/AppSettings.h"
#include "app/core/Globals.h"
#include "app/lang/LangText.h"
#include "datamodel/DVDProject.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/log/Log.h"
#include "support/TestEnv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

QJsonArray probeStreams(const QString& path)
{
    QString out;
    qfutest::runTool("ffprobe", {"-v", "error", "-count_frames", "-show_entries",
                             "stream=codec_name,width,height,r_frame_rate,display_aspect_ratio,sample_rate,channels,"
                             "nb_read_frames",
                             "-of", "json", path},
                 &out);
    return QJsonDocument::fromJson(out.toUtf8()).object().value("streams").toArray();
}

QJsonObject streamOf(const QJsonArray& streams, const QString& codec)
{
    for (const auto& s : streams)
        if (s.toObject().value("codec_name").toString() == codec)
            return s.toObject();
    return {};
}

QString readLog(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

} // namespace

TEST(DvdRoad, BurnButtonMakesTheDvdFolderAndImageAndReusesUnchangedAlbums)
{
    const QString dir = qfutest::freshDir("road");
    QString why;
    const QString project = dvdroad::MakeSampleProject(dir + "/sample", &why);
    ASSERT_FALSE(project.isEmpty()) << why.toStdString();
    const QString logPath = dir + "/qfu.log";
    LogOpen(logPath);

    GetAppSettings()->m_window.m_bMaximized = 0;
    GetAppSettings()->m_window.m_nWidth = 1000;
    GetAppSettings()->m_window.m_nHeight = 700;
    CMainFrameDlg window;
    ASSERT_TRUE(window.OnInitDialog());
    const QString out = dir + "/out";
    const dvdroad::DriveResult first = dvdroad::DriveBurn(window, project, 0, out);
    ASSERT_TRUE(first.ok) << first.failure.toStdString();

    // The folder.
    const QStringList files = QDir(first.dvdFolder + "/VIDEO_TS").entryList(QDir::Files);
    for (const char* name : {"VIDEO_TS.IFO", "VIDEO_TS.BUP", "VTS_01_0.IFO", "VTS_01_0.BUP", "VTS_01_1.VOB"})
        EXPECT_TRUE(files.contains(name)) << name;
    EXPECT_TRUE(QFileInfo(first.dvdFolder + "/AUDIO_TS").isDir());

    // The image, as a player's library reads it: three titles as long as the
    // albums (6 s, 6 s, 2.5 s), a chapter per photo or clip.
    const QList<dvdroad::DvdTitle> titles = dvdroad::ReadDvdTitles(first.image, &why);
    ASSERT_EQ(titles.size(), 3) << why.toStdString();
    const double expected[] = {6.0, 6.0, 2.5};
    const int chapters[] = {3, 3, 2};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(titles[i].seconds, expected[i], 0.04 + 1e-9) << "title " << i + 1;
        EXPECT_EQ(titles[i].chapters, chapters[i]) << "title " << i + 1;
    }

    // Every album stream: MPEG-2 PAL 4:3, AC-3 48 kHz stereo, all frames.
    CDVDProject* p = GetDVDProject();
    const int frames[] = {150, 150, 63};
    for (int i = 0; i < 3; ++i) {
        const QString stream = p->GetAlbum(i)->Get_strEncodeFileAllName() + ".mpg";
        const QJsonArray streams = probeStreams(stream);
        const QJsonObject v = streamOf(streams, "mpeg2video");
        const QJsonObject a = streamOf(streams, "ac3");
        ASSERT_FALSE(v.isEmpty()) << stream.toStdString();
        EXPECT_EQ(v.value("width").toInt(), 720);
        EXPECT_EQ(v.value("height").toInt(), 576);
        EXPECT_EQ(v.value("r_frame_rate").toString(), "25/1");
        EXPECT_EQ(v.value("display_aspect_ratio").toString(), "4:3");
        EXPECT_EQ(v.value("nb_read_frames").toString().toInt(), frames[i]) << "album " << i + 1;
        EXPECT_EQ(a.value("sample_rate").toString(), "48000");
        EXPECT_EQ(a.value("channels").toInt(), 2);
        EXPECT_EQ(streamOf(streams, "dvd_subtitle").isEmpty(), i != 1) << "album " << i + 1;
    }

    // The image is exactly what genisoimage says the folder makes.
    QStringList sizeArgs{"-print-size", "-dvd-video"};
    if (p->GetOptionsData()->bJoliet)
        sizeArgs << "-J";
    sizeArgs << first.dvdFolder;
    QString printed;
    ASSERT_EQ(qfutest::runTool("genisoimage", sizeArgs, &printed), 0) << printed.toStdString();
    const QStringList lines = printed.split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(QFileInfo(first.image).size() / 2048, lines.last().trimmed().toLongLong());
    EXPECT_EQ(QFileInfo(first.image).size() % 2048, 0);

    // Second press, nothing changed: no album is encoded again.
    QList<QDateTime> streamTimes;
    for (int i = 0; i < 3; ++i)
        streamTimes << QFileInfo(p->GetAlbum(i)->Get_strEncodeFileAllName() + ".mpg").lastModified();
    const qint64 logBefore = QFileInfo(logPath).size();
    QFile::remove(first.image);
    const dvdroad::DriveResult second = dvdroad::PressBurnAgain(window, out);
    ASSERT_TRUE(second.ok) << second.failure.toStdString();
    const QString log = readLog(logPath).mid(int(logBefore));
    EXPECT_TRUE(log.contains("Smart encoding for album(photo) no. 1"));
    EXPECT_TRUE(log.contains("Smart encoding for album(photo) no. 2"));
    EXPECT_TRUE(log.contains("Smart encoding for album(video) no. 3"));
    EXPECT_FALSE(log.contains("Encode album(")) << log.toStdString();
    EXPECT_TRUE(log.contains("dvd compiling finished successfully"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(QFileInfo(p->GetAlbum(i)->Get_strEncodeFileAllName() + ".mpg").lastModified(), streamTimes[i]);
    EXPECT_EQ(dvdroad::ReadDvdTitles(second.image, &why).size(), 3);
    dvdroad::CloseWithoutSaving(window);
    LogClose();
}

// The Burn button on a project that was never saved: the main window's quiet
// save stores it in the temporary project file and remembers that path, so
// Exit still offers to save it; a quiet save that fails shows its message.
TEST(DvdRoad, BurnOnAnUnsavedProjectSavesItQuietlyAndExitOffersToSaveIt)
{
    const QString dir = qfutest::freshDir("unsaved");
    QString why;
    const QString project = dvdroad::MakeSampleProject(dir + "/sample", &why);
    ASSERT_FALSE(project.isEmpty()) << why.toStdString();
    CMainFrameDlg window;
    ASSERT_TRUE(window.OnInitDialog());
    const dvdroad::DriveResult first = dvdroad::DriveBurn(window, project, 0, dir + "/out");
    ASSERT_TRUE(first.ok) << first.failure.toStdString();

    const QString temp = window.Document().TempPath();
    ASSERT_FALSE(temp.isEmpty());
    EXPECT_TRUE(window.Document().Path().isEmpty());
    CDVDProject saved;
    int error = 0;
    CStringArray missing;
    ASSERT_TRUE(saved.OpenFromFile(temp, error, missing)) << temp.toStdString();
    EXPECT_EQ(saved.GetAlbumCount(), GetDVDProject()->GetAlbumCount());

    {
        qfu::CScriptedPrompts prompts;
        qfu::ScopedPromptService use(prompts);
        prompts.answerMessageBox(IDCANCEL);
        window.OnExit();
        ASSERT_EQ(prompts.calls().size(), 1);
        EXPECT_EQ(prompts.calls()[0].text, LoadLangString(151));
        EXPECT_EQ(window.result(), 0);
    }

    // A temporary project file that cannot be written: the message says so.
    QFile plain(dir + "/plain-file");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    window.Document().SetTempPath(plain.fileName() + "/show.wmq");
    const dvdroad::DriveResult second = dvdroad::PressBurnAgain(window, dir + "/out");
    EXPECT_TRUE(second.prompts.contains(LoadLangString(266))) << second.prompts.join(" | ").toStdString();
    dvdroad::CloseWithoutSaving(window);
}
