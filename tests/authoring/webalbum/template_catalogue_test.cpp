// The template catalogue: the flat list of templates and styles, previews,
// the selection, default.ini and the output folder; and the templates the
// program ships.

#include "authoring/webalbum/WebAlbumFixtures.h"
#include "authoring/webalbum/WebAlbumTemplates.h"
#include "datamodel/DVDProject.h"
#include "platform/core/Paths.h"
#include "support/TestEnv.h"

#include <QStandardPaths>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

using webtest::writeFile;

namespace {

// Templates A (styles Blue and Red, Size 2x3, Thumb 100x75, no Slide), B
// (no styles, no default.ini) and a hidden .C.
QString makeRoot()
{
    const QString root = qfutest::freshDir(QStringLiteral("templates"));
    writeFile(root + "/A/styles/Blue.css", "body{}");
    writeFile(root + "/A/styles/Red.css", "body{}");
    writeFile(root + "/A/default.ini", "; sizes\n[Default]\nSize = 2x3\nThumb=100x75\n");
    writeFile(root + "/A/index.htt", "x");
    writeFile(root + "/B/index.htt", "x");
    writeFile(root + "/.C/index.htt", "x");
    return root;
}

} // namespace

TEST(WebAlbumTemplates, FlatListOfTemplatesAndStyles)
{
    CWebAlbumTemplates c;
    c.SetTemplateRoot(makeRoot());
    ASSERT_TRUE(c.LoadTemplates());
    ASSERT_EQ(c.GetTemplateCount(), 2); // the hidden folder is no template
    EXPECT_EQ(c.GetStyleCount(), 3);
    EXPECT_EQ(c.GetStyleDisplayName(0), QStringLiteral("A(Blue)"));
    EXPECT_EQ(c.GetStyleDisplayName(1), QStringLiteral("A(Red)"));
    EXPECT_EQ(c.GetStyleDisplayName(2), QStringLiteral("B"));
    EXPECT_TRUE(c.GetStylePreviewPath(0).endsWith(QStringLiteral("/A/preview-Blue.jpg")));
    EXPECT_TRUE(c.GetStylePreviewPath(1).endsWith(QStringLiteral("/A/preview-Red.jpg")));
    EXPECT_TRUE(c.GetStylePreviewPath(2).endsWith(QStringLiteral("/B/preview.jpg")));
    int t = 7;
    int s = 7;
    EXPECT_TRUE(c.FindStyle(1, t, s));
    EXPECT_EQ(t, 0);
    EXPECT_EQ(s, 1);
    EXPECT_TRUE(c.FindStyle(2, t, s));
    EXPECT_EQ(t, 1);
    EXPECT_EQ(s, 0);
    for (int flat : {3, -1}) {
        EXPECT_FALSE(c.FindStyle(flat, t, s));
        EXPECT_EQ(t, 0);
        EXPECT_EQ(s, -1);
    }
}

TEST(WebAlbumTemplates, SettingsFromTheSelectionAndDefaultIni)
{
    CWebAlbumTemplates c;
    const QString root = makeRoot();
    c.SetTemplateRoot(root);
    c.LoadTemplates();

    WEBALBUMSETTINGS s;
    ASSERT_TRUE(c.SelectStyle(1));
    c.GetSettings(s);
    EXPECT_EQ(s.templateFolder, root + QStringLiteral("/A"));
    EXPECT_EQ(s.styleFile, QStringLiteral("Red.css"));
    EXPECT_EQ(s.flash, 0);
    EXPECT_EQ(s.rows, 2);
    EXPECT_EQ(s.columns, 3);
    EXPECT_EQ(s.thumbWidth, 100);
    EXPECT_EQ(s.thumbHeight, 75);
    EXPECT_EQ(s.slideWidth, 640);
    EXPECT_EQ(s.slideHeight, 480);
    EXPECT_EQ(s.title, QStringLiteral("My Web Album"));

    // Not found: template 0 with its first style.
    EXPECT_FALSE(c.SelectStyle(42));
    c.GetSettings(s);
    EXPECT_EQ(s.styleFile, QStringLiteral("Blue.css"));

    // A template without styles or default.ini.
    ASSERT_TRUE(c.SelectStyle(2));
    c.GetSettings(s);
    EXPECT_EQ(s.templateFolder, root + QStringLiteral("/B"));
    EXPECT_TRUE(s.styleFile.isEmpty());
    EXPECT_EQ(s.rows, 0);
    EXPECT_EQ(s.columns, 0);
    EXPECT_EQ(s.thumbWidth, 120);
    EXPECT_EQ(s.thumbHeight, 90);
}

