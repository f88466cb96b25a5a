#pragma once
// The video-file and Blu-ray run without its window: one worker thread that
// turns every album of the project, in order, into one file encoded by
// ffmpeg as the output profile says (a photo album's frames from the
// slideshow renderer and its sound from the album's music; a video album's
// frames and sound from its timeline; both through FIFOs into ffmpeg), and
// for the Blu-ray output then makes the Blu-ray folder "Bluray_Folder" of
// the work folder from those files (the BDMV writer, platform/bluray).
//
// Video files (output type 5) go to the output folder of the active profile
// group under a free name; they are written under a temporary name and
// renamed into place once ffmpeg has finished them and they have been read
// back (length of pictures and sound, sound rate and channels), so a failed
// or cancelled album leaves nothing that looks like a finished file. The
// Blu-ray output (type 3) encodes each album into the work folder with the
// Blu-ray profile; those streams are removed at the end whatever happened.
//
// The run derives from CRun (docs/runs.md): it owns its state, asks
// its questions through its handler (it has none today) and reports only by
// posting to its notify window, in string ids:
//   WM_ENCODE_ALBUM_STARTED   wParam album index
//   WM_ENCODE_STAGE_FRAMES    wParam the album's frames (at the project's
//                             frame rate), lParam the frames of the albums done
//   WM_VIDEO_ENCODE_PROGRESS  wParam frames of the current album done (at
//                             the project's frame rate), lParam bytes written
//   WM_BLURAY_FOLDER_PROGRESS wParam 0..100 while the folder is written
//   WM_DVD_RUN_FAILED         wParam 1 (the window closes after the message),
//                             lParam the string id, payload the RunFailure
//   WM_VIDEO_ENCODE_DONE      wParam 1 all done, 0 failed or cancelled
// The run progress model (authoring/jobs) decodes them.
//
// The worker holds the guard "VideoEncodeEx" for its whole life: one such
// run at a time.

#include "authoring/encode/RunRandom.h"
#include "authoring/jobs/Run.h"
#include "platform/sync/SingleFlag.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>

class CAVOutputProfile;
class CDVDAlbumBase;
class CDVDAlbumImage;
class CDVDAlbumMovie;
class CDVDProject;
class IRunHandler;

// The guard of the run ("VideoEncodeEx").
CZKWSingleFlag& VideoEncodeGuard();

class CVideoFileRun : public CRun {
public:
    CVideoFileRun(CDVDProject& project, IRunHandler& handler);
    // Cancels a run still going and joins the worker.
    ~CVideoFileRun();

    // Drawing threads of the renderer (0: its own choice).
    void SetRenderThreads(int threads) { m_renderThreads = threads; }

    // The profile the albums are encoded with: the project's Blu-ray profile
    // for output type 3, otherwise the active profile of the active group;
    // null when there is none.
    static CAVOutputProfile* CurrentProfile(const CDVDProject& project);
    // The Blu-ray folder of the project's work folder.
    static QString BlurayFolder(const CDVDProject& project);
    // The file an album is written to (a free name for video files).
    QString MakeOutputFileName(const CDVDAlbumBase& album) const;

    // The files made (video files), or the Blu-ray folder.
    QStringList GetOutputFiles() const;
    QString GetOutputFolder() const;

    // The frames of the album being encoded (at the project's frame rate).
    int GetAlbumFrames() const { return m_albumFrames.load(); }

    // The album encodes the worker runs: 1 when the album's file was
    // completed (*failed 0), 0 otherwise (*failed 1).
    int EncodePhotoAlbum(CDVDAlbumImage* album, int* failed);
    int EncodeVideoAlbum(CDVDAlbumMovie* album, int* failed);

private:
    void onStart() override;
    QStringList requiredTools() const override;
    void run() override;
    bool makeBlurayFolder(const QStringList& streams);
    void fail(const RunText& message, const QString& detail);
    // The album's frames are known: the display's stage.
    void albumStarts(int frames);
    // The end of an album's encode: why is empty when ffmpeg's file
    // (writing) is complete; it becomes output then. Otherwise it goes and
    // the run fails with message 57601 (the album could not be encoded) and
    // why; or with message alone when it is given or the output folder's disk
    // is full (why is logged). Returns 1 (*failed 0) or 0.
    int albumEnds(const CDVDAlbumBase& album, const QString& writing, const QString& output, QString why,
                  int* failed, RunText message = RunText());
    // After ffmpeg finished: the file must hold the pictures and the sound
    // asked for. Empty when it does, else why not.
    QString checkOutput(const QString& file, double seconds) const;

    CAVOutputProfile* m_profile = nullptr;
    int m_outputType = 5;
    int m_renderThreads = 0;
    // The run's generator and the seed it drew for the album being encoded
    // (0, the clock, for an album encoded outside a run).
    RunRandom m_random;
    unsigned m_albumSeed = 0;
    std::atomic<int> m_albumFrames{0};
    int m_doneFrames = 0;
    mutable std::mutex m_mutex;
    QStringList m_outputFiles;
    QString m_outputFolder;
};
