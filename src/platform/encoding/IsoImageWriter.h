#pragma once
// The ISO image of a DVD-Video folder: its size, asked of genisoimage before
// the image is made, and the image file written from the stream genisoimage
// sends through a FIFO.
//
// CIsoImageFileWriter has the calls of the burning library's disc image
// writer: it connects as the reader of the FIFO, copies exactly the announced
// number of 2048-byte sectors into the image file, and reports with the disc
// image writer's messages (begin, progress as sectors written and total,
// done or cancelled). The file is written under a temporary name and renamed
// into place only when the whole image has arrived, so a failed or cancelled
// run never leaves a truncated image (nor destroys an older one).

#include "encoding/DvdToolOptions.h"
#include "messages/Messages.h"
#include "sync/ManualResetEvent.h"

#include <QString>

#include <atomic>
#include <mutex>
#include <thread>

// The image size of dvdFolder in 2048-byte sectors (genisoimage -print-size,
// run in the folder); -1 on failure with the reason in why.
long long QueryIsoSize(const QString& dvdFolder, const dvdenc::IsoImageOptions& options,
                       qfu::ManualResetEvent* cancelEvent, QString* why = nullptr);

class CIsoImageFileWriter {
public:
    CIsoImageFileWriter() = default;
    // Cancels a write still running and joins its thread.
    ~CIsoImageFileWriter();
    CIsoImageFileWriter(const CIsoImageFileWriter&) = delete;
    CIsoImageFileWriter& operator=(const CIsoImageFileWriter&) = delete;

    void SetDiscImageFileName(const QString& path) { m_imagePath = path; }
    QString GetDiscImageFileName() const { return m_imagePath; }
    // cancel is watched (may be null); done is set when the write ends in
    // any way (may be null).
    void SetNotifyEvent(qfu::ManualResetEvent* cancel, qfu::ManualResetEvent* done);
    void SetNotifyWnd(const CPostTarget& window) { m_window = window; }
    // How long the stream's writer may take to connect (default 30 s).
    void SetConnectTimeout(int ms) { m_connectTimeoutMs = ms; }

    // Starts reading sizeSectors sectors from the FIFO at fifoPath into the
    // image file on a thread of its own. FALSE when a write is running or
    // the size is not positive (the done event is then set at once). flag
    // is reserved (1).
    BOOL Write(const QString& fifoPath, long long sizeSectors, int flag);
    // Waits for the write's end and joins its thread.
    void Wait();

    // After the end: the image is complete and in place.
    BOOL Succeeded() const { return m_succeeded.load() ? TRUE : FALSE; }
    BOOL WasCancelled() const { return m_cancelled.load() ? TRUE : FALSE; }
    QString LastError() const;
    long long BytesWritten() const { return m_written.load(); }

private:
    void run(QString fifoPath, long long sizeSectors);
    void fail(const QString& why);

    QString m_imagePath;
    qfu::ManualResetEvent* m_cancel = nullptr;
    qfu::ManualResetEvent* m_done = nullptr;
    CPostTarget m_window;
    int m_connectTimeoutMs = 30000;
    std::thread m_thread;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_succeeded{false};
    std::atomic<bool> m_cancelled{false};
    std::atomic<long long> m_written{0};
    qfu::ManualResetEvent m_stop;
    mutable std::mutex m_mutex;
    QString m_error;
};
