#pragma once
// The web album page generator: makes one photo album's web album in its
// output folder from a template (WebAlbumTemplates.h):
//   slides/<name>.jpg, thumbs/<name>.jpg   every photo that could be read
//   res/                  the template's res files and res/styles.css
//   index.html            the first index page (or the frameset)
//   index2.html ...       the further index pages
//   index-frame.html ...  the index pages when the template has a frameset
//   slides/<name>.html    one page per photo, with previous and next
//   slides.xml            instead of the pages, for a template of the
//                         "Flash" kind (its index page reads the list)
//
// Every name in a link is percent-encoded and every text in a page escaped
// for HTML (WebAlbumNames.h); nothing published holds a path of this
// computer. Photos that cannot be read are left out of the pages: the
// counts, the index pages and previous/next only know the photos published.
// A template with 0 rows or columns counts as 1. Everything is written
// below the output folder and nowhere else.
//
// Messages posted to the settings' notify window: WM_WEBALBUM_PROGRESS (the
// percentage of photos converted; 0 when stopped), WM_WEBALBUM_ALBUM_ENDED
// at every end, WM_WEBALBUM_ALBUM_DONE after it when the album was made.
// Runs on the web album run's worker thread; one generation at a time per
// settings record (the engine state is the call's own).

#include "authoring/webalbum/WebAlbumSettings.h"

#include <QString>
#include <QStringList>

struct WebAlbumReport {
    enum Outcome {
        Made,              // every page written
        MadeWithProblem,   // counts as made, but the template lacked a page:
                           // problem says which (the run shows it)
        Failed,            // problem says why
        Cancelled
    };
    Outcome outcome = Made;
    // An English text for the user, looked up in the language file's
    // dictionary ("Cannot find index.htt.", ...), and what it is about.
    QString problem;
    QString detail;
    int published = 0;            // photos in the pages
    QStringList skipped;          // photos left out (their paths)
};

// 0 when the album's web album was made (or counts as made), non-zero when
// it failed or was cancelled. report, when given, says which and why.
int GenerateWebAlbum(const WEBALBUMSETTINGS& settings, WebAlbumReport* report = nullptr);
