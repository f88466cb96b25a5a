#pragma once
// The project: ordered albums, the options record, output type and disc
// format, disc-menu settings, extra files, paths, change marks and the
// output-profile manager; and the project file (versioned XML, see
// docs/project-format.md). The program keeps one global project for the run;
// New and Open reuse it.
//
// Threads: the project is edited on the UI thread. Encode and burn workers read
// it while the UI waits for them (modal runs); the static helpers and the
// transition id cache are safe from any thread.

#include "datamodel/AVOutputProfile.h"
#include "datamodel/DVDAlbumBase.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDAlbumMovie.h"
#include "datamodel/DataModelTypes.h"
#include "datamodel/ProjectOptions.h"

#include <QList>
#include <QString>

#include <memory>

namespace qfu {
class WorkFolderLock;
}

class CDVDProject {
public:
    // Output types, shared with the burn page and the main window: 0 DVD video
    // disc, 1 VCD 2.0, 2 SVCD, 3 Blu-ray folder, 4 web album, 5 video files of
    // the active output-profile group. For 0 to 2 it equals the disc format.
    enum _EmOutputType {
        OutputTypeDVD = 0, OutputTypeVCD = 1, OutputTypeSVCD = 2,
        OutputTypeBluRay = 3, OutputTypeWebAlbum = 4, OutputTypeVideoFiles = 5
    };
    // OpenFromFile error codes.
    enum OpenError {
        OpenErrorNone = 0,
        OpenErrorNotFound = 1,     // no such file
        OpenErrorUnreadable = 2,   // the file cannot be read
        OpenErrorNotProject = 3,   // not XML, truncated, or not a project file
        OpenErrorNewerVersion = 4, // written by a newer program
        OpenErrorBadContent = 5,   // a project file whose content is invalid
    };
    // The project file format version written by SaveToFile.
    static constexpr int kFileVersion = 1;

    CDVDProject();
    ~CDVDProject();
    CDVDProject(const CDVDProject&) = delete;
    CDVDProject& operator=(const CDVDProject&) = delete;

    // --- project file ----------------------------------------------------
    // Empties the project: no albums, a new options record with the
    // library's defaults, output DVD, no path, no change marks.
    void NewProject();
    // Reads the project file. TRUE when read: the albums are filled, the path
    // is remembered and missingFiles lists every referenced file that does not
    // exist (photos, music, clips, annotations, picture objects, menu music
    // and images, extra files), in project order. On failure error gets an
    // OpenError, missingFiles stays empty and the project is left empty and
    // untitled (as after NewProject). The two trailing values are unused (0, -1).
    BOOL OpenFromFile(const QString& path, int& error, CStringArray& missingFiles,
                      int = 0, int = -1);
    // Writes the project file: to a temporary file beside path, renamed over
    // path at the end, so a failed save leaves an existing file untouched.
    // TRUE on success (the path is then remembered). Change marks are not
    // touched (callers clear them).
    BOOL SaveToFile(const QString& path);
    // Writes the project file as SaveToFile does, but the path does not
    // become the project's: a copy kept for the program (the temporary file
    // of a project the user never saved) leaves the project untitled.
    BOOL SaveCopyToFile(const QString& path);
    // The file last opened or saved (empty for an untitled project).
    QString Get_strPathName() const { return m_path; }
    // The text of the last open or save failure ("" after success).
    QString GetLastFileError() const { return m_lastFileError; }
    // Called while a project file is read or written (user data, fraction 0
    // to 1), on the thread that reads or writes, when set. Its result is
    // ignored.
    static int (*g_m_readwrite_callback)(void* userData, float fraction);
    static void* g_m_readwrite_callback_userdata;
    // The project file extension without dot ("wmq"); SaveAs dialogs use it.
    static void SetProjectExtName(const QString& ext);
    static QString GetProjectExtName();

    // --- change marks ----------------------------------------------------
    // Changed since saved: the project's own mark or any album's.
    BOOL Get_bDirty() const;
    void Put_bDirty(BOOL dirty) { m_dirty = dirty; }
    // Clears the changed marks of the project and every album (the encode
    // marks stay: encoded files are still out of date).
    void ClearAllDirty();
    // Every album to be encoded again (and the disc menu).
    void SetAllEncodeDirty();
    BOOL Get_bMenuEncodeDirty() const { return m_menuEncodeDirty; }
    void Put_bMenuEncodeDirty(BOOL dirty) { m_menuEncodeDirty = dirty; }

