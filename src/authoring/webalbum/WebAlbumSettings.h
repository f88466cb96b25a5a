#pragma once
// WEBALBUMSETTINGS: everything the web album page generator needs for one
// album, built by the template catalogue from the chosen template and style
// and completed by the web album run.

#include "platform/messages/Messages.h"

#include <QString>

class CDVDAlbumImage;

namespace qfu {
class ManualResetEvent;
}

// Everything the page generator needs for one album. Copies share the album,
// the notify target and the cancel event.
struct WEBALBUMSETTINGS {
    CDVDAlbumImage* album = nullptr;
    QString templateFolder;          // template root + name, no trailing '/'
    QString styleFile;               // "<style>.css"; empty without styles
    QString outputFolder;            // the album's own output folder
    QString title = QStringLiteral("My Web Album");
    int flash = 0;                   // non-zero: index page plus "slides.xml"
    CPostTarget notifyWindow;        // progress and end messages
    int rows = 0;                    // thumbnail rows of one index page
    int columns = 0;                 // thumbnails in one row
    int slideWidth = 640;
    int slideHeight = 480;
    int thumbWidth = 120;
    int thumbHeight = 90;
    qfu::ManualResetEvent* cancelEvent = nullptr; // set means stop
};

