#pragma once
// The web album run without its window: one worker thread that makes every
// photo album of the project (with at least one photo) into a web album
// folder "<output folder>/WebAlbum/<album name>" with the template and style
// selected in the catalogue. Video albums and empty albums are skipped.
//
// Each album is made in a hidden folder beside its final place and renamed
// into place when complete (the name of an existing folder gets "-0001",
// "-0002", ...); a cancelled or failed album leaves nothing behind. Albums
// made earlier in the run stay.
//
// It posts to its notify target: WM_ENCODE_ALBUM_STARTED (wParam the
// album's index in the project), the page generator's WM_WEBALBUM_PROGRESS,
// WM_WEBALBUM_ALBUM_ENDED and WM_WEBALBUM_ALBUM_DONE, WM_DVD_RUN_FAILED
// (wParam 1, payload the RunFailure) when an album fails, and at the end
// WM_WEBALBUM_RUN_DONE (wParam 1 every album made, 0 cancelled or failed).
// A template that lacks a page is told through the handler (Ask) and the
// run goes on.
//
// The worker holds the guard "WebAlbumEncode" for its whole life.

#include "authoring/jobs/Run.h"
#include "authoring/jobs/RunHandler.h"

#include <QString>
#include <QStringList>

class CDVDAlbumImage;
class CDVDProject;
class CWebAlbumTemplates;

// The guard of the web album run ("WebAlbumEncode").
CZKWSingleFlag& WebAlbumEncodeGuard();

class CWebAlbumRun : public CRun {
public:
    // templates: the catalogue that names the output folder, the template
    // and the style (the program's GetWebTemplates()).
    CWebAlbumRun(CDVDProject& project, IRunHandler& handler, CWebAlbumTemplates& templates);
    // Cancels a run still going and joins the worker.
    ~CWebAlbumRun();

    // The first album's "index.html" (empty when no album was made), the
    // folders made, and the photos left out because they could not be read.
    QString GetFirstIndexPath() const { return m_firstIndex; }
    QStringList GetAlbumFolders() const { return m_folders; }
    QStringList GetSkippedPhotos() const { return m_skipped; }

private:
    void onStart() override;
    void run() override;
    // One album; false when the run must stop (failed or cancelled).
    bool makeAlbum(CDVDAlbumImage& album);

    CWebAlbumTemplates& m_templates;
    QString m_firstIndex;
    QStringList m_folders;
    QStringList m_skipped;
};
