#pragma once
// CMenuEncoder: every page of a disc menu as a DVD menu stream. For each
// page it draws the page (or, over a moving background, the page's overlay),
// encodes the picture with the menu music into an MPEG-2 program stream, and
// adds the button highlights as a subpicture with spumux (two subpicture
// streams for a 16:9 menu: widescreen and letterboxed). What it made - the
// page files and their buttons - is what the authoring file names.
//
// It lays its pages out from a template and the project on its own, never
// touching the program's current menu page, so it runs on a worker thread
// while the project is left alone (the encode run is modal). Pages encode
// side by side. It posts to the notify target: WM_MENU_ENCODE_PHASE (0 and 1
// around the music, 2 + n when page n starts, 2 at the end) and
// WM_ENCODE_FRAMES_DONE with the frames of the pages finished. A cancel
// event stops every tool at once.

#include "authoring/menu/engine/MenuPage.h"
#include "authoring/menu/engine/MenuTemplate.h"

#include "mediaplatform/encoding/DvdFormat.h"
#include "platform/messages/Messages.h"

#include <QString>

#include <array>
#include <vector>

class CDVDProject;
namespace qfu {
class ManualResetEvent;
}

// One encoded page, for the authoring file.
struct MenuEncodedPage {
    QString file;        // the page's program stream with its subpicture(s)
    int firstAlbum = 0;  // project index of its first album button
    int albumCount = 0;
    bool hasPrevious = false;
    bool hasNext = false;
    int buttonCount = 0; // album buttons, then previous, then next
};

struct MenuEncodeParams {
    discmenu::MenuTemplate menuTemplate;
    CDVDProject* project = nullptr;
    QString workFolder;               // where the pages and their parts go
    dvdenc::DvdVideoFormat format;    // PAL or NTSC, 4:3 (aspect 2) or 16:9 (3)
    CPostTarget notify;
    // Frames encoded go to notify as WM_ENCODE_FRAMES_DONE; off when the
    // menu is made beside other encodes whose frames the run counts.
    bool postFrames = true;
    qfu::ManualResetEvent* cancelEvent = nullptr;
    int parallelPages = 0;            // 0: from the processors
    int backgroundKey = 0;
};

struct MenuEncodeResult {
    bool ok = false;
    bool cancelled = false;
    QString failure;                  // what went wrong (for the log and the user)
    std::vector<MenuEncodedPage> pages;
    int framesPerPage = 0;
};

class CMenuEncoder {
public:
    // The pages' frames and music length for the project, without encoding:
    // what the run's progress counts.
    static int FramesPerPage(const MenuEncodeParams& params);
    // Lays out the pages (on the calling thread), then encodes them.
    static MenuEncodeResult EncodeAllPages(const MenuEncodeParams& params);
};

// The spumux control file of a page: its button rectangles (output pixels,
// in the page's button order) with their up, down, left and right
// neighbours, the highlight and select pictures. Exposed for tests.
QByteArray MenuSpumuxXml(const std::vector<QRect>& buttons, const QString& highlight, const QString& select,
                         bool pal);
// For each button the index of its neighbour above, below, left and right
// (-1: none), by where the buttons lie.
std::vector<std::array<int, 4>> MenuButtonNeighbours(const std::vector<QRect>& buttons);
