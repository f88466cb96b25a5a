#pragma once
// The CD writer thread: while the image writer produces a disc's sectors,
// this thread takes them from the sink's queue and burns them in one
// disc-at-once pass through an ICdDaoWriter. It sets the raw cue sheet,
// opens the write in writing mode 1 and, when the recorder refuses, in mode
// 2; hands over the queued chunks (whole sectors, at most 27 per call, the
// last partial chunk too); sets the lead-out at the sectors written and
// closes the disc. Every phase is posted to the run's window:
// WM_CDWRITE_INIT, _LEADIN, _PROGRESS (sectors written, total), _LEADOUT,
// _DONE, or WM_CDWRITE_FAILED with the reason as the payload text.
//
// A failing call closes the queue, so the image writer stops at its next
// sector instead of producing for nobody, and is reported. Stop (the run's
// cancel) closes the queue too, and every call of the writer gets the stop
// event.

#include "platform/vcd/BinCueSink.h"
#include "platform/burn/CdDaoWriter.h"
#include "platform/messages/Messages.h"
#include "platform/sync/ManualResetEvent.h"

#include <atomic>
#include <thread>

class CCdWriterThread {
public:
    enum class Result { Running, Done, Failed, Stopped };

    CCdWriterThread(ICdDaoWriter& writer, CdWriteQueue& queue, const CPostTarget& window);
    // Stops and joins.
    ~CCdWriterThread();
    CCdWriterThread(const CCdWriterThread&) = delete;
    CCdWriterThread& operator=(const CCdWriterThread&) = delete;

    // The image's size, the lParam of the progress messages.
    void SetTotalSectors(long sectors) { m_total = sectors; }
    // Starts the thread with the complete raw cue sheet (once).
    void Start(const std::vector<std::uint8_t>& rawCueSheet);
    // Asks the thread to stop; the queue is closed and the writer's calls see
    // the stop event.
    void Stop();
    void Join();
    bool Started() const { return m_thread.joinable() || m_result.load() != Result::Running; }
    Result GetResult() const { return m_result.load(); }
    // Signalled when the thread has ended.
    qfu::ManualResetEvent& Ended() { return m_ended; }
    qfu::ManualResetEvent& StopEvent() { return m_stop; }

private:
    Result run(std::vector<std::uint8_t> sheet);
    Result failed(const QString& why);

    ICdDaoWriter& m_writer;
    CdWriteQueue& m_queue;
    CPostTarget m_window;
    long m_total = 0;
    qfu::ManualResetEvent m_stop;
    qfu::ManualResetEvent m_ended;
    std::atomic<Result> m_result{Result::Running};
    std::thread m_thread;
};
