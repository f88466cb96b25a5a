#include "authoring/webalbum/WebAlbumGenerator.h"

#include "authoring/webalbum/WebAlbumNames.h"
#include "authoring/webalbum/WebAlbumPictures.h"
#include "authoring/webalbum/WebTemplateEngine.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDProject.h"
#include "platform/core/AtomicFile.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/sync/ManualResetEvent.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pugixml.hpp>

#include <sstream>

namespace {

using webalbum::CWebTemplateEngine;
using webalbum::HtmlEscaped;
using webalbum::UrlSegment;
using webalbum::WebTemplateToken;

// One published photo.
struct Photo {
    QString name;     // on disk, without extension
    QString link;     // the name percent-encoded for links
    QString path;     // the photo file (never published)
    QString label;
    QString format;   // the photo file's extension
    webalbum::PictureResult picture;
};

QString dateText(const QDateTime& t)
{
    return QString::asprintf("%d.%.2d.%.2d", t.date().year(), t.date().month(), t.date().day());
}

QString timeText(const QDateTime& t)
{
    return QString::asprintf("%d.%.2d.%.2d %.2d:%.2d:%.2d", t.date().year(), t.date().month(), t.date().day(),
                             t.time().hour(), t.time().minute(), t.time().second());
}

class Generator {
public:
    Generator(const WEBALBUMSETTINGS& settings, WebAlbumReport& report)
        : m_s(settings), m_report(report), m_out(QDir::cleanPath(settings.outputFolder))
    {
    }

    int run();

private:
    enum class Column { IndexPage, SlidePage, SlideIterator };

    int fail(const QString& problem, const QString& detail = {});
    int templateProblem(const QString& problem);
    int cancelled();
    bool convertPictures();
    void copyResources();
    int flashKind();
    int pageKind();
    bool writeIndexPage(int k, bool frames, int& r);
    void fileIterator(int pageEnd, int& r);
    void rowIterator(int& r);
    bool writeSlidePages(const QString& tpl, bool frames);
    void setImageVariables(const Photo& photo, int id, Column column);
    QString indexName(int page, bool frames) const;
    // The path of rel below the output folder; empty for anything that
    // would land outside it.
    QString target(const QString& rel) const;
    QString readTemplate(const QString& file) const;
    bool savePage(const QString& rel);
    void post(UINT message, WPARAM w = 0) const { m_s.notifyWindow.Post(message, w); }

