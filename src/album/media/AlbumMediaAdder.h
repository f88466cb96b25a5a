#pragma once
// Every way of putting media into albums: the Add Photos and Add Video Clips
// dialogs, files and folders dropped from a file manager, slides copied from
// the explorer, slides dragged onto the album list, blank and colour slides,
// and background music (the explore bar's rows go in through the same
// calls, see ExploreBarDlg). It decides which album receives the media, when an
// album is made and how it is named, where new slides go, and tells the pages
// afterwards. Owned by the album editor (CAlbumEditorSite), whose operations
// of the same names forward here.
//
// Album references (CDVDAlbumImage*&, CDVDAlbumMovie*&): an operation that
// has to make an album stores it there, so the following files of the same
// operation go to it. Paths are stored exactly as given.

#include "platform/core/WinTypes.h"
#include "datamodel/DVDImage.h"

#include <QPoint>
#include <QString>
#include <QStringList>

class CAlbumEditorSite;
class CDVDProject;
class CDVDAlbumImage;
class CDVDAlbumMovie;
struct _DV_LIST_ITEM_DATA;

class CAlbumMediaAdder {
public:
    explicit CAlbumMediaAdder(CAlbumEditorSite& site);

    // Add Photos: the file dialog, then every chosen image into the selected
    // photo album (or a new one named after the first file's folder).
    // FALSE when the dialog was cancelled.
    BOOL AddPhotosFromFileDialog();
    // Add Video Clips: the same for clips. FALSE when cancelled.
    BOOL AddVideosFromFileDialog();
    // Files and folders dropped from a file manager, in drop order.
    void OnDropFiles(const QStringList& paths);

    // One photo file as a new slide after `after` (null: at the end) of the
    // album; a null album is made first, named name or, when name is empty,
    // after the file's folder. Queued in the photo cache. TRUE when added.
    // No photo list row is made: callers finish with RefreshAfterAdd.
    BOOL AddPhotoFile(CDVDAlbumImage*& album, const QString& path, CDVDImage* after, const QString& name);
    // A copy of slide (from the explorer) appended to the album (made when
    // null) with its photo list row. The new slide, or null.
    CDVDImage* AddImageToAlbum(CDVDAlbumImage*& album, const CDVDImage* slide);
    CDVDImage* AddImageToActiveAlbum(const CDVDImage* slide);
    // A clip inserted before `before` (null: at the end); a null album is made.
    BOOL AddVideoFile(CDVDAlbumMovie*& album, const QString& path, _DV_LIST_ITEM_DATA* before);
    BOOL AddVideoToAlbum(CDVDAlbumMovie*& album, const QString& path);
    // Background music when the file passes the size rule. FALSE when no
    // album entry could be selected.
    BOOL AddMusicToAlbum(CDVDAlbumImage*& album, const QString& path, BOOL photosTab, BOOL keepTab);
    BOOL AddMusicToActiveAlbum(const QString& path, BOOL photosTab, BOOL keepTab);
    // Add Background Music: the transition and music tab, then every audio
    // file selected in the explorer into the active album; with none
    // selected, the album options page's own add-music command.
    void AddBackgroundMusic();
    // Whether Add Background Music can add anything: explorer audio files are
    // selected, or the options page has its add-music command.
    BOOL CanAddBackgroundMusic();
    // A blank slide after the first selected slide of the active photo
    // album: a picture-file slide of picturePath on colour, or (empty path)
    // a colour slide of the program's blank picture. TRUE when added.
    BOOL AddBlankImage(const QString& picturePath, COLORREF colour);
    // Slides dragged from the photo list and released over the album list at
    // a screen point. FALSE when not dropped on an entry of the list.
    BOOL DropPhotosOnAlbumList(const QPoint& globalPos, const CDVDImageArray& slides, BOOL copy);
    // Shows the outcome of an add: album list, photo list, video list, sheet.
    void RefreshAfterAdd(CDVDAlbumImage* photoAlbum, CDVDAlbumMovie* videoAlbum, BOOL photosTab);
    // The pages after an add: timeline, status bar, buttons.
    void RefreshPages();

    // The slides one operation made.
    void ClearNewSlides() { m_newSlides.clear(); }
    void SelectNewSlides();
    const CDVDImageArray& NewSlides() const { return m_newSlides; }

    // The colour last chosen for blank slides (0 at start).
    COLORREF GetBlankColour() const { return m_blankColour; }
    void SetBlankColour(COLORREF colour) { m_blankColour = colour; }


private:
    // Picks the album that slides and music go to; see the .cpp.
    CDVDAlbumImage* chooseTarget(CDVDAlbumImage** ref);
    void discardIfEmpty(CDVDAlbumMovie*& album);
    // The name of a new album for a file: its folder's name.
    static QString albumNameForFile(const QString& path);

    CAlbumEditorSite& m_site;
    CDVDImageArray m_newSlides;
    COLORREF m_blankColour = 0;
};

// The program's blank picture: "<temporary base>/Images/blank.jpg" (1024 x
// 768, black), made when missing.
QString BlankImagePathFor(const CDVDProject& project);
