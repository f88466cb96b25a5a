#pragma once
// A file another thread is still writing, fed into a FIFO as it grows, so the
// tool reading the FIFO works beside the writer instead of after it (the DVD
// folder's dvdauthor reads the last album's stream while it is multiplexed).
//
// The writer appends to its file under a temporary name ("growing") and
// renames it into place once whole. The feed opens the temporary file as
// soon as it appears, copies what is there, and looks again every few
// milliseconds. Told that the writer has ended (Drain), it copies the rest
// and checks that the FIFO got exactly the finished file: the same file
// (renamed, not replaced) and all of its bytes. When the writer made its
// file anew instead (removed and created again, or the temporary name never
// appeared), the check fails, or the finished file is copied whole.
//
// The FIFO stays open after Drain: its reader sees the end of the stream
// only on Close. A caller whose check failed stops the reader first, so the
// reader never takes a short stream for a whole one.

#include "platform/process/UniqueFd.h"
#include "platform/sync/EventRelay.h"
#include "platform/sync/ManualResetEvent.h"

#include <QString>

#include <atomic>
#include <thread>

namespace qfu {

class GrowingFileFeed {
public:
    // Starts the copying thread. The FIFO at fifo exists already; the
    // thread connects to it as its writer (waiting for the reader). cancel
    // (may be null) stops the feed as Stop does.
    GrowingFileFeed(const QString& growing, const QString& fifo, ManualResetEvent* cancel);
    // Stops and closes.
    ~GrowingFileFeed();
    GrowingFileFeed(const GrowingFileFeed&) = delete;
    GrowingFileFeed& operator=(const GrowingFileFeed&) = delete;

    // The writer has ended, its file is at finished now: copies the rest and
    // checks. True when the FIFO got finished's whole content; why says
    // otherwise. Waits for the reader to take the bytes (cancellable).
    bool Drain(const QString& finished, QString* why = nullptr);
    // Ends the stream for the reader (closes the FIFO) after the thread.
    void Close();
    // Stops copying at once; the FIFO is closed too.
    void Stop();

    qint64 BytesFed() const { return m_fed.load(); }

private:
    void copy();
    bool check(QString* why);

    const QString m_growing, m_fifo;
    QString m_finished; // set before m_ended
    ManualResetEvent m_ended, m_stop;
    CEventRelay m_cancelRelay; // the caller's cancel into m_stop
    UniqueFd m_out, m_in;
    std::atomic<qint64> m_fed{0};
    bool m_copied = false; // everything read went into the FIFO, up to the file's end
    QString m_error;
    std::thread m_thread;
};

} // namespace qfu
