// Every shipped template and style made into a web album of real photos
// (made by ffmpeg, one turned by its EXIF orientation, names and captions
// that need escaping) and opened page by page in headless Chromium: every
// picture shows, every link resolves inside the album, the console shows no
// error. HTML Tidy reads every page and csstree-validator every style sheet.
// Screenshots of an index page and a photo page of each style land in
// <build>/webalbum-samples (docs/web-albums.md says how the previews and the
// documentation's pictures are made from them).

#include "authoring/webalbum/WebAlbumFixtures.h"
#include "e2e/browser/BrowserCheck.h"

#include "authoring/webalbum/WebAlbumGenerator.h"
#include "authoring/webalbum/WebAlbumTemplates.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace webtest;

namespace {

// The part of a slide picture that differs from its top-left corner's colour
// by more than JPEG noise: the photo inside the frame's bars.
QRect ContentRect(const QImage& image)
{
    const QColor corner = image.pixelColor(0, 0);
    QRect box;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - corner.red()) + std::abs(c.green() - corner.green())
                    + std::abs(c.blue() - corner.blue()) > 60)
                box |= QRect(x, y, 2, 2);
        }
    return box;
}

// Photos of several shapes, made once per test process.
QStringList samplePhotos(QStringList* captions)
{
    static QStringList photos;
    static QStringList texts;
    if (photos.isEmpty()) {
        const QString dir = qfutest::freshDir(QStringLiteral("samples"));
        const struct {
            const char* name;
            const char* source;
            const char* caption;
        } shots[] = {
            {"harbour", "mandelbrot=size=1200x800:rate=1", "Harbour at dawn"},
            {"market", "testsrc2=size=1200x800:rate=1", ""},
            {"Straße & Café", "gradients=size=800x1200:rate=1:n=4:seed=3", "Straße & Café – „Grüße“"},
            {"50%", "cellauto=size=1200x900:rate=1:rule=30", ""},
            {"a<b>\"c&d#e%f?g", "gradients=size=1000x1000:rate=1:n=6:seed=9", "<b>bold?</b> & #1 100%"},
            {"hills", "mandelbrot=size=1600x900:rate=1:start_scale=1.5", "Hills"},
            {"東京", "testsrc2=size=900x1200:rate=1", "東京タワー"},
            {"turned", "gradients=size=1200x800:rate=1:n=3:seed=4", ""},
        };
        for (const auto& s : shots) {
            const QString path = dir + QLatin1Char('/') + QString::fromUtf8(s.name) + QStringLiteral(".jpg");
            const int rc = qfutest::runTool(QStringLiteral("ffmpeg"),
                                            {"-v", "error", "-y", "-f", "lavfi", "-i", QString::fromLatin1(s.source),
                                             "-vf", "noise=alls=8:allf=u", "-frames:v", "1", "-q:v", "3", path});
            EXPECT_EQ(rc, 0) << s.name;
            photos << path;
            texts << QString::fromUtf8(s.caption);
        }
        // The last photo is stored on its side and says so in EXIF.
        EXPECT_EQ(qfutest::runTool(QStringLiteral("exiftool"),
                                   {"-q", "-overwrite_original", "-Orientation=6", "-n", photos.last()}),
                  0);
    }
    *captions = texts;
    return photos;
}

} // namespace

