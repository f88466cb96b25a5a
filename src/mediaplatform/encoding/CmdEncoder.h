#pragma once
// CCmdEncoder: one command-line tool run on a thread of its own, for the runs
// that must do other things while a tool works (feed its FIFOs, read its
// image stream, wait on several tools at once).
//
// Open starts the tool and returns at once. Standard output and standard
// error that the command leaves to be discarded are read line by line
// instead: the runner keeps the tool's error lines (for the log and the
// "ERR:" check) and its output (for genisoimage's -print-size answer), and
// with SetProgressInfo it parses the tool's progress and posts it. The done
// event (when given) is set once the tool has ended and been reaped - also
// when it could not be started - so a stage can wait for it with its other
// events. Stopping (the command's cancel event, or StopCmd) ends the tool
// and its process group at once.

#include "platform/messages/Messages.h"
#include "platform/process/ToolRunner.h"
#include "platform/sync/ManualResetEvent.h"

#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class CCmdEncoder {
public:
    enum class Progress {
        None,
        FfmpegFrames,     // ffmpeg -progress: frames done
        MkisoPercent,     // genisoimage: percent written
        DvdauthorCompile, // dvdauthor: 0 to 10000 of the compile
        FfmpegTimeAndSize, // ffmpeg -progress: frames of the input rate reached
                           // by the output's time, and the bytes written so far
    };

    CCmdEncoder() = default;
    // Stops a tool still running and joins the thread.
    ~CCmdEncoder();
    CCmdEncoder(const CCmdEncoder&) = delete;
    CCmdEncoder& operator=(const CCmdEncoder&) = delete;

    // Posts message (wParam the parsed value, lParam total) to window while
    // the tool runs. total is the input size for dvdauthor, else only passed on.
    void SetProgressInfo(const CPostTarget& window, UINT message, Progress kind, long long total = 0);
    // The frame rate FfmpegTimeAndSize counts frames in (the rate of the
    // frames the run feeds in, which the output's rate may differ from).
    void SetProgressFrameRate(double fps) { m_progressFps = fps; }
    // Called on the tool's thread with each frame count ffmpeg reports.
    void SetFrameCallback(std::function<void(int frames)> callback) { m_frameCallback = std::move(callback); }
    // Set when the tool has ended (not owned; may be null).
    void SetDoneEvent(qfu::ManualResetEvent* done) { m_done = done; }

    // Starts the tool. FALSE when one runs already or the program does not
    // exist (the done event is then set at once).
    BOOL Open(const qfu::ToolCommand& command);
    // Waits up to ms (qfu::kWaitInfinite: no limit) for the tool's end;
    // 0 once it has ended, 1 when it still runs.
    int WaitForConsoleTerminate(int ms);
    // Stops the tool (thread-safe).
    void StopCmd();
    // Waits for the end and joins the thread.
    void Close();

    BOOL IsRunning() const { return m_running.load() ? TRUE : FALSE; }
    // How the last run ended (valid after the end).
    qfu::ToolResult Result() const;
    // The tool's standard output lines and its last 200 error lines.
    QStringList OutputLines() const;
    QStringList ErrorLines() const;
    // An "ERR:" line appeared on standard error.
    BOOL SawErrorLine() const { return m_errLine.load() ? TRUE : FALSE; }
    // genisoimage -print-size: the size in 2048-byte sectors, -1 without one.
    long long GetMkISOPrintSize() const;
    // The command line, for the log.
    QString CommandText() const { return m_commandText; }

private:
    void onOutputLine(const QString& line);
    void onErrorLine(const QString& line);

    std::unique_ptr<qfu::ToolRunner> m_runner;
    std::mutex m_runnerMutex;
    std::thread m_thread;
    std::atomic<bool> m_running{false};
    qfu::ManualResetEvent m_ended{true};
    qfu::ManualResetEvent* m_done = nullptr;
    CPostTarget m_window;
    UINT m_message = 0;
    Progress m_kind = Progress::None;
    long long m_total = 0;
    std::function<void(int)> m_frameCallback;
    mutable std::mutex m_mutex;
    qfu::ToolResult m_result;
    QStringList m_outLines;
    QStringList m_errLines;
    std::atomic<bool> m_errLine{false};
    int m_lastPosted = -1;
    double m_progressFps = 25;
    long long m_outTimeUs = 0;
    long long m_totalSize = 0;
    long long m_lastPostedSize = -1;
    QString m_commandText;
};
