// The DVD road with a disc menu, through the real main window as a user
// goes: the menu switched on in the navigator, a template clicked in the
// list, the title clicked on the canvas and retyped, music added through the
// music page, then the Burn button. The image is read with libdvdread (a
// menu per page with its buttons, each album button jumping to its album,
// every album returning to its menu page) and the menu stream with ffprobe.
//
// With QFU_MENU_PICTURES=<folder> a frame of menu page 1, decoded from the
// disc folder by ffmpeg, is written there with button 1's highlight laid
// over it as a player shows it.

#include "DvdRoad.h"

#include "authoring/menu/DvdMenuReader.h"

#include "app/core/Globals.h"
#include "app/settings/AppSettings.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDProject.h"
#include "platform/log/Log.h"
#include "shell/mainframe/MainFrameDlg.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The sample project with a fourth album, so that a three-button template
// needs two pages.
QString fourAlbums(const QString& dir, QString* why)
{
    const QString sample = dvdroad::MakeSampleProject(dir, why);
    if (sample.isEmpty())
        return {};
    CDVDProject p;
    int error = 0;
    CStringArray missing;
    if (!p.OpenFromFile(sample, error, missing))
        return {};
    CDVDAlbumImage* album = p.AllocImageAlbum(nullptr);
    album->Set_strAlbumName("Harbour");
    album->Set_nOneDuration(-1, 1);
    album->Set_nTwoDuration(-1, 1);
    album->AddDVDImage(new CDVDImage(album, dir + "/photo5.jpg"));
    album->AddDVDImage(new CDVDImage(album, dir + "/photo4.jpg"));
    p.AddAlbum(album);
    const QString path = dir + "/four.wmq";
    return p.SaveToFile(path) ? path : QString();
}

QJsonArray streams(const QString& file)
{
    QString out;
    qfutest::runTool("ffprobe", {"-v", "error", "-show_entries", "stream=codec_name,duration", "-of", "json", file},
                     &out);
    return QJsonDocument::fromJson(out.toUtf8()).object().value("streams").toArray();
}

} // namespace

TEST(MenuRoad, AMenuSetUpInTheMenuViewIsOnTheDisc)
{
    const QString dir = qfutest::freshDir("menuroad");
    QString why;
    const QString project = fourAlbums(dir + "/sample", &why);
    ASSERT_FALSE(project.isEmpty()) << why.toStdString();
    const QString music = dir + "/menu-music.mp3";
    ASSERT_EQ(qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                                          "sine=frequency=392:sample_rate=44100:duration=6", "-ac", "2", "-b:a",
                                          "128k", music}),
              0);
    LogOpen(dir + "/qfu.log");

    GetAppSettings()->m_window.m_bMaximized = 0;
    GetAppSettings()->m_window.m_nWidth = 1200;
    GetAppSettings()->m_window.m_nHeight = 800;
    CMainFrameDlg window;
    ASSERT_TRUE(window.OnInitDialog());
    const QString out = dir + "/out";
    ASSERT_EQ(dvdroad::OpenForBurn(window, project, 0, out), "");
    dvdroad::MenuChoices menu;
    menu.templateFile = "80Cinema.xml";
    menu.title = "Our Holidays";
    menu.music = music;
    menu.afterAlbum = 0; // back to the menu
    ASSERT_EQ(dvdroad::DriveMenu(window, menu), "");
    CDVDProject* p = GetDVDProject();
    EXPECT_EQ(p->GetMenuTitleText(), "Our Holidays");
    EXPECT_EQ(p->GetMenuTemplateName(), "80Cinema.xml");
    EXPECT_EQ(p->GetOptionsData()->bUseDVDMenu, 1);

    const dvdroad::DriveResult r = dvdroad::PressBurnAgain(window, out);
    ASSERT_TRUE(r.ok) << r.failure.toStdString();

    // A menu per page: three album buttons and "next" on page 1, the fourth
    // album and "previous" on page 2.
    const dvdmenu::Disc disc = dvdmenu::ReadDisc(r.image);
    ASSERT_TRUE(disc.ok) << disc.error.toStdString();
    ASSERT_EQ(disc.menus.size(), 2);
    ASSERT_EQ(disc.menus[0].buttons.size(), 4);
    ASSERT_EQ(disc.menus[1].buttons.size(), 2);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(disc.menus[0].buttons[k].command.jumpTitle(), k + 1);
    EXPECT_EQ(disc.menus[0].buttons[3].command.jumpMenu(), 2);
    EXPECT_EQ(disc.menus[1].buttons[0].command.jumpTitle(), 4);
    EXPECT_EQ(disc.menus[1].buttons[1].command.jumpMenu(), 1);
    // Every album returns to the page of its button, the last one too.
    ASSERT_EQ(disc.titlePost.size(), 4);
    const int pageOf[4] = {1, 1, 1, 2};
    for (int t = 0; t < 4; ++t) {
        int menuCalled = -1;
        for (const dvdmenu::Command& c : disc.titlePost[t])
            if (c.callMenu() > 0)
                menuCalled = c.callMenu();
        EXPECT_EQ(menuCalled, pageOf[t]) << "title " << t + 1;
    }

    // The menu stream: picture, the music (6 s), the buttons.
    const QString vob = r.dvdFolder + "/VIDEO_TS/VIDEO_TS.VOB";
    QStringList codecs;
    double audioSeconds = 0;
    for (const QJsonValue& s : streams(vob)) {
        codecs << s.toObject().value("codec_name").toString();
        if (codecs.last() == "ac3")
            audioSeconds = s.toObject().value("duration").toString().toDouble();
    }
    EXPECT_TRUE(codecs.contains("mpeg2video")) << codecs.join(',').toStdString();
    EXPECT_TRUE(codecs.contains("ac3"));
    EXPECT_TRUE(codecs.contains("dvd_subtitle"));

    const QString pictures = qEnvironmentVariable("QFU_MENU_PICTURES");
    if (!pictures.isEmpty()) {
        // Page 1 as a player shows it: the decoded picture at 4:3 with button
        // 1's highlight (the mask spumux was given) laid over its rectangle.
        const QString frame = dir + "/frame.png";
        ASSERT_EQ(qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-ss", "1", "-i", vob, "-frames:v", "1", frame}), 0);
        QImage picture(frame);
        QImage mask(p->Get_strTempFilePath() + "menu/menu_page_01_highlight.png");
        ASSERT_FALSE(picture.isNull());
        ASSERT_FALSE(mask.isNull());
        picture = picture.convertToFormat(QImage::Format_RGB32);
        QPainter painter(&picture);
        painter.setClipRect(disc.menus[0].buttons[0].rect);
        painter.setOpacity(0.85);
        painter.drawImage(0, 0, mask.convertToFormat(QImage::Format_ARGB32));
        painter.end();
        picture.scaled(768, 576, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .save(pictures + "/menu-disc-frame.png");
    }
    EXPECT_NEAR(audioSeconds, 6.0, 0.1);
    dvdroad::CloseWithoutSaving(window);
    LogClose();
}
