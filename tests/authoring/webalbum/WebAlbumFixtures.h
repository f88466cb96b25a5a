#pragma once
// Small web album fixtures made at test time: photos (QImage), a project
// with photo albums, and page templates written out as files.

#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDProject.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <gtest/gtest.h>

namespace webtest {

// A w x h JPEG of one colour with a darker band, so that pictures differ.
inline QString makePhoto(const QString& dir, const QString& fileName, int w = 320, int h = 240,
                         QColor colour = QColor(40, 120, 200))
{
    QDir().mkpath(dir);
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    QPainter(&img).fillRect(0, h / 3, w, h / 3, colour.darker(200));
    const QString path = QDir(dir).filePath(fileName);
    EXPECT_TRUE(img.save(path, "JPEG", 90)) << path.toStdString();
    return path;
}

inline void writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A photo album of the given photos (captions by index, when given), added
// to project.
inline CDVDAlbumImage* addAlbum(CDVDProject& project, const QString& name, const QStringList& photos,
                                const QStringList& captions = {})
{
    auto* album = new CDVDAlbumImage(&project);
    album->Set_strAlbumName(name);
    for (int i = 0; i < photos.size(); ++i) {
        auto* slide = new CDVDImage(album, photos[i]);
        if (i < captions.size())
            slide->Set_strSubtitle(captions[i]);
        album->AddDVDImage(slide);
    }
    project.AddAlbum(album);
    return album;
}

// A template that shows what the generator sets: the page variables in a
// line of their own, every thumbnail of a row iterator with its link.
inline QString makeProbeTemplate(const QString& root, const QString& name, const QByteArray& ini)
{
    const QString dir = root + QLatin1Char('/') + name;
    if (!ini.isEmpty())
        writeFile(dir + "/default.ini", ini);
    writeFile(dir + "/index.htt",
              "<!DOCTYPE html>\n<html><head><meta charset=\"$Encoding\"><title>$AlbumTitle</title>"
              "<link rel=\"stylesheet\" href=\"$StylePath\"></head><body>\n"
              "<p id=\"vars\">$CurrentIndexID|$PageRowNum|$PageImageNum|$PreviousIndex|$NextIndex|$LastIndex|"
              "$FirstIndex|$TotalIndexNum|$ImageNum|$FirstSlide|$LastSlide</p>\n"
              "<ca:rowiterator><div class=\"row\"><ca:coliterator><a href=\"$CloseupPath\">"
              "<img src=\"$ThumbnailPath\" width=\"$ThumbnailWidth\" height=\"<%=$ThumbnailHeight;%>\" "
              "alt=\"$ImageLabel\"></a></ca:coliterator></div>\n</ca:rowiterator></body></html>\n");
    writeFile(dir + "/slide.htt",
              "<!DOCTYPE html>\n<html><head><meta charset=\"$Encoding\"><title>$AlbumTitle: $ImageFullLabel</title>"
              "</head><body>\n<p id=\"vars\">$ImageID|$PreviousSlide|$NextSlide|$SlideIndexPage|$CurrentSlide|"
              "$PreviousThumbnail|$NextThumbnail</p>\n<img src=\"$ImagePath\" width=\"$ImageWidth\" "
              "height=\"$ImageHeight\" alt=\"$ImageFullLabel\">\n"
              "<ca:fileiterator><a href=\"$CloseupPath\"><img src=\"$ThumbnailPath\" alt=\"$ImageID\"></a>"
              "</ca:fileiterator>\n<p id=\"after\">$ImageID|$ImagePath</p></body></html>\n");
    writeFile(dir + "/styles/Plain.css", "body { color: #222; }\n");
    writeFile(dir + "/res/site.js", "// nothing\n");
    return dir;
}

// The text between <p id="vars"> and </p> of a page.
inline QString varsOf(const QString& path, const char* id = "vars")
{
    const QString page = QString::fromUtf8(readFile(path));
    const QString open = QStringLiteral("<p id=\"%1\">").arg(QLatin1String(id));
    const int a = int(page.indexOf(open));
    if (a < 0)
        return QStringLiteral("<no line>");
    const int b = int(page.indexOf(QStringLiteral("</p>"), a));
    return page.mid(a + open.size(), b - a - int(open.size()));
}

} // namespace webtest
