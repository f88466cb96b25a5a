// The subtitle script and the subpicture control file, byte for byte.

#include "authoring/encode/SubtitleFiles.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDProject.h"
#include "support/TestEnv.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

struct AlbumFixture {
    CDVDProject project;
    CDVDAlbumImage* album = nullptr;

    // Slides of 1 s transition + 2 s photo; subtitles per slide (empty: none).
    explicit AlbumFixture(const QStringList& subtitles, int title = 0)
    {
        project.NewProject();
        album = project.AllocImageAlbum(nullptr);
        album->Set_nOneDuration(-1, 1);
        album->Set_nTwoDuration(-1, 2);
        for (int i = 0; i < subtitles.size(); ++i) {
            auto* slide = new CDVDImage(album, QStringLiteral("/photos/p%1.jpg").arg(i));
            album->AddDVDImage(slide);
            slide->Set_strSubtitle(subtitles[i]);
        }
        if (title > 0) {
            album->GetAlbumEffect().GetTitleRecord()->bEnabled = 1;
            album->GetAlbumEffect().GetTitleRecord()->nDuration = title;
        }
        project.AddAlbum(album);
    }
};

} // namespace

TEST(SubtitleScript, CuesByTable)
{
    const struct {
        QStringList subtitles;
        int title;
        const char* script;
    } cases[] = {
        // A slide at 0 s after a 5 s title starts at 00:00:05,100.
        {{"Hello"}, 5, "1\r\n00:00:05,100 --> 00:00:08,100\r\nHello\r\n\r\n"},
        // Slide 2 has none: the cues are numbered 1 and 3.
        {{"One", "", "Three"},
         0,
         "1\r\n00:00:00,100 --> 00:00:03,100\r\nOne\r\n\r\n3\r\n00:00:06,100 --> 00:00:09,100\r\nThree\r\n\r\n"},
        // UTF-8 text and an hour mark.
        {{QString::fromUtf8("Grüße & <Küsse>")},
         3600,
         "1\r\n01:00:00,100 --> 01:00:03,100\r\nGr\xc3\xbc\xc3\x9f" "e & <K\xc3\xbcsse>\r\n\r\n"},
        {{"", ""}, 0, ""},
    };
    for (const auto& c : cases) {
        AlbumFixture f(c.subtitles, c.title);
        EXPECT_EQ(SubtitleScriptText(*f.album), QByteArray(c.script)) << c.subtitles.join('|').toStdString();
        EXPECT_EQ(AlbumHasSubtitles(*f.album), QByteArray(c.script).size() > 0);
    }
}

TEST(SubpictureControlFile, BytesByTable)
{
    const QByteArray pal =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
        "<subpictures>\r\n"
        "\t<stream>\r\n"
        "\t\t<textsub filename=\"/w/album_0001_.srt\" characterset=\"UTF-8\" \r\n"
        "\t\t\t\tfontsize=\"28\" font=\"DejaVuSans.ttf\" horizontal-alignment=\"center\" \r\n"
        "\t\t\t\tvertical-alignment=\"bottom\" left-margin=\"60\" right-margin=\"60\" \r\n"
        "\t\t\t\ttop-margin=\"20\" bottom-margin=\"30\" subtitle-fps=\"25\" \r\n"
        "\t\t\t\tmovie-fps=\"25\" movie-width=\"720\" movie-height=\"576\"  \r\n"
        "\t\t\t\taspect=\"4:3\" \r\n"
        "\t\t/>\r\n"
        "\t</stream> \r\n"
        "</subpictures>\r\n";
    EXPECT_EQ(SubpictureControlText("/w/album_0001_.srt", 28,
                                    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", true, false),
              pal);

    const QByteArray ntsc = SubpictureControlText("/w/a_.srt", 30, "DejaVuSans.ttf", false, true);
    EXPECT_TRUE(ntsc.contains("subtitle-fps=\"29.97\" \r\n"));
    EXPECT_TRUE(ntsc.contains("movie-fps=\"29.97\" movie-width=\"720\" movie-height=\"480\"  \r\n"));
    EXPECT_TRUE(ntsc.contains("aspect=\"16:9\" \r\n")) << "a 16:9 picture's captions are drawn for its shape";

    // A font file D:\Fonts\A&B.ttf is written with its name only, escaped.
    const QByteArray amp = SubpictureControlText("/w/a\"b'_.srt", 28, "D:\\Fonts\\A&B.ttf", true, false);
    EXPECT_TRUE(amp.contains("font=\"A&amp;B.ttf\"")) << amp.toStdString();
    EXPECT_TRUE(amp.contains("filename=\"/w/a&quot;b&apos;_.srt\""));
}

TEST(SubtitleFiles, XmlEscapeByTable)
{
    EXPECT_EQ(XmlEscape("a\"b&c'd<e>f"), "a&quot;b&amp;c&apos;d&lt;e&gt;f");
    EXPECT_EQ(XmlEscape(QString::fromUtf8("Ünïcödé")), QString::fromUtf8("Ünïcödé"));
    EXPECT_EQ(XmlEscape(""), "");
}

TEST(SubtitleFiles, WritersPutBothFilesBesideTheAlbumsStreams)
{
    AlbumFixture f({"A", "B"});
    f.project.GetOptionsData()->bPAL = 0;
    f.project.GetOptionsData()->nCorrection = 2; // 16:9
    ASSERT_EQ(WriteSubtitleScript(f.album), 1);
    ASSERT_EQ(WriteSubpictureControlFile(f.album), 1);
    const QString base = f.album->Get_strEncodeFileAllName();
    QFile srt(base + "_.srt");
    ASSERT_TRUE(srt.open(QIODevice::ReadOnly));
    EXPECT_EQ(srt.readAll(), SubtitleScriptText(*f.album));
    QFile xml(base + "_.xml");
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QByteArray text = xml.readAll();
    EXPECT_TRUE(text.contains(("filename=\"" + base + "_.srt\"").toUtf8()));
    EXPECT_TRUE(text.contains("movie-height=\"480\""));
    EXPECT_TRUE(text.contains("aspect=\"16:9\""));
}

TEST(SubtitleFiles, TheControlFileDeclaresTheScriptsUtf8WhateverTheFontsCharset)
{
    AlbumFixture f({QString::fromUtf8("Grüße aus Köln"), QString::fromUtf8("Żółw")});
    CDVDSubtitleFont font = f.album->GetDVDSubtitleFont();
    font.Set_strCharset("ISO-8859-2");
    f.album->SetDVDSubtitleFont(font);
    ASSERT_EQ(WriteSubtitleScript(f.album), 1);
    ASSERT_EQ(WriteSubpictureControlFile(f.album), 1);
    const QString base = f.album->Get_strEncodeFileAllName();
    QFile xml(base + "_.xml");
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QByteArray control = xml.readAll();
    EXPECT_TRUE(control.contains("characterset=\"UTF-8\"")) << control.toStdString();
    QFile srt(base + "_.srt");
    ASSERT_TRUE(srt.open(QIODevice::ReadOnly));
    const QByteArray script = srt.readAll();
    EXPECT_TRUE(script.contains(QString::fromUtf8("Grüße aus Köln").toUtf8()));
    EXPECT_TRUE(script.contains(QString::fromUtf8("Żółw").toUtf8()));
}
