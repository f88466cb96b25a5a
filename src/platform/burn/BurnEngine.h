#pragma once
// The burning engine of the program's own burn path (the log calls it the
// Tarvindo Burning Engine) and its disc image writer, over the recorders of
// burn/Recorder.h (libburn, or a scripted fake in tests).
//
// Results are BOOL: nonzero is success. Long operations (Burn, Write,
// BlankCDRWDisc) run on a thread the object owns and joins; they post their
// progress to the notify target (a CPostTarget, so a window that closes early
// is never touched) and call the event callback on their own thread. Workers
// never touch widgets.
//
// Burn/Write contract shared by both classes:
// - the done event (SetNotifyEvent) is set when the job ends: success,
//   failure, cancel, and also when the job is refused before it starts;
// - the cancel event is watched: once set, the job stops within 2 s;
// - GetLastResult() tells how it ended and why (read it after the done event);
// - with bAsync 0 the call blocks until the job ended and returns its success.
//
// Messages posted (wParam, lParam):
//   burn:  WM_RECORDER_WRITING; WM_RECORDER_PROGRESS(sectors written, total
//          sectors) repeatedly, the last one with written == total;
//          WM_RECORDER_PADDING before padding; WM_RECORDER_FLUSH_CACHE and
//          WM_RECORDER_CLOSE_PHASE(0) then (1) while the track is closed;
//          WM_RECORDER_DONE on success or WM_RECORDER_CANCELLED on cancel.
//   image: WM_IMAGE_WRITE_BEGIN; WM_IMAGE_WRITE_PROGRESS(sectors, total);
//          WM_IMAGE_WRITE_DONE or WM_IMAGE_WRITE_CANCELLED.
//   blank: WM_RECORDER_PERCENT(percent, 100) while blanking (done, of total).
// A failure posts no end message (none exists for it): it is logged and
// told by GetLastResult().

#include "platform/burn/Recorder.h"
#include "platform/core/WinTypes.h"
#include "platform/messages/Messages.h"
#include "platform/process/UniqueFd.h"
#include "platform/sync/ManualResetEvent.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>

namespace qfu::burn {
class JobHost;
}

// The stream a burn or image write reads: a descriptor handed over (the
// engine closes it when the job ends; the pipe's read side belongs to the
// engine) or the path of a file or FIFO that the engine opens (a FIFO is
// connected as its reader, cancellably, within connectTimeoutMs).
class CBurnStream {
public:
    CBurnStream() = default;
    static CBurnStream fromFd(qfu::UniqueFd fd);
    static CBurnStream fromPath(const QString& path, int connectTimeoutMs = 30000);

    bool isFd() const { return m_fd.isValid(); }
    const QString& path() const { return m_path; }
    int connectTimeoutMs() const { return m_connectTimeoutMs; }
    qfu::UniqueFd takeFd() { return std::move(m_fd); }

private:
    qfu::UniqueFd m_fd;
    QString m_path;
    int m_connectTimeoutMs = 30000;
};

// The room an image file needs on its disk and the room there is, in bytes
// (free -1: not known).
struct CDiskRoom {
    qint64 needed = 0;
    qint64 free = -1;
    bool tooSmall() const { return free >= 0 && free < needed; }
    // Whole megabytes: a part of one needed counts as one (9.4 MB needs 10
    // where 9 are free).
    qint64 neededMegabytes() const { return (needed + (1 << 20) - 1) >> 20; }
    qint64 freeMegabytes() const { return free >> 20; }
};

// How a burn, image write or blank ended.
struct CBurnResult {
    enum Status { NotRun, Running, Succeeded, Cancelled, Failed, Refused };
    Status status = NotRun;
    // Why it failed or was refused (a sentence for the log and the user).
    QString reason;
    qint64 bytes = 0;     // bytes read from the stream (burn) or written (image)
    bool simulated = false;
    // Burn with an image file: "" when the image was written, else why not.
    QString imageError;
    // Refused because the image file's disk is too small: its room.
    CDiskRoom imageRoom;
    bool succeeded() const { return status == Succeeded; }
};

// Observes every message the engine or writer posts, on the posting thread.
using CBurnEventCallback = std::function<void(UINT message, WPARAM wParam, LPARAM lParam)>;

// Nominal capacity in 2048-byte sectors of a medium by its MMC profile
// (CD 700 MB, DVD 4.7 GB, DVD DL 8.5 GB, BD 25 GB); 0 when unknown.
qint64 NominalCapacitySectors(int profile);

// kB/s for a speed index of the recorder page's CD list ("Max. Speed", 1x ...
// 24x) or DVD list (1x, 2.4x, 4x, 8x, "Max Speed"); 0 means the fastest.
int CdSpeedKBs(int index);
int DvdSpeedKBs(int index);

