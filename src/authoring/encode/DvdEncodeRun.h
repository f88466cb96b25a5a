#pragma once
// The DVD encode-and-burn run without its window: one worker thread that, in
// a fixed order, encodes every album that needs it, writes the authoring
// file "dvd.xml", compiles the DVD-Video folder "DVD_Folder" and makes the
// disc image from it (or burns it). It reports only by posting to its notify
// target (the run dialog, or a test's receiver): WM_ENCODE_STAGE_FRAMES,
// WM_ENCODE_ALBUM_STARTED, WM_ENCODE_FRAMES_DONE, WM_ENCODE_FRAMES_BESIDE (the
// disc menu's frames, when it is done before the albums), WM_COMPILE_STARTED,
// WM_COMPILE_PROGRESS, WM_COMPILE_DONE, WM_MKISO_SIZE, WM_MKISO_PROGRESS, the
// image writer's and recorder's messages, and at the end WM_RUN_FINISHED (the
// elapsed milliseconds) or, when it ends early with something the user must
// read, WM_DVD_RUN_FAILED with a RunFailure. Its questions (the save after
// an album, the disc check, the prompt between copies) go to its handler.
//
// Albums encode side by side (each with one MPEG-2 encoder thread and its
// own renderer threads), as many at a time as the processors allow; the
// project is saved after each album so a later run can reuse the streams
// of unchanged albums ("smart encoding").
//
// The run owns its state (cancel flag and event, stage events); the worker
// holds the guard "DVDEncodeAndBurn" for its whole life: one run at a time.

#include "authoring/jobs/Run.h"
#include "authoring/jobs/EncodeRunState.h"
#include "authoring/encode/RunRandom.h"
#include "authoring/jobs/RunText.h"
#include "authoring/menu/engine/MenuTemplate.h"
#include "platform/messages/Messages.h"

#include <QList>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

class CBurnEngine;
class CDvdCompileAhead;
class CDVDProject;
class IDvdFolderBurner;
class IDvdTreeBurner;
class IRunHandler;
struct MenuStageResult;

class CDvdEncodeRun : public CRun {
public:
    CDvdEncodeRun(CDVDProject& project, IRunHandler& handler);
    // Cancels a run still going and joins the worker.
    ~CDvdEncodeRun();

    // Albums encoded at once (0: from the processors the process may use).
    void SetParallelAlbums(int albums) { m_parallel = albums; }
    // Whether the DVD folder is compiled while the last album is still
    // multiplexed (DvdCompileAhead.h); on unless turned off.
    void SetCompileAhead(bool ahead) { m_compileAhead = ahead; }
    // Pieces each photo album is encoded in (0: by its length and the
    // processors it may use; see AlbumSplit.h).
    void SetAlbumPieces(int pieces) { m_pieces = pieces; }
    // The engine that burns the disc when the options ask for one (its
    // working recorder is the one the burn page chose), and whether DVD
    // tracks are padded. Without an engine only the image file can be made.
    void SetBurnEngine(CBurnEngine* engine, bool paddingDvd)
    {
        m_burnEngine = engine;
        m_paddingDvd = paddingDvd;
    }

    // An engine that burns the folder itself (NeroAPI's front end): when set,
    // the disc is burnt through it instead of the engine above, and no image
    // file is made.
    void SetFolderBurner(IDvdFolderBurner* burner) { m_folderBurner = burner; }
    // The integrated engine: when set (and no folder burner is), the disc
    // and the image file are made from its file tree of the folder.
    void SetTreeBurner(IDvdTreeBurner* burner) { m_treeBurner = burner; }

    // The run's frame total (all albums; the progress display's base):
    // what the dialog shows as the play time.
    static unsigned TotalFrames(const CDVDProject& project);

    // The folder and the image the run made.
    QString GetDvdFolder() const { return m_dvdFolder; }
    QString GetImageFile() const { return m_imageFile; }

private:
    struct AlbumJob;
    void onStart() override;
    QStringList requiredTools() const override;
    void run() override;
    // The run's steps in order; each false when the run ends early (it
    // has said why).
    // The disc can hold the albums, and the work folder the run.
    bool checkLayoutAndRoom();
    // The albums that need it, and the disc menu beside them.
    bool encodeAlbumsAndMenu(MenuStageResult& menu);
    // "dvd.xml" and the DVD-Video folder from it.
    bool compileFolder(const MenuStageResult& menu, const QString& dvdXml);
    // "dvd.xml", with streamFile for album streamAlbum's stream when given.
    bool writeAuthoringFile(const MenuStageResult& menu, const QString& dvdXml, QString* why, int streamAlbum = -1,
                            const QString& streamFile = QString());
    // The folder's compile started beside the album still encoding, once
    // the menu is made and every other album is done.
    void maybeCompileAhead(const AlbumJob& last);
    bool encodeAlbums();
    bool burnStage();
    void saveProject();
    // The end of a run that stopped early: cancelled or failed.
    void endEarly();
    void failed(const RunText& message, const QString& detail, bool close = false);
    void postStageFrames(unsigned stageFrames, unsigned framesDone);
    // The album stage's end (its frames and the menu's, when they were told
    // beside it), and the menu's frames told beside the albums when it is
    // done first: one lock keeps the two in order, so the menu's frames
    // count once.
    void postAlbumStageEnd();
    void postMenuFramesBeside(unsigned frames);

    int m_parallel = 0;
    int m_pieces = 0;
    bool m_compileAhead = true;
    CBurnEngine* m_burnEngine = nullptr;
    IDvdFolderBurner* m_folderBurner = nullptr;
    IDvdTreeBurner* m_treeBurner = nullptr;
    bool m_paddingDvd = false;
    QString m_dvdFolder;
    QString m_imageFile;
    unsigned m_startTick = 0;
    bool m_saveFailed = false;
    long long m_totalMpegBytes = 0;
    unsigned m_albumFrames = 0; // frames of every album, encoded or reused
    QList<bool> m_encode;       // by album: made again (else its stream is reused)
    // The disc menu's template, picked when the run starts (none without a
    // menu, or when no template can be read).
    std::optional<discmenu::MenuTemplate> m_menuTemplate;
    RunRandom m_random;
    // Set once an album of the run has drawn its first frame, or the album
    // stage has ended or stopped: the disc menu starts then, so the first
    // photo after the press does not share the processors with it.
    qfu::ManualResetEvent m_firstFrameDrawn;
    // The disc menu as the menu thread made it, read once m_menuDone is set
    // (set at once for a disc without a menu).
    const MenuStageResult* m_menu = nullptr;
    qfu::ManualResetEvent m_menuDone;
    std::mutex m_menuFramesLock;
    bool m_albumStageOver = false;    // under m_menuFramesLock
    unsigned m_menuFramesBeside = 0;  // under m_menuFramesLock
    QString m_dvdXml;
    std::unique_ptr<CDvdCompileAhead> m_ahead;
    bool m_aheadTried = false; // this run's albums
};
