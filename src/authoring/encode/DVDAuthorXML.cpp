#include "authoring/encode/DVDAuthorXML.h"

#include "authoring/encode/AlbumStreamPlan.h"
#include "authoring/encode/SubtitleFiles.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDProject.h"
#include "platform/log/Log.h"

#include <QSaveFile>
#include <QStringList>

#include <pugixml.hpp>

#include <sstream>

CDVDAuthorXML::CDVDAuthorXML(const CDVDProject* project)
    : m_project(project)
{
}

namespace {

// What follows album `title` (1-based) of `count` in a playback mode.
QString postCommand(int title, int count, int playbackMode)
{
    if (playbackMode == 3)
        return QStringLiteral("jump title %1;").arg(title);
    if (title < count)
        return QStringLiteral("jump title %1;").arg(title + 1);
    if (playbackMode == 2)
        return QStringLiteral("jump title 1;");
    return QStringLiteral("exit;");
}

} // namespace

QByteArray CDVDAuthorXML::BuildXml(int playbackMode) const
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("dvdauthor");
    if (!m_project)
        return {};
    const dvdenc::DvdVideoFormat format = DvdFormatForProject(*m_project);
    const int count = m_project->GetAlbumCount();

    pugi::xml_node vmgm = root.append_child("vmgm");
    if (count > 0)
        vmgm.append_child("fpc").text().set("jump title 1;");

    pugi::xml_node titles = root.append_child("titleset").append_child("titles");
    pugi::xml_node video = titles.append_child("video");
    video.append_attribute("format") = format.pal ? "pal" : "ntsc";
    video.append_attribute("aspect") = format.dvdauthorAspect().toUtf8().constData();
    pugi::xml_node audio = titles.append_child("audio");
    audio.append_attribute("format") = "ac3";
    audio.append_attribute("lang") = "en";
    bool anySubtitles = false;
    for (int i = 0; i < count; ++i)
        if (auto* photo = dynamic_cast<const CDVDAlbumImage*>(m_project->GetAlbum(i)))
            anySubtitles = anySubtitles || AlbumHasSubtitles(*photo);
    if (anySubtitles)
        titles.append_child("subpicture").append_attribute("lang") = "en";

    for (int i = 0; i < count; ++i) {
        const CDVDAlbumBase* album = m_project->GetAlbum(i);
        const AlbumStreamPlan plan = PlanAlbumStream(*album, format);
        QStringList chapters;
        for (int frame : plan.chapters)
            chapters << dvdenc::ChapterTime(frame, format.fpsNum(), format.fpsDen());
        if (chapters.isEmpty())
            chapters << QStringLiteral("0");
        pugi::xml_node pgc = titles.append_child("pgc");
        const auto* photo = dynamic_cast<const CDVDAlbumImage*>(album);
        if (photo && AlbumHasSubtitles(*photo))
            pgc.append_child("pre").text().set("subtitle=64;");
        pugi::xml_node vob = pgc.append_child("vob");
        vob.append_attribute("file") = (album->Get_strEncodeFileAllName() + QStringLiteral(".mpg")).toUtf8().constData();
        vob.append_attribute("chapters") = chapters.join(QLatin1Char(',')).toUtf8().constData();
        pgc.append_child("post").text().set(postCommand(i + 1, count, playbackMode).toUtf8().constData());
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return QByteArray::fromStdString(out.str());
}

BOOL CDVDAuthorXML::WriteDVDAuthorXMLFile(const QString& path, int playbackMode) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        LogError("Cannot write %s: %s", qUtf8Printable(path), qUtf8Printable(file.errorString()));
        return FALSE;
    }
    file.write(BuildXml(playbackMode));
    if (!file.commit()) {
        LogError("Cannot write %s: %s", qUtf8Printable(path), qUtf8Printable(file.errorString()));
        return FALSE;
    }
    return TRUE;
}
