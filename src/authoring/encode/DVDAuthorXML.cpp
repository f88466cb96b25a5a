#include "authoring/encode/DVDAuthorXML.h"

#include "authoring/encode/AlbumStreamPlan.h"
#include "authoring/encode/SubtitleFiles.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDProject.h"
#include "platform/core/AtomicFile.h"
#include "platform/log/Log.h"

#include <QStringList>

#include <pugixml.hpp>

#include <sstream>

CDVDAuthorXML::CDVDAuthorXML(const CDVDProject* project)
    : m_project(project)
{
}

namespace {

// What follows album `title` (1-based) of `count` in a playback mode, on a
// disc with a menu: menuPage and button (1-based) hold the album's button.
QString menuPostCommand(int title, int count, int playbackMode, int menuPage, int button)
{
    switch (playbackMode) {
    case 0:
        return QStringLiteral("g1 = %1; call vmgm menu %2;").arg(button * 1024).arg(menuPage);
    case 1:
        if (title < count)
            return QStringLiteral("jump title %1;").arg(title + 1);
        return QStringLiteral("g1 = 1024; call vmgm menu 1;");
    case 2:
        return QStringLiteral("jump title %1;").arg(title < count ? title + 1 : 1);
    default:
        return QStringLiteral("jump title %1;").arg(title);
    }
}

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
    const bool withMenu = !m_menuPages.empty() && count > 0;
    if (withMenu) {
        vmgm.append_child("fpc").text().set("g1 = 0; jump menu 1;");
        writeMenus(vmgm, format.aspectCode == 3);
    } else if (count > 0) {
        vmgm.append_child("fpc").text().set("jump title 1;");
    }

    pugi::xml_node titleset = root.append_child("titleset");
    if (withMenu) {
        // A player's Menu (root menu) key during an album calls the title
        // set's root menu: it leads straight back to the disc menu.
        pugi::xml_node menus = titleset.append_child("menus");
        pugi::xml_node menuVideo = menus.append_child("video");
        menuVideo.append_attribute("format") = format.pal ? "pal" : "ntsc";
        menuVideo.append_attribute("aspect") = format.dvdauthorAspect().toUtf8().constData();
        pugi::xml_node root = menus.append_child("pgc");
        root.append_attribute("entry") = "root";
        root.append_child("pre").text().set("jump vmgm menu 1;");
    }
    pugi::xml_node titles = titleset.append_child("titles");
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
        const QString stream =
            i == m_streamAlbum ? m_streamFile : album->Get_strEncodeFileAllName() + QStringLiteral(".mpg");
        vob.append_attribute("file") = stream.toUtf8().constData();
        vob.append_attribute("chapters") = chapters.join(QLatin1Char(',')).toUtf8().constData();
        // Without a menu the disc plays on as the preview does: the next
        // album, after the last the first. The navigator's choice is greyed
        // then, and "repeat" left the other albums out of reach.
        QString post = postCommand(i + 1, count, withMenu ? playbackMode : 2);
        if (withMenu) {
            int page = 1, button = 1;
            for (size_t p = 0; p < m_menuPages.size(); ++p) {
                const DVDAuthorMenuPage& mp = m_menuPages[p];
                if (i >= mp.firstAlbum && i < mp.firstAlbum + mp.albumCount) {
                    page = int(p) + 1;
                    button = i - mp.firstAlbum + 1;
                }
            }
            post = menuPostCommand(i + 1, count, playbackMode, page, button);
        }
        pgc.append_child("post").text().set(post.toUtf8().constData());
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return QByteArray::fromStdString(out.str());
}

void CDVDAuthorXML::writeMenus(pugi::xml_node& vmgm, bool wide) const
{
    const dvdenc::DvdVideoFormat format = DvdFormatForProject(*m_project);
    pugi::xml_node menus = vmgm.append_child("menus");
    pugi::xml_node video = menus.append_child("video");
    video.append_attribute("format") = format.pal ? "pal" : "ntsc";
    video.append_attribute("aspect") = format.dvdauthorAspect().toUtf8().constData();
    if (wide)
        video.append_attribute("widescreen") = "nopanscan";
    pugi::xml_node audio = menus.append_child("audio");
    audio.append_attribute("format") = "ac3";
    audio.append_attribute("lang") = "en";
    pugi::xml_node sub = menus.append_child("subpicture");
    sub.append_attribute("lang") = "en";
    if (wide) {
        pugi::xml_node s0 = sub.append_child("stream");
        s0.append_attribute("id") = 0;
        s0.append_attribute("mode") = "widescreen";
        pugi::xml_node s1 = sub.append_child("stream");
        s1.append_attribute("id") = 1;
        s1.append_attribute("mode") = "letterbox";
    }
    for (size_t p = 0; p < m_menuPages.size(); ++p) {
        const DVDAuthorMenuPage& page = m_menuPages[p];
        pugi::xml_node pgc = menus.append_child("pgc");
        if (p == 0)
            pgc.append_attribute("entry") = "title";
        // Coming back from an album: its button is highlighted.
        pgc.append_child("pre").text().set("if (g1 gt 0) { button = g1; g1 = 0; }");
        pgc.append_child("vob").append_attribute("file") = page.file.toUtf8().constData();
        int n = 0;
        auto button = [&pgc, &n](const QString& command) {
            pugi::xml_node b = pgc.append_child("button");
            b.append_attribute("name") = QStringLiteral("b%1").arg(++n).toUtf8().constData();
            b.text().set(command.toUtf8().constData());
        };
        for (int k = 0; k < page.albumCount; ++k)
            button(QStringLiteral("jump title %1;").arg(page.firstAlbum + k + 1));
        if (page.hasPrevious)
            button(QStringLiteral("jump menu %1;").arg(p));
        if (page.hasNext)
            button(QStringLiteral("jump menu %1;").arg(p + 2));
        pgc.append_child("post").text().set(m_playAfterMenu ? "jump title 1;" : "jump cell 1;");
    }
}

BOOL CDVDAuthorXML::WriteDVDAuthorXMLFile(const QString& path, int playbackMode, QString* why) const
{
    QString reason;
    if (!qfu::writeWorkFile(path, BuildXml(playbackMode), &reason)) {
        LogError("Cannot write %s: %s", qUtf8Printable(path), qUtf8Printable(reason));
        if (why)
            *why = reason;
        return FALSE;
    }
    return TRUE;
}