    // --- albums ----------------------------------------------------------
    int GetAlbumCount() const { return int(m_albums.size()); }
    CDVDAlbumBase* GetAlbum(int index) const;
    const QList<CDVDAlbumBase*>& GetAlbumArray() const { return m_albums; }
    // Position of album, -1 when not listed.
    int IndexOfAlbum(const CDVDAlbumBase* album) const;
    // A new album, not yet listed, made as a copy of tmpl (settings, slides,
    // objects, music): a template built on this project with the defaults
    // applied gives a new empty album with those defaults. Null tmpl gives
    // the library's defaults. The caller lists it with AddAlbum (or deletes it).
    CDVDAlbumImage* AllocImageAlbum(const CDVDAlbumImage* tmpl);
    CDVDAlbumMovie* AllocMovieAlbum(const CDVDAlbumMovie* tmpl);
    // Lists album and takes ownership: inserted at the active album index when
    // that is a valid position (the album editor inserts there), else
    // appended. Marks the project changed. FALSE for null, an album of
    // another project or one already listed.
    BOOL AddAlbum(CDVDAlbumBase* album);
    // Unlists and frees album. FALSE when not listed.
    BOOL DeleteAlbum(CDVDAlbumBase* album);
    // Puts moved just before target (at the end when target is null). FALSE
    // when moved is not listed, target is given but not listed, or both are
    // the same album.
    BOOL MoveAlbumPos(CDVDAlbumBase* target, CDVDAlbumBase* moved);
    // The album editor's active album index (-1: none); kept valid when
    // albums are deleted.
    int Get_nActiveAlbumIndex() const { return m_activeAlbum; }
    void Put_nActiveAlbumIndex(int index) { m_activeAlbum = index; }
    // Slides of all photo albums / clips of all video albums.
    int GetTotalImages() const;
    int GetTotalVidepClips() const;
    // Frames of the whole project at Get_nFramesPerSecond: photo albums'
    // title + slides + credits, video albums' clip lengths.
    int GetTotalFrames() const;
    // Albums without slides or clips, and per album the missing files and
    // the photos and music that are there but cannot be decoded. TRUE when
    // something was found.
    BOOL FindInvalidObject(CDVDAlbumArray& invalidAlbums, CAlbumBreakLinkInfoArray& brokenLinks) const;
    // Lists every referenced file that does not exist. TRUE when none is
    // missing. The flag is unused (1).
    BOOL VerifyFileLinkValid(CStringArray& missingFiles, int = 1) const;
    // Leaves out of the project everything that names one of the files:
    // slides of a picture that is gone, pictures placed on slides and albums,
    // spoken notes, background music, video clips, disc menu music and
    // pictures, extra files. Colour slides stay. What changed is marked
    // changed and to be encoded again. The number of things left out.
    int DropMissingFiles(const CStringArray& missingFiles);

    // --- options ---------------------------------------------------------
    // The options record, read and written in place; valid as long as the
    // project (a new record replaces the content, not the address). Never null.
    _PROJECT_OPTIONS_DATA* GetOptionsData() { return &m_options; }
    const _PROJECT_OPTIONS_DATA* GetOptionsData() const { return &m_options; }
    // Copies a whole record in (null is ignored).
    void SetProjectOptionsData(const _PROJECT_OPTIONS_DATA* data);
    // The options record's photo scale mode (0 fit, 1 fill).
    int Get_nPhotoScaleMode() const { return m_options.nPhotoScaleMode; }
    void Set_nPhotoScaleMode(int mode) { m_options.nPhotoScaleMode = mode; }
    // 25 for PAL, 30 for NTSC (whole frames; NTSC streams run at 30000/1001).
    int Get_nFramesPerSecond() const { return m_options.bPAL ? 25 : 30; }

