#pragma once
// The authoring file "dvd.xml" of a DVD run: dvdauthor's XML for the disc.
//
// Without a disc menu (the only form so far) the disc starts its first
// album at once; each album is one title of a single title set, with a
// chapter at each photo (or clip) that starts a GOP of the album's stream,
// at most 99 a title (see AlbumStreamPlan and its chapter rule); after an album the player goes on by the playback
// mode: 0 and 1 play the next album and stop after the last, 2 goes back to
// the first after the last, 3 repeats the album. An album with subtitles
// shows them from its start.

#include "platform/core/WinTypes.h"

#include <QByteArray>
#include <QString>

class CDVDProject;

class CDVDAuthorXML {
public:
    explicit CDVDAuthorXML(const CDVDProject* project);

    // Album buttons per menu page (kept for the menu form).
    void Put_nMenuAlbumButtonCount(int count) { m_buttonsPerPage = count; }
    int Get_nMenuAlbumButtonCount() const { return m_buttonsPerPage; }

    // The file's text for a playback mode (0 to 3).
    QByteArray BuildXml(int playbackMode) const;
    // Writes it to path (under a temporary name, then renamed). TRUE when written.
    BOOL WriteDVDAuthorXMLFile(const QString& path, int playbackMode) const;

private:
    const CDVDProject* m_project;
    int m_buttonsPerPage = 0;
};
