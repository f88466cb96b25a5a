#pragma once
// The authoring file "dvd.xml" of a DVD run: dvdauthor's XML for the disc.
//
// Each album is one title of a single title set, with a chapter at each
// photo (or clip) that starts a GOP of the album's stream, at most 99 a title
// (see AlbumStreamPlan and its chapter rule). An album with subtitles shows
// them from its start.
//
// Without a disc menu the disc starts its first album at once; after an
// album the player goes on by the playback mode: 0 and 1 play the next album
// and stop after the last, 2 goes back to the first after the last, 3
// repeats the album.
//
// With a disc menu (SetMenuPages) the disc starts on menu page 1, in the
// video manager's menus: one menu per page, its album buttons jumping to
// their titles, its previous and next buttons to the neighbouring pages.
// A page plays in a loop, or goes on to the first album once when the disc
// should play the slideshow after the menu. After an album: 0 back to the
// menu page that holds its button, with that button highlighted; 1 the next
// album, and after the last back to page 1; 2 the next album, after the last
// the first; 3 the album again.

#include "platform/core/WinTypes.h"

#include <QByteArray>
#include <QString>

#include <vector>

class CDVDProject;
namespace pugi {
class xml_node;
}

// One menu page as the authoring file names it.
struct DVDAuthorMenuPage {
    QString file;         // the page's stream with its buttons
    int firstAlbum = 0;   // project index of its first album button
    int albumCount = 0;
    bool hasPrevious = false;
    bool hasNext = false;
};

class CDVDAuthorXML {
public:
    explicit CDVDAuthorXML(const CDVDProject* project);

    // Album buttons per menu page.
    void Put_nMenuAlbumButtonCount(int count) { m_buttonsPerPage = count; }
    int Get_nMenuAlbumButtonCount() const { return m_buttonsPerPage; }
    // The disc menu's pages (none: a disc without menu); after the menu
    // the disc plays the first album when playAfterMenu is set.
    void SetMenuPages(const std::vector<DVDAuthorMenuPage>& pages, bool playAfterMenu)
    {
        m_menuPages = pages;
        m_playAfterMenu = playAfterMenu;
    }

    // The file dvdauthor reads one album's stream from, instead of the
    // album's own stream (a FIFO the stream is fed into as it is written).
    void SetAlbumStreamFile(int album, const QString& file)
    {
        m_streamAlbum = album;
        m_streamFile = file;
    }

    // The file's text for a playback mode (0 to 3).
    QByteArray BuildXml(int playbackMode) const;
    // Writes it to path (under a temporary name, then renamed; a work file,
    // not flushed). TRUE when written; otherwise *why (when given) says why.
    BOOL WriteDVDAuthorXMLFile(const QString& path, int playbackMode, QString* why = nullptr) const;

private:
    void writeMenus(pugi::xml_node& vmgm, bool wide) const;

    const CDVDProject* m_project;
    int m_buttonsPerPage = 0;
    std::vector<DVDAuthorMenuPage> m_menuPages;
    bool m_playAfterMenu = false;
    int m_streamAlbum = -1;
    QString m_streamFile;
};