// The engine's handle of its current recorder, for the CCorvash calls.
class ScsiImpUse {
public:
    explicit ScsiImpUse(std::shared_ptr<qfu::burn::Recorder> recorder);
    qfu::burn::Recorder* recorder() const { return m_recorder.get(); }

private:
    std::shared_ptr<qfu::burn::Recorder> m_recorder;
};

// MMC READ DISC INFORMATION data. byte 2: bits 0-1 disc status (0 blank,
// 1 appendable, 2 complete, 3 other), bit 4 erasable; bytes 21-23: minute,
// second, frame of the last possible lead-out start (capacity + 150 sectors,
// CD addressing; capped at 255:59:74 for larger media).
struct _DISK_INFORMATION {
    BYTE data[34] = {};
};

class CBurnEngine {
public:
    CBurnEngine();
    explicit CBurnEngine(std::shared_ptr<qfu::burn::RecorderBackend> backend);
    virtual ~CBurnEngine(); // cancels a running job and joins its thread
    CBurnEngine(const CBurnEngine&) = delete;
    CBurnEngine& operator=(const CBurnEngine&) = delete;

    // --- set-up -------------------------------------------------------------
    // Starts the backend and lists the recorders. Every driver mode uses the
    // same device access here (the index is kept, not interpreted). Nonzero
    // when the backend started (there may still be no recorder).
    BOOL Initialize(int driverMode);
    void SetCDWritingMode(int mode);
    int GetCDWritingMode() const;
    // Number of recorders; 0 when none (or before Initialize).
    int GetCDBurnerCount() const;
    // Display name of a recorder, at most 255 characters. FALSE for a bad index.
    BOOL GetCDBurnerName(int index, QString& name) const;
    // Later calls address this recorder. FALSE for a bad index.
    BOOL SetWorkCDBurner(int index);
    int GetWorkCDBurner() const;
    BOOL GetWorkingBurnerName(QString& name) const;
    // Speed indexes of the recorder page's lists (see CdSpeedKBs/DvdSpeedKBs):
    // a data burn on a DVD or BD uses the DVD index, on a CD the CD index.
    void SetCDWriteSpeed(int speedIndex);
    void SetDVDWriteSpeed(int speedIndex);
    // Where progress messages go (posted; the window may close meanwhile).
    void SetNotifyWnd(QObject* window);
    void SetNotifyTarget(const CPostTarget& target);
    void SetEventCallback(CBurnEventCallback callback);
    // cancel is watched by Burn and BlankCDRWDisc, done is set when they end.
    // Either may be null. Both must outlive the job.
    void SetNotifyEvent(qfu::ManualResetEvent* cancel, qfu::ManualResetEvent* done);
    // Pads a DVD track with zeros to a whole 32 KiB ECC block.
    void SetPaddingDVD(BOOL pad);

    // --- media (the working recorder) ---------------------------------------
    // Nonzero when a disc is loaded and the unit answers (and no job of this
    // engine is using it).
    BOOL IsUnitReady();
    // MMC current profile. FALSE when no disc / not readable.
    BOOL GetProfile(int& profile);
    // blank := nonzero when the disc is blank. FALSE when not readable.
    BOOL IsDiscEmpty(int& blank);
    BOOL GetDiscInfo(_DISK_INFORMATION* info);
    // 1 loads (closes the tray), 0 ejects.
    BOOL LoadUnload(int load);
    // Why the unit was last found not ready: {4, 2, sense key, ASC, ASCQ};
    // "no medium" is {4, 2, 2, 0x3A, 0}. FALSE when nothing went wrong.
    BOOL GetErrorCode(BYTE code[5]) const;
    // The working recorder, for CCorvash; null without one.
    ScsiImpUse* GetDevice();

    // --- jobs ---------------------------------------------------------------
    // Burns the stream (sizeSectors 2048-byte sectors; 0: until its end) to
    // the working recorder as one data track; with writeImage also stores the
    // stream as imagePath (written under a temporary name, renamed at the
    // end; never left half-written). simulate: a test write. FALSE at once
    // (done event set) when another job runs. Otherwise the engine's thread
    // checks the disc first and refuses the job (status Refused, done event
    // set) when there is no recorder or disc, the disc is read-only, not
    // empty and not overwritable, smaller than the data (see
    // DiscCapacitySectors), or cannot make a test write that was asked for (a
    // DVD+R would really write), or the image file cannot be created. Writes
    // Mode 1 data only, never Mode 2.
    BOOL Burn(CBurnStream pipe, DWORD sizeSectors, const QString& imagePath, BOOL writeImage, BOOL simulate,
              BOOL bAsync);
    BOOL Burn(CBurnStream pipe, DWORD sizeSectors, BOOL simulate, BOOL bAsync);
    // Cancels the running job (as the cancel event does). Thread-safe.
    void Cancel();
    // Blanks the rewritable disc (full: every sector; else quick) on the
    // engine's thread and returns at once; IsUnitReady is 0 until it ended.
    // FALSE when refused (no erasable disc, a job runs).
    BOOL BlankCDRWDisc(int full);
    // True while a job (burn or blank) runs.
    bool IsBusy() const;
    // Waits up to timeoutMs for the running job; true when none runs.
    bool WaitIdle(int timeoutMs);
    CBurnResult GetLastResult() const;

