// The page generator: index pages and their variables, slide pages with
// previous and next, names in links and texts in pages, photos that cannot
// be read, the picture files, the "Flash" kind's slides.xml, and what a
// template may touch.

#include "authoring/webalbum/WebAlbumFixtures.h"

#include "authoring/webalbum/WebAlbumGenerator.h"
#include "authoring/webalbum/WebAlbumPictures.h"
#include "authoring/webalbum/WebAlbumTemplates.h"
#include "platform/sync/ManualResetEvent.h"

#include <QDirIterator>
#include <QStringDecoder>

#include <pugixml.hpp>

#include <gtest/gtest.h>

using namespace webtest;

namespace {

struct Made {
    int result = -1;
    WebAlbumReport report;
    QString out;
};

Made generate(CDVDAlbumImage* album, const QString& templateFolder, int rows, int columns,
              const QString& title = QStringLiteral("Trip"), qfu::ManualResetEvent* cancel = nullptr)
{
    Made m;
    m.out = qfutest::freshDir(QStringLiteral("out"));
    WEBALBUMSETTINGS s;
    s.album = album;
    s.templateFolder = templateFolder;
    s.styleFile = QStringLiteral("Plain.css");
    s.outputFolder = m.out;
    s.title = title;
    s.rows = rows;
    s.columns = columns;
    s.slideWidth = 200;
    s.slideHeight = 150;
    s.thumbWidth = 80;
    s.thumbHeight = 60;
    s.cancelEvent = cancel;
    m.result = GenerateWebAlbum(s, &m.report);
    return m;
}

QStringList allFiles(const QString& dir)
{
    QStringList files;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

} // namespace

TEST(PageGenerator, TenPhotosOnTwoIndexPagesOfTwoByThree)
{
    const QString photos = qfutest::freshDir(QStringLiteral("photos"));
    QStringList paths;
    for (int i = 1; i <= 9; ++i)
        paths << makePhoto(photos, QStringLiteral("p%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
    paths << makePhoto(photos, QStringLiteral("50%.jpg"));
    CDVDProject project;
    CDVDAlbumImage* album = addAlbum(project, QStringLiteral("Trip"), paths);
    const QString tpl = makeProbeTemplate(qfutest::freshDir(), QStringLiteral("Probe"), "[default]\nSize=2x3\n");
    const Made m = generate(album, tpl, 2, 3);
    ASSERT_EQ(m.result, 0) << m.report.problem.toStdString();
    EXPECT_EQ(m.report.outcome, WebAlbumReport::Made);
    EXPECT_EQ(m.report.published, 10);

    const QString index1 = QString::fromUtf8(readFile(m.out + "/index.html"));
    const QString index2 = QString::fromUtf8(readFile(m.out + "/index2.html"));
    for (int i = 1; i <= 6; ++i) {
        const QString thumb = QStringLiteral("thumbs/p%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
        EXPECT_TRUE(index1.contains(thumb)) << i;
        EXPECT_FALSE(index2.contains(thumb)) << i;
    }
    for (int i = 7; i <= 9; ++i)
        EXPECT_TRUE(index2.contains(QStringLiteral("thumbs/p%1.jpg").arg(i, 2, 10, QLatin1Char('0')))) << i;
    EXPECT_EQ(index1.count(QStringLiteral("<div class=\"row\">")), 2);
    EXPECT_EQ(index2.count(QStringLiteral("<div class=\"row\">")), 2);
    EXPECT_FALSE(QFileInfo::exists(m.out + "/index3.html"));
    // CurrentIndexID|PageRowNum|PageImageNum|PreviousIndex|NextIndex|LastIndex|FirstIndex|TotalIndexNum|ImageNum|
    // FirstSlide|LastSlide
    EXPECT_EQ(varsOf(m.out + "/index.html"),
              QStringLiteral("1|2|6||index2.html|index2.html|index.html|2|10|p01.html|50%25.html"));
    EXPECT_EQ(varsOf(m.out + "/index2.html"),
              QStringLiteral("2|2|4|index.html||index2.html|index.html|2|10|p01.html|50%25.html"));

    // 50%.jpg: the files keep the name, the links escape it.
    EXPECT_TRUE(QFileInfo::exists(m.out + "/slides/50%.jpg"));
    EXPECT_TRUE(QFileInfo::exists(m.out + "/thumbs/50%.jpg"));
    EXPECT_TRUE(QFileInfo::exists(m.out + "/slides/50%.html"));
    EXPECT_TRUE(index2.contains(QStringLiteral("href=\"slides/50%25.html\"")));
    EXPECT_TRUE(index2.contains(QStringLiteral("src=\"thumbs/50%25.jpg\"")));
    EXPECT_TRUE(QString::fromUtf8(readFile(m.out + "/slides/50%.html")).contains(QStringLiteral("src=\"50%25.jpg\"")));

    // Slide pages: ImageID|PreviousSlide|NextSlide|SlideIndexPage|CurrentSlide|PreviousThumbnail|NextThumbnail
    EXPECT_EQ(varsOf(m.out + "/slides/p01.html"),
              QStringLiteral("1||p02.html|index.html|p01.html||../thumbs/p02.jpg"));
    EXPECT_EQ(varsOf(m.out + "/slides/p07.html"),
              QStringLiteral("7|p06.html|p08.html|index2.html|p07.html|../thumbs/p06.jpg|../thumbs/p08.jpg"));
    EXPECT_EQ(varsOf(m.out + "/slides/50%.html"),
              QStringLiteral("10|p09.html||index2.html|50%25.html|../thumbs/p09.jpg|"));
    // After the filmstrip the page's own picture is back.
    EXPECT_EQ(varsOf(m.out + "/slides/p07.html", "after"), QStringLiteral("7|p07.jpg"));
    const QString slide7 = QString::fromUtf8(readFile(m.out + "/slides/p07.html"));
    EXPECT_EQ(slide7.count(QStringLiteral("<a href=\"../slides/")), 10);

    // Real sizes of the pictures: 320 x 240 fitted into 200 x 150 and 80 x 60.
    EXPECT_EQ(QImage(m.out + "/slides/p01.jpg").size(), QSize(200, 150));
    EXPECT_EQ(QImage(m.out + "/thumbs/p01.jpg").size(), QSize(80, 60));
    EXPECT_TRUE(index1.contains(QStringLiteral("width=\"80\" height=\"60\"")));
    EXPECT_TRUE(QFileInfo::exists(m.out + "/res/styles.css"));
    EXPECT_TRUE(QFileInfo::exists(m.out + "/res/site.js"));

    // Every page UTF-8 without a byte-order mark.
    for (const QString& f : allFiles(m.out)) {
        if (!f.endsWith(".html"))
            continue;
        const QByteArray bytes = readFile(f);
        EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF")) << f.toStdString();
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(bytes);
        EXPECT_FALSE(utf8.hasError()) << f.toStdString();
    }
}

TEST(PageGenerator, OnePageOfTwelveAndRowsOfZeroCountAsOne)
{
    const QString photos = qfutest::freshDir(QStringLiteral("photos"));
    QStringList paths;
    for (int i = 1; i <= 12; ++i)
        paths << makePhoto(photos, QStringLiteral("q%1.jpg").arg(i));
    CDVDProject project;
    CDVDAlbumImage* album = addAlbum(project, QStringLiteral("A"), paths);
    const QString tpl = makeProbeTemplate(qfutest::freshDir(), QStringLiteral("Probe"), {});
    Made m = generate(album, tpl, 3, 4);
    ASSERT_EQ(m.result, 0);
    EXPECT_TRUE(varsOf(m.out + "/index.html").startsWith(QStringLiteral("1|3|12|||index.html|index.html|1|12|")))
        << varsOf(m.out + "/index.html").toStdString();
    EXPECT_FALSE(QFileInfo::exists(m.out + "/index2.html"));

    // No rows and columns: one picture per page.
    album->DeleteDVDImage(album->GetDVDImage(11));
    m = generate(album, tpl, 0, 0);
    ASSERT_EQ(m.result, 0);
    EXPECT_TRUE(QFileInfo::exists(m.out + "/index11.html"));
    EXPECT_FALSE(QFileInfo::exists(m.out + "/index12.html"));
    EXPECT_TRUE(varsOf(m.out + "/index11.html").startsWith(QStringLiteral("11|1|1|index10.html||index11.html|")));
}

TEST(PageGenerator, HostileNamesAndCaptionsAreEscapedAndNoLocalPathIsPublished)
{
    const QString photos = qfutest::freshDir(QStringLiteral("photos"));
    const QString hostile = QStringLiteral("a<b>\"c&d#e%f?g \u00fc\u6f22");
    QStringList paths = {makePhoto(photos, hostile + QStringLiteral(".jpg")),
                         makePhoto(photos, QStringLiteral("plain.jpg"))};
    CDVDProject project;
    CDVDAlbumImage* album = addAlbum(project, QStringLiteral("x"), paths,
                                     {QString(), QStringLiteral("<script>alert(1)</script> & $ImageID")});
    const QString tpl = makeProbeTemplate(qfutest::freshDir(), QStringLiteral("Probe"), {});
    const Made m = generate(album, tpl, 2, 2, QStringLiteral("a:b <i>\"Tom & Jerry\"</i>"));
    ASSERT_EQ(m.result, 0);
    EXPECT_TRUE(QFileInfo::exists(m.out + "/slides/" + hostile + ".jpg"));
    EXPECT_TRUE(QFileInfo::exists(m.out + "/slides/" + hostile + ".html"));
    const QString link = QStringLiteral("a%3Cb%3E%22c%26d%23e%25f%3Fg%20%C3%BC%E6%BC%A2");
    const QString index = QString::fromUtf8(readFile(m.out + "/index.html"));
    EXPECT_TRUE(index.contains(QStringLiteral("href=\"slides/") + link + QStringLiteral(".html\"")));
    EXPECT_TRUE(index.contains(QStringLiteral("src=\"thumbs/") + link + QStringLiteral(".jpg\"")));
    EXPECT_TRUE(index.contains(QStringLiteral("<title>a:b &lt;i&gt;&quot;Tom &amp; Jerry&quot;&lt;/i&gt;</title>")));
    // The label is cut after 8 characters and escaped afterwards.
    EXPECT_TRUE(index.contains(QStringLiteral("alt=\"a&lt;b&gt;&quot;c&amp;d..\""))) << index.toStdString();
    const QString second = QString::fromUtf8(readFile(m.out + "/slides/plain.html"));
    EXPECT_TRUE(second.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt; &amp; $ImageID")));
    EXPECT_FALSE(second.contains(QStringLiteral("<script>")));

    for (const QString& f : allFiles(m.out)) {
        if (f.endsWith(".jpg"))
            continue;
        const QByteArray bytes = readFile(f);
        EXPECT_FALSE(bytes.contains(photos.toUtf8())) << f.toStdString();
        EXPECT_FALSE(bytes.contains(qfutest::tempHome().toUtf8())) << f.toStdString();
        EXPECT_FALSE(bytes.contains("file:")) << f.toStdString();
    }
}

TEST(PageGenerator, PhotosOfOneNameFromTwoFoldersGetFilesOfTheirOwn)
{
    const QString base = qfutest::freshDir(QStringLiteral("photos"));
    const QStringList paths = {makePhoto(base + "/x", "IMG.jpg", 320, 240, Qt::red),
                               makePhoto(base + "/y", "IMG.jpg", 320, 240, Qt::green),
                               makePhoto(base + "/z", "img.JPG", 320, 240, Qt::blue)};
    CDVDProject project;
    CDVDAlbumImage* album = addAlbum(project, QStringLiteral("x"), paths);
    const Made m = generate(album, makeProbeTemplate(qfutest::freshDir(), "Probe", {}), 2, 2);
    ASSERT_EQ(m.result, 0);
    const QImage a(m.out + "/slides/IMG.jpg");
    const QImage b(m.out + "/slides/IMG-2.jpg");
    const QImage c(m.out + "/slides/img-3.jpg");
    ASSERT_FALSE(a.isNull());
    ASSERT_FALSE(b.isNull());
    ASSERT_FALSE(c.isNull());
    EXPECT_GT(qRed(a.pixel(5, 5)), 200);
    EXPECT_GT(qGreen(b.pixel(5, 5)), 200);
    EXPECT_GT(qBlue(c.pixel(5, 5)), 200);
    const QString index = QString::fromUtf8(readFile(m.out + "/index.html"));
    EXPECT_TRUE(index.contains("thumbs/IMG.jpg") && index.contains("thumbs/IMG-2.jpg") && index.contains("thumbs/img-3.jpg"));
}

TEST(PageGenerator, PhotosThatCannotBeReadAreLeftOutAndThePagesStayConsistent)
{
    const QString photos = qfutest::freshDir(QStringLiteral("photos"));
    const QString broken = photos + "/broken.jpg";
    writeFile(broken, "not a picture");
    const QStringList paths = {makePhoto(photos, "one.jpg"), photos + "/gone.jpg", broken, makePhoto(photos, "four.jpg")};
    CDVDProject project;
    CDVDAlbumImage* album = addAlbum(project, QStringLiteral("x"), paths);
    const Made m = generate(album, makeProbeTemplate(qfutest::freshDir(), "Probe", {}), 1, 1);
    ASSERT_EQ(m.result, 0);
    EXPECT_EQ(m.report.published, 2);
    EXPECT_EQ(m.report.skipped, QStringList({photos + "/gone.jpg", broken}));
    EXPECT_TRUE(varsOf(m.out + "/index.html").startsWith("1|1|1||index2.html|index2.html|index.html|2|2|one.html|four.html"));
    EXPECT_EQ(varsOf(m.out + "/slides/one.html"), "1||four.html|index.html|one.html||../thumbs/four.jpg");
    EXPECT_EQ(varsOf(m.out + "/slides/four.html"), "2|one.html||index2.html|four.html|../thumbs/one.jpg|");
    EXPECT_FALSE(QFileInfo::exists(m.out + "/slides/gone.html"));
    EXPECT_FALSE(QFileInfo::exists(m.out + "/slides/broken.jpg"));

    // None readable: the album fails with a reason.
    CDVDAlbumImage* none = addAlbum(project, QStringLiteral("y"), {photos + "/gone.jpg"});
    const Made n = generate(none, makeProbeTemplate(qfutest::freshDir(), "Probe", {}), 1, 1);
    EXPECT_NE(n.result, 0);
    EXPECT_EQ(n.report.outcome, WebAlbumReport::Failed);
    EXPECT_FALSE(n.report.problem.isEmpty());
}

TEST(PageGenerator, MissingPageTemplatesCountAsMadeWithAProblem)
{
    const QString photos = qfutest::freshDir(QStringLiteral("photos"));
    CDVDProject project;
    CDVDAlbumImage* album = addAlbum(project, QStringLiteral("x"), {makePhoto(photos, "one.jpg")});
    const QString tpl = makeProbeTemplate(qfutest::freshDir(), "Probe", {});
    QFile::remove(tpl + "/slide.htt");
    Made m = generate(album, tpl, 1, 1);
    EXPECT_EQ(m.result, 0);
    EXPECT_EQ(m.report.outcome, WebAlbumReport::MadeWithProblem);
    EXPECT_EQ(m.report.problem, QStringLiteral("Cannot find slide.htt."));
    EXPECT_TRUE(QFileInfo::exists(m.out + "/index.html"));
    QFile::remove(tpl + "/index.htt");
    m = generate(album, tpl, 1, 1);
    EXPECT_EQ(m.report.problem, QStringLiteral("Cannot find index.htt."));
    EXPECT_FALSE(QFileInfo::exists(m.out + "/index.html"));
    EXPECT_TRUE(QFileInfo::exists(m.out + "/slides/one.jpg"));
}

TEST(PageGenerator, FramesetGivesIndexFramePages)
{
    const QString photos = qfutest::freshDir(QStringLiteral("photos"));
    QStringList paths;
    for (int i = 1; i <= 3; ++i)
        paths << makePhoto(photos, QStringLiteral("f%1.jpg").arg(i));
    CDVDProject project;
    CDVDAlbumImage* album = addAlbum(project, QStringLiteral("x"), paths);
    const QString tpl = makeProbeTemplate(qfutest::freshDir(), "Probe", {});
    writeFile(tpl + "/frameset.htt", "<p id=\"vars\">$FirstIndex|$LastIndex|$FirstLink</p>");
    const Made m = generate(album, tpl, 1, 2);
    ASSERT_EQ(m.result, 0);
    EXPECT_EQ(varsOf(m.out + "/index.html"), QStringLiteral("index-frame.html|index-frame2.html|slides/f1.html"));
    EXPECT_TRUE(varsOf(m.out + "/index-frame.html").startsWith("1|1|2||index-frame2.html|index-frame2.html|"));
    EXPECT_TRUE(varsOf(m.out + "/index-frame2.html").startsWith("2|1|1|index-frame.html||"));
    EXPECT_EQ(varsOf(m.out + "/slides/f3.html"), "3|f2.html||index-frame2.html|f3.html|../thumbs/f2.jpg|");
}

TEST(PageGenerator, FlashKindWritesTheSlideList)
{
    const QString photos = qfutest::freshDir(QStringLiteral("photos"));
    CDVDProject project;
    CDVDAlbumImage* album = addAlbum(project, QStringLiteral("x"),
                                     {makePhoto(photos, "one.jpg", 400, 300), makePhoto(photos, "t&o <2>.jpg")},
                                     {QStringLiteral("First & best")});
    const QString tpl = qfutest::freshDir() + "/Show";
    writeFile(tpl + "/index.htt", "<title>$AlbumTitle</title>");
    WEBALBUMSETTINGS s;
    s.album = album;
    s.templateFolder = tpl;
    s.outputFolder = qfutest::freshDir(QStringLiteral("out"));
    s.flash = 1;
    s.slideWidth = 200;
    s.slideHeight = 200;
    WebAlbumReport report;
    ASSERT_EQ(GenerateWebAlbum(s, &report), 0);
    EXPECT_EQ(QString::fromUtf8(readFile(s.outputFolder + "/index.html")), QStringLiteral("<title>My Web Album</title>"));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((s.outputFolder + "/slides.xml").toUtf8().constData()));
    pugi::xml_node first = doc.child("Slides").child("slideNode");
    ASSERT_TRUE(first);
    EXPECT_STREQ(first.attribute("jpegURL").value(), "thumbs/one.jpg");
    EXPECT_EQ(first.attribute("xthumb").as_int(), 120);
    EXPECT_EQ(first.attribute("ythumb").as_int(), 90);
    EXPECT_STREQ(first.attribute("d_URL").value(), "slides/one.jpg");
    EXPECT_EQ(first.attribute("xslide").as_int(), 200);
    EXPECT_EQ(first.attribute("yslide").as_int(), 150);
    EXPECT_STREQ(first.attribute("comm").value(), "");
    EXPECT_STREQ(first.attribute("listtext").value(), "Image information 0:  one.jpg");
    EXPECT_STREQ(first.text().get(), "First & best");
    pugi::xml_node second = first.next_sibling("slideNode");
    EXPECT_STREQ(second.attribute("d_URL").value(), "slides/t%26o%20%3C2%3E.jpg");
    EXPECT_STREQ(second.text().get(), "t&o <2>");
    EXPECT_FALSE(readFile(s.outputFolder + "/slides.xml").contains(photos.toUtf8()));
}

TEST(PageGenerator, ATemplateCannotReachOutsideTheOutputFolder)
{
    const QString photos = qfutest::freshDir(QStringLiteral("photos"));
    CDVDProject project;
    CDVDAlbumImage* album = addAlbum(project, QStringLiteral("x"), {makePhoto(photos, "one.jpg")});
    const QString tpl = makeProbeTemplate(qfutest::freshDir(), "Probe", {});
    const QString secret = qfutest::freshDir() + "/secret.txt";
    writeFile(secret, "private");
    ASSERT_TRUE(QFile::link(secret, tpl + "/res/linked.txt"));
    WEBALBUMSETTINGS s;
    s.album = album;
    s.templateFolder = tpl;
    s.styleFile = QStringLiteral("../../../../secret.txt");
    s.outputFolder = qfutest::freshDir(QStringLiteral("out")) + "/album";
    s.rows = s.columns = 1;
    ASSERT_EQ(GenerateWebAlbum(s), 0);
    EXPECT_FALSE(QFileInfo::exists(s.outputFolder + "/res/linked.txt"));
    EXPECT_FALSE(QFileInfo::exists(s.outputFolder + "/res/styles.css"));
    EXPECT_TRUE(QFileInfo::exists(s.outputFolder + "/res/site.js"));
    for (const QString& f : allFiles(QFileInfo(s.outputFolder).path()))
        EXPECT_TRUE(f.startsWith(s.outputFolder + "/")) << f.toStdString();
}

TEST(PageGenerator, CancelBeforeThePhotosWritesNoPages)
{
    const QString photos = qfutest::freshDir(QStringLiteral("photos"));
    CDVDProject project;
    CDVDAlbumImage* album = addAlbum(project, QStringLiteral("x"), {makePhoto(photos, "one.jpg")});
    qfu::ManualResetEvent cancel(true);
    const Made m = generate(album, makeProbeTemplate(qfutest::freshDir(), "Probe", {}), 1, 1, "x", &cancel);
    EXPECT_NE(m.result, 0);
    EXPECT_EQ(m.report.outcome, WebAlbumReport::Cancelled);
    EXPECT_FALSE(QFileInfo::exists(m.out + "/index.html"));
    EXPECT_FALSE(QFileInfo::exists(m.out + "/slides/one.jpg"));

    WEBALBUMSETTINGS none;
    WebAlbumReport report;
    EXPECT_NE(GenerateWebAlbum(none, &report), 0);
    EXPECT_EQ(report.outcome, WebAlbumReport::Failed);
}

TEST(WebAlbumPictures, CancelStopsBeforeTheNextPhotoAndTurnsAreApplied)
{
    const QString photos = qfutest::freshDir(QStringLiteral("photos"));
    webalbum::PictureJob job;
    for (int i = 0; i < 5; ++i) {
        webalbum::PictureSource s;
        s.path = makePhoto(photos, QStringLiteral("c%1.jpg").arg(i), 400, 200);
        s.name = QStringLiteral("c%1").arg(i);
        s.rotation = i == 1 ? 90 : 0;
        job.sources << s;
    }
    job.slidesFolder = qfutest::freshDir(QStringLiteral("slides"));
    job.thumbsFolder = qfutest::freshDir(QStringLiteral("thumbs"));
    job.slideBox = QSize(300, 300);
    job.thumbBox = QSize(100, 100);
    job.threads = 1;
    qfu::ManualResetEvent cancel;
    job.cancelEvent = &cancel;
    job.progress = [&cancel](int done) {
        if (done == 2)
            cancel.set();
    };
    QList<webalbum::PictureResult> results;
    EXPECT_FALSE(webalbum::MakePictures(job, results));
    ASSERT_EQ(results.size(), 5);
    EXPECT_TRUE(results[0].ok);
    EXPECT_TRUE(results[1].ok);
    EXPECT_FALSE(results[2].ok);
    EXPECT_EQ(results[0].slide, QSize(300, 150));
    EXPECT_EQ(results[0].thumb, QSize(100, 50));
    EXPECT_EQ(results[1].slide, QSize(150, 300)); // turned a quarter
    EXPECT_EQ(QDir(job.slidesFolder).entryList(QDir::Files).size(), 2);

    // A small photo is not enlarged; a colour slide fills the box.
    webalbum::PictureSource small;
    small.path = makePhoto(photos, "small.jpg", 60, 40);
    EXPECT_EQ(webalbum::MakeSlidePicture(small, QSize(300, 300)).size(), QSize(60, 40));
    webalbum::PictureSource colour;
    colour.colour = true;
    colour.colourValue = 0x0000ff; // red in 0x00BBGGRR
    const QImage plain = webalbum::MakeSlidePicture(colour, QSize(30, 20));
    EXPECT_EQ(plain.size(), QSize(30, 20));
    EXPECT_EQ(qRed(plain.pixel(1, 1)), 255);
}