TEST(WebAlbumInTheBrowser, EveryTemplateAndStyleOpensCleanlyInChromium)
{
    const QString why = browsercheck::Unavailable();
    ASSERT_TRUE(why.isEmpty()) << why.toStdString();

    QStringList captions;
    const QStringList photos = samplePhotos(&captions);
    CDVDProject project;
    CDVDAlbumImage* album = addAlbum(project, QStringLiteral("a:b <Reise> & \"Ferien\" 100%"), photos, captions);
    // A plain-colour slide without a caption: a picture without a label.
    auto* plain = new CDVDImage(album);
    plain->Set_nImageType(CDVDImage::TypeColor);
    plain->Set_clrBackground(0x804020);
    album->AddDVDImage(plain);

    qputenv("QFU_CONTENT_DIR", QByteArray(QFU_SOURCE_CONTENT));
    CWebAlbumTemplates catalogue;
    catalogue.LoadTemplates();
    qunsetenv("QFU_CONTENT_DIR");
    ASSERT_GE(catalogue.GetStyleCount(), 4);

    const QString samples = QCoreApplication::applicationDirPath() + QStringLiteral("/../webalbum-samples");
    QDir(samples).removeRecursively();
    for (int flat = 0; flat < catalogue.GetStyleCount(); ++flat) {
        const QString style = catalogue.GetStyleDisplayName(flat);
        SCOPED_TRACE(style.toStdString());
        catalogue.SelectStyle(flat);
        WEBALBUMSETTINGS s;
        catalogue.GetSettings(s);
        s.album = album;
        s.title = album->Get_strAlbumName();
        s.outputFolder = samples + QLatin1Char('/') + style;
        // Small pages: three photos to an index page, so there are three.
        s.rows = 1;
        s.columns = 3;
        WebAlbumReport report;
        ASSERT_TRUE(catalogue.Generate(s, &report)) << report.problem.toStdString();
        ASSERT_EQ(report.outcome, WebAlbumReport::Made);
        ASSERT_EQ(report.published, photos.size() + 1);

        // The EXIF-turned photo is upright: portrait, not landscape. The
        // slide is the show's frame, as every output draws it, so the photo
        // stands between bars of the background: its picture is the part
        // that differs from the frame's corner.
        const QImage turned(s.outputFolder + QStringLiteral("/slides/turned.jpg"));
        ASSERT_FALSE(turned.isNull());
        const QRect content = ContentRect(turned);
        EXPECT_LT(content.width(), content.height()) << content.width() << "x" << content.height();

        const QString first = QStringLiteral("slides/harbour.html");
        const browsercheck::PagesResult r = browsercheck::CheckPages(
            s.outputFolder, {QStringLiteral("index.html=%1/%2-index.png@1280x800").arg(samples, style),
                             QStringLiteral("%1=%2/%3-slide.png@1280x800").arg(first, samples, style),
                             QStringLiteral("index.html=%1/%2-phone.png@390x844").arg(samples, style)});
        EXPECT_EQ(r.exitCode, 0) << r.output.toStdString();
        EXPECT_TRUE(r.failures.isEmpty()) << r.failures.join(QLatin1Char('\n')).toStdString();
        EXPECT_GE(r.checked, photos.size() + 4);
        EXPECT_EQ(r.checked, r.pages);
        // Titles as the user typed them, shown by the browser.
        const QString indexTitle = r.titles.value(QStringLiteral("index.html")).toString();
        EXPECT_EQ(indexTitle, album->Get_strAlbumName());
        const QString hostileTitle =
            r.titles.value(QStringLiteral("slides/a<b>\"c&d#e%f?g.html")).toString();
        EXPECT_TRUE(hostileTitle.startsWith(QStringLiteral("<b>bold?</b> & #1 100%"))) << hostileTitle.toStdString();
        EXPECT_TRUE(r.titles.value(QStringLiteral("slides/東京.html")).toString().startsWith(QStringLiteral("東京タワー")));

        const QStringList tidy = browsercheck::TidyProblems(s.outputFolder);
        EXPECT_TRUE(tidy.isEmpty()) << tidy.join(QLatin1Char('\n')).toStdString();
    }

    // With QFU_WEBALBUM_PREVIEWS set, each style is also made with its own
    // page size and its first index page shot at 1024 x 768: the source of
    // the templates' preview pictures (docs/web-albums.md).
    if (qEnvironmentVariableIsSet("QFU_WEBALBUM_PREVIEWS")) {
        QStringList shown;
        QStringList labels;
        for (int i : {0, 1, 2, 3, 5, 7, 0, 1, 5}) {
            shown << photos[i];
            labels << captions[i];
        }
        CDVDAlbumImage* summer = addAlbum(project, QStringLiteral("Summer"), shown, labels);
        for (int flat = 0; flat < catalogue.GetStyleCount(); ++flat) {
            catalogue.SelectStyle(flat);
            WEBALBUMSETTINGS s;
            catalogue.GetSettings(s);
            s.album = summer;
            s.title = QStringLiteral("Summer 2024");
            s.outputFolder = samples + QStringLiteral("/preview-") + catalogue.GetStyleDisplayName(flat);
            ASSERT_TRUE(catalogue.Generate(s));
            browsercheck::CheckPages(s.outputFolder, {QStringLiteral("index.html=%1.png@1024x768").arg(s.outputFolder)});
        }
    }

    QStringList sheets;
    QDirIterator it(QStringLiteral(QFU_SOURCE_CONTENT) + QStringLiteral("/web_template"), {QStringLiteral("*.css")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        sheets << it.next();
    ASSERT_FALSE(sheets.isEmpty());
    int rc = -1;
    const QString css = browsercheck::CssProblems(sheets, &rc);
    EXPECT_EQ(rc, 0) << css.toStdString();
}
