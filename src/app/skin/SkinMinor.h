#pragma once
// The secondary skin (reached through GetUiResources): the smaller pieces of
// the look that many windows share, read from the same skin file as CSkin
// (Skin.h):
//   <skin_minor>
//     <misc_bitmap folder=>        <bitmap id="0..18" file=/> ...
//     <dialog_hint_bitmap folder=> <bitmap id="0..12" background=/> ...
//     <output_format_group folder= bk_color= bk_select_color= text_color= text_select_color=>
//                                  <bitmap id="0..15" file=/> ...
//     <album_preview_play_begin_button ...> and the other 18 bars, as CSkin's bars
//   </skin_minor>
//   <album_list folder= normal= selected= grayed= normal_video= selected_video= grayed_video=/>
// Bitmaps lie at <installation>/skins/<skin folder>/<part folder>/<file>.
// Every part opens the skin file itself when it loads and loads nothing when
// the file can't be read. Pictures are QImages: a null image stands for a
// picture that could not be loaded, and callers then show nothing.

#include "app/skin/SkinImageList.h"
#include "platform/core/WinTypes.h"

#include <QImage>
#include <QString>

#include <array>
#include <memory>

class CCoolButtonBar;
class CSkinMinor;

// The pictures at the top of dialogs, loaded on first use and cached.
// Ids: 0 "Album Name", 1 "Album Properties", 2 "Photo Options", 3 "Transition
// Options", 4 "Randomize Transition Effect", 5 "Import Audio CD Tracks",
// 6 "Record Sound from Input Source", 7 "Edit Background Music of Photo Album",
// 10 the progress dialogs of the disc, VCD/SVCD and web album runs, 11 the
// processing-error dialog, 12 the video-file encoding dialog.
// A dialog's hint picture made width pixels wide, so that the banner spans
// its dialog: the left part (the picture's sign) and the right part (its
// ornaments) stay as drawn, the plain middle is stretched across the rest. A
// narrower width keeps the picture's left part; a null picture stays null.
QImage WidenHintBitmap(const QImage& picture, int width);

class CSkinHintBitmaps {
public:
    static constexpr int kCount = 13;
    explicit CSkinHintBitmaps(CSkinMinor* owner = nullptr);
    virtual ~CSkinHintBitmaps();

    // The picture of slot id modulo 13 (a negative id counts from the end),
    // loaded on first use; a null image when it can't be loaded (a later call
    // tries again). The same loaded picture is returned until the next reload.
    QImage LoadDialogHintBitmap(int id);
    // The same picture as a banner across a dialog width pixels wide (see
    // WidenHintBitmap).
    QImage LoadDialogHintBitmap(int id, int width);
    // Forgets every cached picture; they load again on demand.
    void FreeAll();

private:
    std::array<QImage, kCount> m_bitmaps;
    CSkinMinor* m_owner;
};

// Miscellaneous bitmaps and image lists (ids of misc_bitmap in brackets):
// header sort arrows (0, 1), the photo list's tile frames (2, 3, 4), its
// placeholder (5) and badges (6-9), the explorer bar's tile frames (10-12),
// the timeline's sound mark (13), the album list's music mark (14), the drag
// list's small images (15) and the music trim dialog's bitmaps (16-18).
class CSkinMiscBitmaps {
public:
    static constexpr int kBitmapCount = 19;
    explicit CSkinMiscBitmaps(CSkinMinor* owner = nullptr);
    virtual ~CSkinMiscBitmaps();

    void Load();

    // Arrows keep the skin's pictures, but their light, face and shadow greys
    // take the colours of the current palette, as the header around them.
    QImage m_arrow1;  // sort ascending
    QImage m_arrow2;  // sort descending
    CSkinImageList m_list1; // 112 x 86: tile frames (normal, selected, selected without focus)
    CSkinImageList m_list2; // 32 x 32: placeholder picture
    CSkinImageList m_list3; // size of bitmap 6 (11 x 11 without it): badges
    CSkinImageList m_list4; // 78 x 78: explorer bar tile frames
    CSkinImageList m_list5; // 13 x 13, white transparent: timeline sound mark
    CSkinImageList m_list6; // 16 x 16, 0x0000FF transparent: album list music mark
    CSkinImageList m_list7; // 16 x 16, 0x0000FF transparent: drag list, custom pan and zoom page
    QImage m_bitmap1;  // music trim dialog
    QImage m_bitmap2;
    QImage m_bitmap3;

private:
    CSkinMinor* m_owner;
};

// The output-format pictures (index 0 DVD, 1 VCD, 2 SVCD, 3 Blu-ray, 4 web
// album, 5 and up the video-file profile groups) with their 37 x 24 copies,
// and the colours of the output-format list.
class CSkinOutputFormatIcons {
public:
    static constexpr int kCount = 16;
    static constexpr int kSmallWidth = 37;
    static constexpr int kSmallHeight = 24;
    // The picture of profile group n is kProfileGroupBase + n.
    static constexpr int kProfileGroupBase = 5;

