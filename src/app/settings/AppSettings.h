#pragma once
// The application's preferences: seven sections, each loading and saving one
// key under the application's settings key ("Transition", "General",
// "Settings", "TextFont", "SubtitleFont", "Recorder", "AVOutputProfile").
// Loaded once at start-up and applied to every new project; pages read the
// fields directly and persist a change at once through a section's Save or
// one of the single-value savers. A missing key or value yields the default.

#include "platform/core/WinTypes.h"
#include "datamodel/DataModelTypes.h"
#include "datamodel/SubtitleFont.h"
#include "datamodel/TvSettingsBlock.h"

#include <QString>
#include <QStringList>

class CDVDAlbumImage;
class CDVDProject;

// The default music of new albums and of the disc menu: <content>/music/default.mp3.
QString GetDefaultMusicFile();

// Keeps, in order, the files that exist and pass the music size rule.
QStringList FilterUsableMusic(const QStringList& files);

class CTransitionSettings {
public:
    CTransitionSettings();
    virtual ~CTransitionSettings() = default;

    QStringList m_arrTransitionName; // the subset random choice may use
    QStringList m_arrBackgroundMusic;
    DWORD m_dwDurationOne = 0;
    DWORD m_dwDurationTwo = 0;
    DWORD m_dwBackgroundColor = 0;
    DWORD m_dwDurationType = 0;
    int m_bAutoPanZoom = 0;
    int m_bMusicFadeInOut = 0;
    int m_bMusicRandOrder = 1;
    int m_bShowTooltips = 1;
    int m_bEmptySubsetIsValid = 0;
    int m_bShowTransSubsetInList = 0;
    int m_bContinueAfterPanZoom = 1;

    BOOL Load();
    BOOL Save();
    BOOL SaveSubset();
    BOOL SaveShowTooltips();
    BOOL SaveSubsetInList();

    // Gives a new album the durations, colour, duration type, pan and zoom,
    // fade and the default music (shuffled when "MusicRandOrder" is set).
    void ApplyToAlbum(CDVDAlbumImage* album);
    // Keeps the subset names the transition catalogue knows; a subset that
    // loses every name makes "EmptySubsetIsValid" 0 for this run.
    void ValidateSubset();

private:
    void TakeAlbumDefaults();
};

class CGeneralSettings {
public:
    CGeneralSettings();
    virtual ~CGeneralSettings() = default;

    QString m_strTempFolder;
    int m_nPlaybackMode = 2;
    int m_bUseDVDMenu = 1;
    int m_bPlaySlideshowAfterPlayingMenu = 1;
    int m_nTVSafeAreaRatio = 15;
    int m_bPAL = 0;
    int m_bCropEnable = 0;
    int m_nCropRatio = 0;
    int m_nCorrection = 0;
    int m_bAntiFlick = 0;
    int m_nPhotoScaleMode = 0;
    // The six TV values above as one block, and back.
    TvSettingsBlock TvBlock() const
    {
        return {m_bPAL, m_bCropEnable, m_nCropRatio, m_nCorrection, m_bAntiFlick, m_nPhotoScaleMode};
    }
    void SetTvBlock(const TvSettingsBlock& b);
    QStringList m_arrMenuBkMusic;
    // The address below which the update check finds "ver_wmq.ini"; empty
    // means the maker's site.
    QString m_strUpdateSite;

    // The default temporary folder.
    static QString DefaultTempFolder();

    BOOL Load();
    BOOL Save();
    BOOL SaveMenuMusic();
    BOOL SavePhotoScaleMode();
    BOOL SaveCorrection();
};

class CWindowSettings {
public:
    CWindowSettings();
    virtual ~CWindowSettings() = default;

    int m_bHideFullScreenPreviewMessage = 0;
    int m_bMaximized = 1;
    int m_nX = 0;
    int m_nY = 0;
    int m_nWidth = 1024;
    int m_nHeight = 768;
    int m_nExploreBarHeight = 148;
    int m_nShellTreeWidth = 270;
    QString m_strLastFolder;
    int m_nFileListSortType = 0;

    BOOL Load();
    BOOL Save();
    BOOL SaveHideFullScreenPreviewMessage();
};

class CTextFontSettings {
public:
    CTextFontSettings();
    virtual ~CTextFontSettings() = default;

    _DVDImageTextFont m_font;

    BOOL Load();
    BOOL Save();
};

class CSubtitleFontSettings {
public:
    CSubtitleFontSettings();
    virtual ~CSubtitleFontSettings() = default;

    CDVDSubtitleFont m_font;

    BOOL Load();
    BOOL Save();
};

class CRecorderSettings {
public:
    virtual ~CRecorderSettings() = default;

    int m_nDriverMode = 0;
    int m_nCDWritingMode = 0;
    int m_bInterBurningEngine = 0;
    int m_nCurrentNeroDrive = 0;
    // 1 the program's own engine, 0 the integrated engine. The own engine is
    // the default here: it checks discs and streams more carefully (see
    // docs/burn-engine.md); the integrated one is chosen in the Recorder options.
    int m_nTarvindoBurningEngine = 1;
    int m_nVideoEncodingQuality = 0;
    int m_bPaddingDVD = 0;

    BOOL Load();
    BOOL Save();
    BOOL SaveVideoEncodingQuality();
    BOOL SavePaddingDVD();
};

class COutputProfileSettings {
public:
    virtual ~COutputProfileSettings() = default;

    QString m_strOutputFolder;

    BOOL Load();
    BOOL SaveOutputFolder();
};

class CAppSettings {
public:
    CTransitionSettings m_transition;
    CGeneralSettings m_general;
    CWindowSettings m_window;
    CTextFontSettings m_textFont;
    CSubtitleFontSettings m_subtitleFont;
    CRecorderSettings m_recorder;
    COutputProfileSettings m_outputProfile;

    // Loads every section in order; then hands "ContinueAfterPanZoom" to the
    // pan-and-zoom library. TRUE when all sections loaded.
    BOOL LoadAll();
    // The temporary folder, TV, menu and recorder choices and the menu music
    // into the project; the project is then clean, its menu to be encoded
    // again and its disc format 0.
    void ApplyToProject(CDVDProject* project);
    // Deletes every settings key (and the recent-file list); the fields in
    // memory stay in effect.
    static void ResetAll();
};

CAppSettings* GetAppSettings();