    // How long BlankCDRWDisc waits for the drive (default two hours); past
    // it the blank ends as failed.
    void SetBlankTimeoutMs(int timeoutMs);

    // The sectors a write may use on the working recorder's disc: its free
    // space as the drive (or pseudo-drive) reports it, else the nominal
    // capacity of its profile; -1 when unknown or not ready.
    qint64 DiscCapacitySectors();
    static qint64 CapacitySectorsOf(const qfu::burn::MediaInfo& media);

private:
    struct Job;
    std::shared_ptr<qfu::burn::Recorder> workRecorder() const;
    bool readMedia(qfu::burn::MediaInfo* media);
    void noteNotReady(const qfu::burn::MediaInfo& media);
    void runBurn(const std::shared_ptr<Job>& job);
    void runBlank(const std::shared_ptr<qfu::burn::Recorder>& recorder, bool full, int timeoutMs,
                  qfu::ManualResetEvent* done);

    std::shared_ptr<qfu::burn::RecorderBackend> m_backend;
    QList<std::shared_ptr<qfu::burn::Recorder>> m_recorders;
    int m_work = -1;
    std::unique_ptr<ScsiImpUse> m_device;
    int m_driverMode = 0;
    int m_cdWritingMode = 0;
    int m_cdSpeedIndex = 0;
    int m_dvdSpeedIndex = -1;
    bool m_padding = false;
    int m_blankTimeoutMs;
    qfu::ManualResetEvent* m_cancelEvent = nullptr;
    qfu::ManualResetEvent* m_doneEvent = nullptr;
    BYTE m_errorCode[5] = {};
    bool m_hasError = false;

    mutable std::mutex m_mutex; // guards the settings above
    std::unique_ptr<qfu::burn::JobHost> m_jobs;
};

// Copies an image stream into an image file, with the same contract as
// CBurnEngine::Burn. The file is written under a temporary name and renamed
// into place only when the whole stream arrived, so a cancelled or failed
// write leaves no partial image (and an older file of that name untouched).
class CDiscImageWriter {
public:
    CDiscImageWriter();
    ~CDiscImageWriter(); // cancels a running write and joins its thread
    CDiscImageWriter(const CDiscImageWriter&) = delete;
    CDiscImageWriter& operator=(const CDiscImageWriter&) = delete;

    void SetDiscImageFileName(const QString& path);
    void SetNotifyEvent(qfu::ManualResetEvent* cancel, qfu::ManualResetEvent* done);
    void SetNotifyWnd(QObject* window);
    void SetNotifyTarget(const CPostTarget& target);
    void SetEventCallback(CBurnEventCallback callback);
    // Copies the stream (sizeSectors 2048-byte sectors; 0: until its end) into
    // the file. Refused (done event set, FALSE) without a file name, while a
    // write runs, or when the file system lacks the space.
    BOOL Write(CBurnStream pipe, DWORD sizeSectors, BOOL bAsync);
    void Cancel();
    bool IsBusy() const;
    bool WaitIdle(int timeoutMs);
    CBurnResult GetLastResult() const;

private:
    struct State;
    std::unique_ptr<State> d;
};

// Device commands on an engine's device handle.
class CCorvash {
public:
    // 1 locks the tray, 0 unlocks it.
    static BOOL PreventRemove(ScsiImpUse* device, int lock);
    // Sectors the disc can take (see CBurnEngine::DiscCapacitySectors).
    static BOOL ReadDiscSpace(ScsiImpUse* device, unsigned long& sectors);
    static BOOL ReadDiscInformation(ScsiImpUse* device, _DISK_INFORMATION* info);
};

// A CD address in minutes, seconds and frames (75 frames a second), or as a
// plain sector count: Msf(m, s, f).sector() == (m * 60 + s) * 75 + f.
class Msf {
public:
    Msf(int minute, int second, int frame);
    explicit Msf(long sector);
    long sector() const { return m_sector; }
    int minute() const;
    int second() const;
    int frame() const;

private:
    long m_sector;
};