TEST(WebAlbumTemplates, PairsReadAsRowsByColumnsAndWidthByHeight)
{
    const QString root = qfutest::freshDir(QStringLiteral("pairs"));
    struct Case {
        const char* ini;
        int rows, columns, thumbW, thumbH, slideW, slideH, flash;
    } cases[] = {
        {"[default]\nSize=3x4\nThumb=160x120\nSlide=800x600\nFlash=1\n", 3, 4, 160, 120, 800, 600, 1},
        {"[default]\nSize=5\nThumb=x90\nSlide=1024x\n", 5, 0, 120, 90, 1024, 480, 0},
        {"[other]\nSize=3x4\n", 0, 0, 120, 90, 640, 480, 0},
        {"", 0, 0, 120, 90, 640, 480, 0},
    };
    int n = 0;
    for (const Case& k : cases)
        writeFile(root + QStringLiteral("/T%1/default.ini").arg(n++), k.ini);
    CWebAlbumTemplates c;
    c.SetTemplateRoot(root);
    c.LoadTemplates();
    ASSERT_EQ(c.GetTemplateCount(), 4);
    for (int i = 0; i < 4; ++i) {
        c.SelectStyle(i);
        WEBALBUMSETTINGS s;
        c.GetSettings(s);
        const Case& k = cases[i];
        EXPECT_EQ(s.rows, k.rows) << i;
        EXPECT_EQ(s.columns, k.columns) << i;
        EXPECT_EQ(s.thumbWidth, k.thumbW) << i;
        EXPECT_EQ(s.thumbHeight, k.thumbH) << i;
        EXPECT_EQ(s.slideWidth, k.slideW) << i;
        EXPECT_EQ(s.slideHeight, k.slideH) << i;
        EXPECT_EQ(s.flash, k.flash) << i;
    }
}

TEST(WebAlbumTemplates, EmptyCatalogueAndTheDefaultOutputFolder)
{
    CWebAlbumTemplates c;
    c.SetTemplateRoot(qfutest::freshDir(QStringLiteral("empty")) + QStringLiteral("/missing"));
    c.LoadTemplates();
    EXPECT_EQ(c.GetStyleCount(), 0);
    EXPECT_TRUE(c.GetStyleDisplayName(0).isEmpty());
    EXPECT_TRUE(c.GetStylePreviewPath(0).isEmpty());
    WEBALBUMSETTINGS s;
    c.GetSettings(s);
    EXPECT_TRUE(s.templateFolder.isEmpty());

    // A folder the user sees, never the hidden temporary base.
    const QString saved = CDVDProject::g_m_strAppTempPathBase;
    CDVDProject::g_m_strAppTempPathBase = QStringLiteral("/tmp/base");
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    ASSERT_FALSE(pictures.isEmpty());
    EXPECT_EQ(c.GetOutputFolder(), pictures + QStringLiteral("/WebSlideshow"));
    EXPECT_FALSE(c.GetOutputFolder().contains(QStringLiteral("/.")));
    c.SetOutputFolder(QStringLiteral("/srv/albums"));
    EXPECT_EQ(c.GetOutputFolder(), QStringLiteral("/srv/albums"));
    CDVDProject::g_m_strAppTempPathBase = saved;
}

TEST(WebAlbumTemplates, TheShippedTemplatesHaveTheirPartsAndPreviews)
{
    qputenv("QFU_CONTENT_DIR", QByteArray(QFU_SOURCE_CONTENT));
    CWebAlbumTemplates c;
    c.LoadTemplates();
    qunsetenv("QFU_CONTENT_DIR");
    ASSERT_GE(c.GetTemplateCount(), 4);
    for (int flat = 0; flat < c.GetStyleCount(); ++flat) {
        const QImage preview(c.GetStylePreviewPath(flat));
        EXPECT_FALSE(preview.isNull()) << c.GetStylePreviewPath(flat).toStdString();
        c.SelectStyle(flat);
        WEBALBUMSETTINGS s;
        c.GetSettings(s);
        EXPECT_GE(s.rows, 1) << s.templateFolder.toStdString();
        EXPECT_GE(s.columns, 1);
        EXPECT_TRUE(QFileInfo::exists(s.templateFolder + "/index.htt"));
        EXPECT_TRUE(QFileInfo::exists(s.templateFolder + "/slide.htt"));
        EXPECT_TRUE(QFileInfo::exists(s.templateFolder + "/default.ini"));
    }
}
