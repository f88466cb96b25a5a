#pragma once
// Runs an external tool (ffmpeg, genisoimage, dvdauthor, spumux, ...) and
// reports how it ended. The program is started directly with an argument
// vector - never through a shell - so no argument is ever re-interpreted.
//
// run() blocks the calling thread and needs no Qt event loop: encode workers
// are plain threads. It feeds stdin, reads stdout and stderr (to files, or
// line by line / chunk by chunk into callbacks that run on the calling
// thread), and returns once the tool has ended and been reaped.
//
// Cancel (the command's cancel event, or cancel() from any thread) stops the
// tool at once: its process group gets SIGTERM and, if still alive after a
// short grace, SIGKILL. A cancelled run reports Cancelled, never success.
//
// Descriptors: everything opened here is close-on-exec, and the tool gets only
// stdin, stdout and stderr. SIGPIPE is ignored in this program (see
// IgnoreSigPipe) and restored to the default in the tool.

#include "platform/sync/ManualResetEvent.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <mutex>

namespace qfu {

class CancelWaker;

// Where a tool's stdin comes from.
struct ToolInput {
    enum class Kind { Null, File, Bytes, Producer };
    Kind kind = Kind::Null;
    QString path;
    QByteArray bytes;
    // Called whenever the tool can take more; returns the next piece, or an
    // empty array at the end of the data.
    std::function<QByteArray()> producer;

    // Reads nothing (end of data at once).
    static ToolInput null() { return {}; }
    // A file, or a FIFO: then the run first waits (cancellably, up to the
    // command's connect time-out) for the writer to deliver data.
    static ToolInput file(const QString& path);
    static ToolInput fromBytes(const QByteArray& bytes);
    static ToolInput fromProducer(std::function<QByteArray()> producer);
};

// Where a tool's stdout or stderr goes.
struct ToolOutput {
    enum class Kind { Discard, File, Lines, Data };
    Kind kind = Kind::Discard;
    QString path;
    bool append = false;
    std::function<void(const QString& line)> lines;
    std::function<void(const char* data, qsizetype size)> data;

    static ToolOutput discard() { return {}; }
    // A file (created or truncated, or appended to), or a FIFO: then the run
    // first waits (cancellably, up to the connect time-out) for its reader.
    static ToolOutput file(const QString& path, bool append = false);
    // Each line (see LineSplitter: "\n", "\r" and "\r\n" end a line), UTF-8.
    static ToolOutput toLines(std::function<void(const QString& line)> sink);
    // The raw bytes as they arrive.
    static ToolOutput toData(std::function<void(const char* data, qsizetype size)> sink);
};

struct ToolCommand {
    // A program name looked up on PATH (the command's PATH when its
    // environment has one), or a path.
    QString program;
    QStringList arguments;
    // Empty: the program's current folder.
    QString workingDirectory;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    ToolInput input;
    ToolOutput output;
    ToolOutput error;
    // May be null. Setting it cancels the run.
    ManualResetEvent* cancelEvent = nullptr;
    // Ends the run as TimedOut when it lasts longer; kWaitInfinite: no limit.
    int timeoutMs = kWaitInfinite;
    // How long a FIFO on stdin, stdout or stderr may take to connect.
    int connectTimeoutMs = 30000;
    // Between SIGTERM and SIGKILL when the tool is stopped.
    int killGraceMs = 500;

    // The command line for logs, arguments quoted where needed.
    QString toDisplayString() const;
};

struct ToolResult {
    enum class Status {
        Exited,      // ended by itself; see exitCode
        Signalled,   // killed by a signal not sent by this runner; see signal
        Cancelled,   // stopped on cancel
        TimedOut,    // stopped after the command's time-out
        NotFound,    // no such program
        StartFailed, // could not be started (see error)
    };
    Status status = Status::StartFailed;
    int exitCode = -1;
    int signal = 0;
    QString error;

    // Ended by itself with exit code 0.
    bool succeeded() const { return status == Status::Exited && exitCode == 0; }
    // "exit code 1", "killed by signal 9", "cancelled", "program not found: ffmpeg", ...
    QString describe() const;
};

class ToolRunner {
public:
    ToolRunner() = default;
    ToolRunner(const ToolRunner&) = delete;
    ToolRunner& operator=(const ToolRunner&) = delete;

    // Runs the command to its end. A runner runs one command at a time.
    ToolResult run(const ToolCommand& command);

    // Stops the running tool, or the next run() if none runs yet (the request
    // stays until the runner is destroyed). Thread-safe.
    void cancel();

    // The running tool's process id, 0 when none runs. Thread-safe.
    qint64 processId() const { return m_pid.load(); }

private:
    std::atomic<bool> m_cancelRequested{false};
    std::atomic<qint64> m_pid{0};
    std::mutex m_mutex;
    CancelWaker* m_activeWaker = nullptr;
};

// Runs one command with a runner of its own.
ToolResult RunTool(const ToolCommand& command);

// The full path of program: a path (containing '/') is taken as it is, a name
// is looked up in the folders of pathList (the program's PATH when empty).
// Empty when there is no executable file of that name.
QString FindProgram(const QString& program, const QString& pathList = {});

} // namespace qfu
