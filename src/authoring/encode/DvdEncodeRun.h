#pragma once
// The DVD encode-and-burn run without its window: one worker thread that, in
// a fixed order, encodes every album that needs it, writes the authoring
// file "dvd.xml", compiles the DVD-Video folder "DVD_Folder" and makes the
// disc image from it. It reports only by posting to its notify window (the
// run dialog, or a test's receiver): WM_ENCODE_ALBUM_STARTED,
// WM_ENCODE_FRAMES_DONE, WM_COMPILE_STARTED, WM_COMPILE_PROGRESS,
// WM_COMPILE_DONE, WM_MKISO_SIZE, WM_MKISO_PROGRESS, the image writer's
// messages, and at the end WM_RUN_FINISHED (the elapsed milliseconds) or,
// when it ends early with something the user must read, WM_DVD_RUN_FAILED.
//
// Albums encode side by side (each with one MPEG-2 encoder thread and its
// own renderer threads), as many at a time as the processors allow; the
// project is saved after each album so a later run can reuse the streams
// of unchanged albums ("smart encoding").
//
// The worker holds the guard "DVDEncodeAndBurn" for its whole life and uses
// the process-wide run state (EncodeRunState): one run at a time.

#include "authoring/encode/EncodeRunState.h"

#include <QString>

#include <atomic>
#include <thread>

class CDVDProject;

class CDvdEncodeRun {
public:
    enum class Outcome { NotRun, Running, Finished, Failed, Cancelled };

    explicit CDvdEncodeRun(CDVDProject* project);
    // Cancels a run still going and joins the worker.
    ~CDvdEncodeRun();
    CDvdEncodeRun(const CDvdEncodeRun&) = delete;
    CDvdEncodeRun& operator=(const CDvdEncodeRun&) = delete;

    // Where the project is saved after an encoded album when it has no
    // path of its own (the temporary project path); empty: not saved then.
    void SetTemporaryProjectPath(const QString& path) { m_tempProjectPath = path; }
    // Albums encoded at once (0: from the processors the process may use).
    void SetParallelAlbums(int albums) { m_parallel = albums; }

    // The run's frame total (all albums; the progress display's base):
    // what OnInitDialog shows as the play time.
    static unsigned TotalFrames(const CDVDProject& project);

    // Starts the worker, posting to notifyWindow. FALSE when a run is
    // already going (this one or another: the guard is held).
    BOOL Start(const CPostTarget& notifyWindow);
    // Cancels: sets the cancel flag and event; the stages stop their tools.
    void Cancel();
    // Joins the worker.
    void Wait();
    BOOL IsRunning() const { return m_running.load() ? TRUE : FALSE; }

    Outcome GetOutcome() const { return m_outcome.load(); }
    QString GetFailureText() const { return m_failureText; }
    // The folder and the image the run made.
    QString GetDvdFolder() const { return m_dvdFolder; }
    QString GetImageFile() const { return m_imageFile; }

private:
    struct AlbumJob;
    void run();
    bool encodeAlbums();
    bool burnStage();
    void saveProject();
    void failed(const QString& text, UINT stringId, bool close);

    CDVDProject* m_project;
    QString m_tempProjectPath;
    int m_parallel = 0;
    std::thread m_thread;
    std::atomic<bool> m_running{false};
    std::atomic<Outcome> m_outcome{Outcome::NotRun};
    QString m_failureText;
    QString m_dvdFolder;
    QString m_imageFile;
    unsigned m_startTick = 0;
    bool m_saveFailed = false;
    long long m_totalMpegBytes = 0;
};