    const WEBALBUMSETTINGS& m_s;
    WebAlbumReport& m_report;
    const QString m_out;
    QList<Photo> m_photos;
    CWebTemplateEngine m_engine;
    int m_rows = 1;
    int m_columns = 1;
};

int Generator::fail(const QString& problem, const QString& detail)
{
    post(WM_WEBALBUM_ALBUM_ENDED);
    m_report.outcome = WebAlbumReport::Failed;
    m_report.problem = problem;
    m_report.detail = detail;
    LogError("Web album: %s %s", qUtf8Printable(problem), qUtf8Printable(detail));
    return 1;
}

int Generator::templateProblem(const QString& problem)
{
    post(WM_WEBALBUM_ALBUM_ENDED);
    m_report.outcome = WebAlbumReport::MadeWithProblem;
    m_report.problem = problem;
    LogPrintf("Web album: %s", qUtf8Printable(problem));
    return 0;
}

int Generator::cancelled()
{
    post(WM_WEBALBUM_PROGRESS, 0);
    post(WM_WEBALBUM_ALBUM_ENDED);
    m_report.outcome = WebAlbumReport::Cancelled;
    return 1;
}

QString Generator::target(const QString& rel) const
{
    const QString path = QDir::cleanPath(m_out + QLatin1Char('/') + rel);
    if (m_out.isEmpty() || !path.startsWith(m_out + QLatin1Char('/')))
        return {};
    return path;
}

QString Generator::readTemplate(const QString& file) const
{
    QFile f(m_s.templateFolder + QLatin1Char('/') + file);
    if (m_s.templateFolder.isEmpty() || !f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    return text.isNull() ? QStringLiteral("") : text;
}

bool Generator::savePage(const QString& rel)
{
    const QString path = target(rel);
    QString why;
    const bool ok = !path.isEmpty() && m_engine.SaveTemplateOutput(path, &why);
    m_engine.ClearOutput();
    if (!ok) {
        fail(QStringLiteral("A page of the web album could not be written."), rel + QStringLiteral(": ") + why);
        return false;
    }
    return true;
}

int Generator::run()
{
    if (!m_s.album) {
        post(WM_WEBALBUM_PROGRESS, 0);
        return fail(QStringLiteral("There is no album to publish."));
    }
    for (const char* sub : {"slides", "thumbs", "res"})
        if (!QDir().mkpath(m_out + QLatin1Char('/') + QLatin1String(sub)))
            return fail(QStringLiteral("The web album folder could not be made."), m_out);

    m_engine.SetVariable(QStringLiteral("Encoding"), QStringLiteral("UTF-8"));
    m_engine.SetVariable(QStringLiteral("ResourcePath"), QStringLiteral("res"));
    m_engine.SetVariable(QStringLiteral("StylePath"), QStringLiteral("res/styles.css"));
    for (const char* empty : {"Copyright", "CreatorSite", "SponsorSite", "Creator"})
        m_engine.SetVariable(QLatin1String(empty), QString());
    m_engine.SetVariable(QStringLiteral("AlbumTitle"), HtmlEscaped(m_s.title));

    if (!convertPictures())
        return cancelled();
    if (m_photos.isEmpty())
        return fail(QStringLiteral("None of the photos of this album could be read."));
    copyResources();
    return m_s.flash ? flashKind() : pageKind();
}

bool Generator::convertPictures()
{
    const CDVDAlbumImage& album = *m_s.album;
    QStringList namingPaths;
    webalbum::PictureJob job;
    for (int i = 0; i < album.GetDVDImageCount(); ++i) {
        const CDVDImage* slide = album.GetDVDImage(i);
        if (!slide)
            continue;
        webalbum::PictureSource src;
        src.slide = slide;
        src.wide = album.GetProject() && album.GetProject()->GetOptionsData()->nCorrection == 2;
        src.colour = slide->Get_nImageType() == CDVDImage::TypeColor;
        src.path = src.colour ? QString() : slide->Get_strPathName();
        src.colourValue = slide->Get_clrBackground();
        src.rotation = slide->Get_nRotateAngle();
        src.background = album.Get_clrBackground();
        job.sources << src;
        namingPaths << (src.colour ? QStringLiteral("blank") : src.path);
    }
    const QStringList names = webalbum::UniquePictureNames(namingPaths);
    for (int i = 0; i < job.sources.size(); ++i)
        job.sources[i].name = names[i];
    job.slidesFolder = m_out + QStringLiteral("/slides");
    job.thumbsFolder = m_out + QStringLiteral("/thumbs");
    job.slideBox = QSize(std::max(1, m_s.slideWidth), std::max(1, m_s.slideHeight));
    job.thumbBox = QSize(std::max(1, m_s.thumbWidth), std::max(1, m_s.thumbHeight));
    job.cancelEvent = m_s.cancelEvent;
    const int count = int(job.sources.size());
    job.progress = [this, count](int done) { post(WM_WEBALBUM_PROGRESS, WPARAM(100 * done / count)); };

    QList<webalbum::PictureResult> results;
    if (count > 0 && !webalbum::MakePictures(job, results))
        return false;
    int k = 0;
    for (int i = 0; i < album.GetDVDImageCount(); ++i) {
        const CDVDImage* slide = album.GetDVDImage(i);
        if (!slide)
            continue;
        const webalbum::PictureSource& src = job.sources[k];
        const webalbum::PictureResult& res = results[k++];
        if (!res.ok) {
            m_report.skipped << (src.colour ? QStringLiteral("blank") : src.path);
            continue;
        }
        Photo p;
        p.name = src.name;
        p.link = UrlSegment(src.name);
        p.path = src.path;
        p.label = slide->Get_strLabel();
        p.format = src.colour ? QString() : QFileInfo(src.path).suffix();
        p.picture = res;
        m_photos << p;
    }
    m_report.published = int(m_photos.size());
    return true;
}

void Generator::copyResources()
{
    if (m_s.templateFolder.isEmpty())
        return;
    // Plain files only: a link in a template's res folder could otherwise
    // publish a file of this computer.
    const QFileInfoList files = QDir(m_s.templateFolder + QStringLiteral("/res")).entryInfoList(QDir::Files);
    for (const QFileInfo& f : files) {
        const QString to = target(QStringLiteral("res/") + f.fileName());
        if (f.isSymLink() || to.isEmpty())
            continue;
        QFile::remove(to);
        QFile::copy(f.filePath(), to);
    }
    const QString style = QFileInfo(m_s.styleFile).fileName();
    const QFileInfo sheet(m_s.templateFolder + QStringLiteral("/styles/") + style);
    const QString to = target(QStringLiteral("res/styles.css"));
    if (!style.isEmpty() && sheet.isFile() && !sheet.isSymLink() && !to.isEmpty()) {
        QFile::remove(to);
        QFile::copy(sheet.filePath(), to);
    }
}

int Generator::flashKind()
{
    const QString tpl = readTemplate(QStringLiteral("index.htt"));
    if (tpl.isNull())
        return templateProblem(QStringLiteral("Cannot find index.htt."));
    m_engine.BeginTemplatePage(tpl);
    m_engine.ExpandTemplate();
    if (!savePage(QStringLiteral("index.html")))
        return 1;

    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = doc.append_child("Slides");
    for (int i = 0; i < m_photos.size(); ++i) {
        const Photo& p = m_photos[i];
        pugi::xml_node node = root.append_child("slideNode");
        const auto utf8 = [](const QString& s) { return s.toUtf8().toStdString(); };
        node.append_attribute("jpegURL") = utf8(QStringLiteral("thumbs/") + p.link + QStringLiteral(".jpg")).c_str();
        node.append_attribute("xthumb") = p.picture.thumb.width();
        node.append_attribute("ythumb") = p.picture.thumb.height();
        node.append_attribute("d_URL") = utf8(QStringLiteral("slides/") + p.link + QStringLiteral(".jpg")).c_str();
        node.append_attribute("xslide") = p.picture.slide.width();
        node.append_attribute("yslide") = p.picture.slide.height();
        node.append_attribute("comm") = "";
        // The picture's published name, never the photo's path here.
        node.append_attribute("listtext") =
            utf8(QStringLiteral("Image information %1:  %2.jpg").arg(i).arg(p.name)).c_str();
        node.text().set(utf8(p.label).c_str());
    }
    std::ostringstream xml;
    doc.save(xml, "  ", pugi::format_default, pugi::encoding_utf8);
    const QString path = target(QStringLiteral("slides.xml"));
    QString why;
    if (path.isEmpty() || !qfu::writeFileAtomically(path, QByteArray::fromStdString(xml.str()), &why)) {
        m_report.outcome = WebAlbumReport::Failed;
        m_report.problem = QStringLiteral("The slide list could not be written.");
        m_report.detail = why;
        return 1;
    }
    post(WM_WEBALBUM_ALBUM_ENDED);
    post(WM_WEBALBUM_ALBUM_DONE);
    return 0;
}

QString Generator::indexName(int page, bool frames) const
{
    const QString stem = frames ? QStringLiteral("index-frame") : QStringLiteral("index");
    return page <= 1 ? stem + QStringLiteral(".html") : stem + QString::number(page) + QStringLiteral(".html");
}

void Generator::setImageVariables(const Photo& p, int id, Column column)
{
    CWebTemplateEngine& e = m_engine;
    e.SetVariable(QStringLiteral("ImageID"), QString::number(id));
    e.SetVariable(QStringLiteral("ImageFormat"), HtmlEscaped(p.format));
    e.SetVariable(QStringLiteral("ImageComment"), QString());
    e.SetVariable(QStringLiteral("ImageFullLabel"), HtmlEscaped(p.label));
    e.SetVariable(QStringLiteral("ImageLabel"), HtmlEscaped(webalbum::ShortLabel(p.label)));
    // Sizes of the picture in hand, also in a slide page's filmstrip.
    e.SetVariable(QStringLiteral("ImageWidth"), QString::number(p.picture.slide.width()));
    e.SetVariable(QStringLiteral("ImageHeight"), QString::number(p.picture.slide.height()));
    e.SetVariable(QStringLiteral("ThumbnailWidth"), QString::number(p.picture.thumb.width()));
    e.SetVariable(QStringLiteral("ThumbnailHeight"), QString::number(p.picture.thumb.height()));
    e.SetVariable(QStringLiteral("ImageDate"), dateText(p.picture.modified));
    e.SetVariable(QStringLiteral("ImageTime"), timeText(p.picture.modified));
    e.SetVariable(QStringLiteral("ImageSize"), QString::number(p.picture.fileSize));
    const QString jpg = p.link + QStringLiteral(".jpg");
    switch (column) {
    case Column::IndexPage:
        e.SetVariable(QStringLiteral("CloseupPath"), QStringLiteral("slides/") + p.link + QStringLiteral(".html"));
        e.SetVariable(QStringLiteral("ImagePath"), QStringLiteral("slides/") + jpg);
        e.SetVariable(QStringLiteral("ThumbnailPath"), QStringLiteral("thumbs/") + jpg);
        break;
    case Column::SlidePage:
        e.SetVariable(QStringLiteral("ImagePath"), jpg);
        e.SetVariable(QStringLiteral("ThumbnailPath"), QStringLiteral("../thumbs/") + jpg);
        e.SetVariable(QStringLiteral("CurrentSlide"), p.link + QStringLiteral(".html"));
        break;
    case Column::SlideIterator:
        e.SetVariable(QStringLiteral("CloseupPath"), QStringLiteral("../slides/") + p.link + QStringLiteral(".html"));
        e.SetVariable(QStringLiteral("ImagePath"), QStringLiteral("../slides/") + jpg);
        e.SetVariable(QStringLiteral("ThumbnailPath"), QStringLiteral("../thumbs/") + jpg);
        break;
    }
}

int Generator::pageKind()
{
    const int count = int(m_photos.size());
    // A template without rows or columns still shows one picture per row.
    m_rows = std::max(1, m_s.rows);
    m_columns = std::max(1, m_s.columns);
    const int perPage = m_rows * m_columns;
    const int pages = (count - 1) / perPage + 1;

    CWebTemplateEngine& e = m_engine;
    const Photo& first = m_photos.first();
    const Photo& last = m_photos.last();
    e.SetVariable(QStringLiteral("FirstSlide"), first.link + QStringLiteral(".html"));
    e.SetVariable(QStringLiteral("FirstLink"), QStringLiteral("slides/") + first.link + QStringLiteral(".html"));
    e.SetVariable(QStringLiteral("LastSlide"), last.link + QStringLiteral(".html"));
    e.SetVariable(QStringLiteral("ImageNum"), QString::number(count));
    e.SetVariable(QStringLiteral("TotalIndexNum"), QString::number(pages));
    e.SetVariable(QStringLiteral("MaxRowNum"), QString::number(m_rows));
    e.SetVariable(QStringLiteral("MaximumColNum"), QString::number(m_columns));
    e.SetVariable(QStringLiteral("MaximumSlideWidth"), QString::number(m_s.slideWidth));
    e.SetVariable(QStringLiteral("MaximumSlideHeight"), QString::number(m_s.slideHeight));
    e.SetVariable(QStringLiteral("MaximumThumbnailWidth"), QString::number(m_s.thumbWidth));
    e.SetVariable(QStringLiteral("MaximumThumbnailHeight"), QString::number(m_s.thumbHeight));
    e.SetVariable(QStringLiteral("CurrentTime"), timeText(QDateTime::currentDateTime()));

    const QString frameset = readTemplate(QStringLiteral("frameset.htt"));
    const bool frames = !frameset.isNull();
    e.SetVariable(QStringLiteral("FirstIndex"), indexName(1, frames));
    e.SetVariable(QStringLiteral("LastIndex"), indexName(pages, frames));
    if (frames) {
        e.BeginTemplatePage(frameset);
        e.ExpandTemplate();
        if (!savePage(QStringLiteral("index.html")))
            return 1;
    }

    const QString index = readTemplate(QStringLiteral("index.htt"));
    if (index.isNull())
        return templateProblem(QStringLiteral("Cannot find index.htt."));
    e.BeginTemplatePage(index);
    int r = 0;
    for (int k = 1; k <= pages; ++k)
        if (!writeIndexPage(k, frames, r))
            return 1;

    e.SetVariable(QStringLiteral("ResourcePath"), QStringLiteral("../res"));
    e.SetVariable(QStringLiteral("StylePath"), QStringLiteral("../res/styles.css"));
    const QString slide = readTemplate(QStringLiteral("slide.htt"));
    if (slide.isNull())
        return templateProblem(QStringLiteral("Cannot find slide.htt."));
    if (!writeSlidePages(slide, frames))
        return 1;
    post(WM_WEBALBUM_ALBUM_ENDED);
    post(WM_WEBALBUM_ALBUM_DONE);
    return 0;
}

bool Generator::writeIndexPage(int k, bool frames, int& r)
{
    CWebTemplateEngine& e = m_engine;
    const int count = int(m_photos.size());
    const int perPage = m_rows * m_columns;
    const int pages = (count - 1) / perPage + 1;
    e.RestartPage();
    const bool lastPage = k == pages;
    const int onPage = lastPage ? count - (k - 1) * perPage : perPage;
    e.SetVariable(QStringLiteral("CurrentIndexID"), QString::number(k));
    e.SetVariable(QStringLiteral("PageRowNum"), QString::number(lastPage ? (onPage - 1) / m_columns + 1 : m_rows));
    e.SetVariable(QStringLiteral("PageImageNum"), QString::number(onPage));
    e.SetVariable(QStringLiteral("PreviousIndex"), k == 1 ? QString() : indexName(k - 1, frames));
    e.SetVariable(QStringLiteral("NextIndex"), lastPage ? QString() : indexName(k + 1, frames));

    WebTemplateToken token;
    while (e.NextTemplateToken(token)) {
        if (token.text.contains(QLatin1String("<ca:fileiterator>")))
            fileIterator(k * perPage, r);
        else if (token.text.contains(QLatin1String("<ca:rowiterator>")))
            rowIterator(r);
        else
            e.ProcessTemplateToken(token);
    }
    return savePage(indexName(k, frames));
}

void Generator::fileIterator(int pageEnd, int& r)
{
    CWebTemplateEngine& e = m_engine;
    const int body = e.GetCursor();
    bool any = false;
    while (r < pageEnd && r < m_photos.size()) {
        setImageVariables(m_photos[r], r + 1, Column::IndexPage);
        e.SetCursor(body);
        e.ProcessTemplateUntil(QStringLiteral("</ca:fileiterator>"));
        ++r;
        any = true;
    }
    if (!any) {
        // No picture for this page: step over the body.
        e.SetCursor(body);
        WebTemplateToken skip;
        while (e.NextTemplateToken(skip) && !skip.text.contains(QLatin1String("</ca:fileiterator>"))) {
        }
    }
}

void Generator::rowIterator(int& r)
{
    CWebTemplateEngine& e = m_engine;
    const int rowBody = e.GetCursor();
    const int count = int(m_photos.size());
    bool any = false;
    for (int row = 0; row < m_rows && r < count; ++row) {
        any = true;
        e.SetCursor(rowBody);
        e.ProcessTemplateUntil(QStringLiteral("<ca:coliterator>"));
        const int colBody = e.GetCursor();
        for (int col = 0; col < m_columns && r < count; ++col) {
            setImageVariables(m_photos[r], r + 1, Column::IndexPage);
            e.SetCursor(colBody);
            e.ProcessTemplateUntil(QStringLiteral("</ca:coliterator>"));
            ++r;
        }
        e.ProcessTemplateUntil(QStringLiteral("</ca:rowiterator>"));
    }
    if (!any) {
        e.SetCursor(rowBody);
        WebTemplateToken skip;
        while (e.NextTemplateToken(skip) && !skip.text.contains(QLatin1String("</ca:rowiterator>"))) {
        }
    }
}

bool Generator::writeSlidePages(const QString& tpl, bool frames)
{
    CWebTemplateEngine& e = m_engine;
    const int count = int(m_photos.size());
    const int perPage = m_rows * m_columns;
    for (int j = 0; j < count; ++j) {
        const Photo& p = m_photos[j];
        setImageVariables(p, j + 1, Column::SlidePage);
        const Photo* prev = j > 0 ? &m_photos[j - 1] : nullptr;
        const Photo* next = j + 1 < count ? &m_photos[j + 1] : nullptr;
        e.SetVariable(QStringLiteral("PreviousSlide"), prev ? prev->link + QStringLiteral(".html") : QString());
        e.SetVariable(QStringLiteral("PreviousThumbnail"),
                      prev ? QStringLiteral("../thumbs/") + prev->link + QStringLiteral(".jpg") : QString());
        e.SetVariable(QStringLiteral("NextSlide"), next ? next->link + QStringLiteral(".html") : QString());
        e.SetVariable(QStringLiteral("NextThumbnail"),
                      next ? QStringLiteral("../thumbs/") + next->link + QStringLiteral(".jpg") : QString());
        e.SetVariable(QStringLiteral("SlideIndexPage"), indexName(j / perPage + 1, frames));
        e.BeginTemplatePage(tpl);
        WebTemplateToken token;
        while (e.NextTemplateToken(token)) {
            if (!token.text.contains(QLatin1String("<ca:fileiterator>"))) {
                e.ProcessTemplateToken(token);
                continue;
            }
            const int body = e.GetCursor();
            for (int i = 0; i < count; ++i) {
                setImageVariables(m_photos[i], i + 1, Column::SlideIterator);
                e.SetCursor(body);
                e.ProcessTemplateUntil(QStringLiteral("</ca:fileiterator>"));
            }
            setImageVariables(p, j + 1, Column::SlidePage);
        }
        if (!savePage(QStringLiteral("slides/") + p.name + QStringLiteral(".html")))
            return false;
    }
    return true;
}

} // namespace

int GenerateWebAlbum(const WEBALBUMSETTINGS& settings, WebAlbumReport* report)
{
    WebAlbumReport own;
    WebAlbumReport& r = report ? *report : own;
    r = WebAlbumReport();
    return Generator(settings, r).run();
}