    explicit CSkinOutputFormatIcons(CSkinMinor* owner = nullptr);
    virtual ~CSkinOutputFormatIcons();

    // The pictures of slot index modulo 16 (a negative index counts from the
    // end), loaded when the slot is empty; either may come back null. The
    // first load after start also reads the four colours, so a later skin
    // keeps the colours of the first.
    void GetBitmaps(int index, QImage* full, QImage* small);
    void FreeAll();
    int GetProfileGroupBase() const { return kProfileGroupBase; }

    COLORREF bk_color = 0xE8E8E8;
    COLORREF bk_select_color = 0xC0C0C0;
    COLORREF text_color = 0x808080;
    COLORREF text_select_color = 0xFFFFFF;

private:
    std::array<QImage, kCount> m_full;
    std::array<QImage, kCount> m_small;
    CSkinMinor* m_owner;
    BOOL m_coloursNotRead = TRUE;
};

// The full paths of the album list's item tiles.
class CSkinAlbumList {
public:
    explicit CSkinAlbumList(CSkinMinor* owner = nullptr);

    void Load();

    QString GetNormalBitmapPath() const { return m_normal; }
    QString GetSelectedBitmapPath() const { return m_selected; }
    QString GetGrayedBitmapPath() const { return m_grayed; }
    // The video tiles, or the matching photo tile when the skin has none.
    QString GetNormalVideoBitmapPath() const;
    QString GetSelectedVideoBitmapPath() const;
    QString GetGrayedVideoBitmapPath() const;

private:
    CSkinMinor* m_owner;
    QString m_normal;
    QString m_selected;
    QString m_grayed;
    QString m_normalVideo;
    QString m_selectedVideo;
    QString m_grayedVideo;
};

class CSkinMinor {
public:
    // Buttons a minor bar can hold; a larger "button_count" reads this many.
    static constexpr int kMaxButtons = 50;
    static constexpr int kBarCount = 19;
    // The element of each bar below skin_minor, in bar order (bars 16, 18 and
    // 19 read the same elements as bars 15, 1 and 3).
    static const char* const kBarElements[kBarCount];

    CSkinMinor();
    virtual ~CSkinMinor();
    CSkinMinor(const CSkinMinor&) = delete;
    CSkinMinor& operator=(const CSkinMinor&) = delete;

    // Reads every part from appFolder/skins/skinFile. reload as in CSkin::Load.
    void Load(const QString& appFolder, const QString& skinFile, BOOL reload);
    void Reload(const QString& appFolder, const QString& skinFile);

    QString GetAppFolder() const { return m_appFolder; }
    QString GetSkinFile() const { return m_skinFile; }
    // <app folder>/skins/<skin file>.
    QString GetSkinFilePath() const;
    // The bar of a position in kBarElements (0 to 18), null outside.
    CCoolButtonBar* GetBar(int index) const;

    CSkinHintBitmaps m_hintBitmaps;
    CSkinMiscBitmaps m_miscBitmaps;
    CSkinOutputFormatIcons m_outputFormatIcons;
    CSkinAlbumList m_albumList;
    QString m_minorSkinFolder;

private:
    std::array<std::unique_ptr<CCoolButtonBar>, kBarCount> m_bars;

public:
    // The bars, by the window that uses them (they show them, never own them).
    CCoolButtonBar* const m_barAlbumPreviewPlayBegin;   // album preview page
    CCoolButtonBar* const m_barAlbumPreviewPlayCurrent; // album preview page
    CCoolButtonBar* const m_barAlbumPreviewStop;        // album preview page
    CCoolButtonBar* const m_barPhotoEditNavigator;      // photo configuration dialog
    CCoolButtonBar* const m_barTransMusicAudioMatch;    // album options page
    CCoolButtonBar* const m_barTransMusicDurationReset; // album options page
    CCoolButtonBar* const m_barTransMusicTransOper;     // album options page
    CCoolButtonBar* const m_barBurnPageBrowser;         // burn view: disc image file
    CCoolButtonBar* const m_barBurnPageLoadEject;       // burn view: tray
    CCoolButtonBar* const m_barAudioTrim;               // music trim dialog
    CCoolButtonBar* const m_barEncode;                  // burn view: file outputs
    CCoolButtonBar* const m_barBrowseMenuTemplate;      // menu view
    CCoolButtonBar* const m_barPhotoEditPreviewPlay;    // photo configuration dialog
    CCoolButtonBar* const m_barPhotoEditPreviewStop;    // photo configuration dialog
    CCoolButtonBar* const m_barPhotoEditResetStart;     // custom pan and zoom page
    CCoolButtonBar* const m_barPhotoEditResetEnd;       // custom pan and zoom page
    CCoolButtonBar* const m_barVideoClipsToolbar;       // video album media list
    CCoolButtonBar* const m_barVideoPreviewPlayBegin;   // video preview page
    CCoolButtonBar* const m_barVideoPreviewStop;        // video preview page

private:
    QString m_appFolder;
    QString m_skinFile;
};

// The program's one secondary skin; never null.
CSkinMinor* GetUiResources();
