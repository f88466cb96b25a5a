#pragma once
// A DVD player's navigation over libdvdnav (a reader the project did not
// write), for the disc tests: it plays a title of a DVD folder, presses the
// remote's Menu key (the root menu) and says where the player went.

#include <QFile>
#include <QString>

#include <dvdnav/dvdnav.h>

#include <memory>

namespace dvdnavtest {

struct Landing {
    QString error;             // empty: the player got there
    bool playedTitle = false;  // the title's pictures ran before the key
    bool inDiscMenu = false;   // after the key: a menu of the video manager (the disc menu)
    int title = -1, menu = -1; // dvdnav_current_title_info there (title 0 and the menu's id in a menu)
};

// Plays title `title` of the DVD folder until its first pictures come,
// presses Menu and follows the player to the first block it shows.
inline Landing PressMenuDuringTitle(const QString& folder, int title)
{
    Landing l;
    dvdnav_t* opened = nullptr;
    if (dvdnav_open(&opened, QFile::encodeName(folder).constData()) != DVDNAV_STATUS_OK) {
        l.error = QStringLiteral("dvdnav_open failed");
        return l;
    }
    const std::unique_ptr<dvdnav_t, decltype(&dvdnav_close)> nav(opened, &dvdnav_close);
    const auto fail = [&](const char* what) {
        l.error = QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromUtf8(dvdnav_err_to_string(nav.get())));
        return l;
    };
    if (dvdnav_title_play(nav.get(), title) != DVDNAV_STATUS_OK)
        return fail("dvdnav_title_play");
    uint8_t block[DVD_VIDEO_LB_LEN];
    int event = 0, length = 0;
    // A player never waits forever on a still or for its decoder here.
    const auto next = [&]() {
        if (dvdnav_get_next_block(nav.get(), block, &event, &length) != DVDNAV_STATUS_OK)
            return false;
        if (event == DVDNAV_WAIT)
            dvdnav_wait_skip(nav.get());
        return true;
    };
    for (int i = 0; i < 4000 && !l.playedTitle; ++i) {
        if (!next())
            return fail("dvdnav_get_next_block in the title");
        if (event == DVDNAV_STILL_FRAME)
            dvdnav_still_skip(nav.get());
        if (event == DVDNAV_STOP)
            break;
        l.playedTitle = event == DVDNAV_BLOCK_OK && dvdnav_is_domain_vts(nav.get());
    }
    if (!l.playedTitle)
        return fail("the title did not play");
    if (dvdnav_menu_call(nav.get(), DVD_MENU_Root) != DVDNAV_STATUS_OK)
        return fail("dvdnav_menu_call");
    for (int i = 0; i < 4000; ++i) {
        if (!next())
            return fail("dvdnav_get_next_block after Menu");
        if (event == DVDNAV_STOP)
            return fail("the player stopped after Menu");
        if (event == DVDNAV_BLOCK_OK || event == DVDNAV_STILL_FRAME) {
            l.inDiscMenu = dvdnav_is_domain_vmgm(nav.get()) != 0;
            int32_t t = -1, part = -1;
            dvdnav_current_title_info(nav.get(), &t, &part);
            l.title = t;
            l.menu = part;
            return l;
        }
    }
    return fail("no menu came after Menu");
}

} // namespace dvdnavtest