    // --- output ----------------------------------------------------------
    int GetEmOutputType() const { return m_outputType; }
    void SetEmOutputType(int type);
    int GetOutputDiscFormat() const { return m_discFormat; }
    void SetOutputDiscFormat(int format);
    // TRUE for the output types that burn a disc (0, 1, 2).
    BOOL IsBurnDiscOutputType() const { return m_outputType >= 0 && m_outputType <= 2; }
    // The encoding engine switch: 0 fast, 1 quality (process wide).
    static int GetEmVideoEncodeEngine();
    static void SetEmVideoEncodeEngine(int engine);
    // The output-profile manager (a singleton of the data model; every
    // project returns the same one).
    static CAVOutputProfileManager& GetAVOutputProfileManager();
    // The Blu-ray profile made at start-up (not owned), or null.
    CAVOutputProfileBlueRay* Get_pBlueRayProfile() const { return m_bluRay; }
    void Set_pBlueRayProfile(CAVOutputProfileBlueRay* profile) { m_bluRay = profile; }
    // The profile the video-file and Blu-ray outputs encode with: the
    // Blu-ray profile for output type 3, otherwise the active group's active
    // profile; null when there is none.
    CAVOutputProfile* GetCurrentAVOutputProfile() const;

    // Seed of the random choices of the runs made from this project (the
    // slideshows' transitions and pan-and-zoom presets): each run seeds its
    // own generator with it, so the same seed makes the same shows whatever
    // runs beside them. Drawn when the project object is made; not saved.
    unsigned GetRandomSeed() const { return m_randomSeed; }
    void SetRandomSeed(unsigned seed) { m_randomSeed = seed; }

    // --- disc menu -------------------------------------------------------
    QString GetMenuTemplateName() const { return m_menuTemplate; }
    void SetMenuTemplateName(const QString& name);
    // The template used when a project names none ("19basic.xml").
    static void SetDefaultDVDMenuTemplate(const QString& name);
    static QString GetDefaultDVDMenuTemplate();
    // The menu title's text; empty: the template's own title text.
    QString GetMenuTitleText() const { return m_menuTitle; }
    void SetMenuTitleText(const QString& text);
    const _DiscMenuFont* GetTitleFont() const { return &m_titleFont; }
    void SetTitleFont(const _DiscMenuFont& font);
    // Menu background music and pictures (full paths), edited in place.
    CStringArray& GetDiscMenuBackgroundMusic() { return m_menuMusic; }
    const CStringArray& GetDiscMenuBackgroundMusic() const { return m_menuMusic; }
    CStringArray& GetDiscMenuBackgroundImages() { return m_menuImages; }
    const CStringArray& GetDiscMenuBackgroundImages() const { return m_menuImages; }

    // --- extra files on the disc -----------------------------------------
    // Source paths in disc order, edited in place.
    CStringArray& GetExtraFilesArray() { return m_extraFiles; }
    const CStringArray& GetExtraFilesArray() const { return m_extraFiles; }
    // The folder name on the disc.
    QString GetExtraFilesFolder() const { return m_extraFolder; }
    void SetExtraFilesFolder(const QString& name) { m_extraFolder = name; }
    // Recounts the bytes of the extra files that exist; returns them.
    qint64 UpdateExtraFilesSize();
    qint64 Get_llExtraFilesSize() const { return m_extraSize; }

    // --- themes (the theme page's list) -----------------------------------
    void ResetThemeList() { m_themes.clear(); }
    // Adds a theme (not owned; the caller keeps it alive).
    void AddThemeToList(const _ALBUM_THEME* theme);
    int GetThemeCount() const { return int(m_themes.size()); }
    const _ALBUM_THEME* GetThemeAt(int index) const;

    // --- paths -----------------------------------------------------------
    // The temporary base folder (default qfu::defaultTempBaseDir()), without
    // a trailing slash.
    QString Get_strTempFilePathBase() const { return m_tempBase; }
    void Put_strTempFilePathBase(const QString& folder);
    // This run's work folder: "<base>/<12 digits>/" (trailing slash), made on
    // first use and locked as in use while the project lives. Its name is 12
    // digits so that the cleaning of old work folders finds it once it is no
    // longer in use.
    QString Get_strTempFilePath() const;
    // The application-wide temporary base (set from the settings at start-up).
    static QString g_m_strAppTempPathBase;
    // The installation content folder (qfu::contentDir()), no trailing slash.
    static QString GetExeFilePath();
    QString Get_strExeFilePath() const { return GetExeFilePath(); }
    // The root of the photo cache: the temporary base folder.
    QString GetTXCacheFolderBase() const { return m_tempBase; }

    // --- pipes between the encode runs and the tools ----------------------
    // The four pipe names, set once at start-up. On this platform each is a
    // FIFO of that name in the run's work folder (GetPipePath).
    static QString g_m_strYUVDumpPipeName;
    static QString g_m_strPCMDumpPipeName;
    static QString g_m_strMPEG2DumpPipeName;
    static QString g_m_strMKISODumpPipeName;
    // Sets the four names: "tarv_wmq_yuv420_pp", "tarv_wmq_pcm_pp",
    // "tarv_wmq_mpeg2enc_pp", "tarv_wmq_mkiso_pp".
    static void SetDefaultPipeNames();
    // The FIFO path of a pipe name in folder (the name's last part after any
    // '/' or '\', so a Windows-style "\\.\pipe\NAME" also works).
    static QString GetPipePath(const QString& pipeName, const QString& folder);

    // --- program-wide hooks ----------------------------------------------
    static void SetGlobalDVDProject(CDVDProject* project);
    static CDVDProject* GetGlobalDVDProject();
    // The main window (an opaque pointer the data model only keeps).
    static void SetGlobalMainHWnd(void* window);
    static void* GetGlobalMainHWnd();
    void SetMainProgramName(const QString& name) { m_programName = name; }
    QString GetMainProgramName() const { return m_programName; }

    // --- file helpers (static, any thread) --------------------------------
    // Makes every missing folder of path. TRUE when it exists afterwards.
    static BOOL CreateAllDirectories(const QString& path);
    // Deletes the folder with everything in it. TRUE when it is gone.
    static BOOL RemoveAllDirectories(const QString& path);
    // The same for the encode runs' folders (files still open do not stop
    // it on this platform).
    static BOOL RemoveAllDirectoriesZW(const QString& path);
    // Releases the data model's handles on every file below path: TRUE (it
    // keeps none open between calls).
    static BOOL CloseFilesAllDirectoriesZW(const QString& path);
    // Size in bytes of the file, 0 for a missing file or a folder. The flag
    // is unused.
    static qint64 TryGetFileSize(const QString& path, int flag = 0);
    // An audio file's length in whole seconds (rounded down); 0 for a file
    // without decodable sound.
    static int GetMusicDuration(const QString& path);
    // The music size rule, the same everywhere: a file is accepted only when
    // it is LARGER than 307200 bytes (".wav", letter case ignored) or 30720
    // bytes (any other type). FALSE for a missing file.
    static BOOL IsMusicFileSizeAccepted(const QString& path);
    // Line ends: "\r\n" to "\n" and back.
    static QString Dos2Unix(const QString& text);
    static QString Unix2Dos(const QString& text);
    // Replaces characters a path / a file name may not hold by replacement:
    // control characters, and for names also '/' and '\'. (This platform's
    // file systems take every other character.)
    static QString FilterPathIllegalChar(const QString& path, QChar replacement = QLatin1Char('_'));
    static QString FilterFileNameIllegalChar(const QString& name, QChar replacement = QLatin1Char('_'));

private:
    friend class ProjectFileReader;
    friend class ProjectFileWriter;
    void clearAlbums();
    void setupAlbum(CDVDAlbumBase* album);
    void resetState();

    QList<CDVDAlbumBase*> m_albums; // owned
    int m_nextAlbumId = 1;
    int m_activeAlbum = -1;
    QString m_path;
    QString m_lastFileError;
    BOOL m_dirty = FALSE;
    BOOL m_menuEncodeDirty = TRUE;
    _PROJECT_OPTIONS_DATA m_options;
    int m_outputType = OutputTypeDVD;
    int m_discFormat = 0;
    CAVOutputProfileBlueRay* m_bluRay = nullptr;
    QString m_menuTemplate;
    QString m_menuTitle;
    _DiscMenuFont m_titleFont;
    CStringArray m_menuMusic;
    CStringArray m_menuImages;
    CStringArray m_extraFiles;
    QString m_extraFolder = QStringLiteral("ExtraFiles");
    qint64 m_extraSize = 0;
    QList<const _ALBUM_THEME*> m_themes;
    QString m_tempBase;
    mutable QString m_sessionId; // may move on when another copy made its folder first
    unsigned m_randomSeed = 1;
    // Held while the work folder exists, so that no cleaning (of this or
    // another copy of the program) removes it under a run.
    mutable std::unique_ptr<qfu::WorkFolderLock> m_workLock;
    QString m_programName;
    // The output-profile group and profile named by the project file, kept
    // so that a file names them again when the manager does not know them.
    QString m_profileGroupName;
    QString m_profileName;
};
