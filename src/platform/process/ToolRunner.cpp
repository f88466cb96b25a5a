#include "platform/process/ToolRunner.h"

#include "platform/process/CancelWaker.h"
#include "platform/process/Fifo.h"
#include "platform/process/LineSplitter.h"
#include "platform/process/UniqueFd.h"
#include "platform/sync/Deadline.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdint>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <linux/close_range.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace qfu {

ToolInput ToolInput::file(const QString& path)
{
    ToolInput in;
    in.kind = Kind::File;
    in.path = path;
    return in;
}

ToolInput ToolInput::fromBytes(const QByteArray& bytes)
{
    ToolInput in;
    in.kind = Kind::Bytes;
    in.bytes = bytes;
    return in;
}

ToolInput ToolInput::fromProducer(std::function<QByteArray()> producer)
{
    ToolInput in;
    in.kind = Kind::Producer;
    in.producer = std::move(producer);
    return in;
}

ToolOutput ToolOutput::file(const QString& path, bool append)
{
    ToolOutput out;
    out.kind = Kind::File;
    out.path = path;
    out.append = append;
    return out;
}

ToolOutput ToolOutput::toLines(std::function<void(const QString& line)> sink)
{
    ToolOutput out;
    out.kind = Kind::Lines;
    out.lines = std::move(sink);
    return out;
}

ToolOutput ToolOutput::toData(std::function<void(const char* data, qsizetype size)> sink)
{
    ToolOutput out;
    out.kind = Kind::Data;
    out.data = std::move(sink);
    return out;
}

namespace {

// Without a pidfd the end of the tool is noticed by polling this often.
constexpr int kExitPollMs = 20;
constexpr qsizetype kReadChunk = 64 * 1024;

QString quoted(const QString& arg)
{
    static const QString plain = QStringLiteral("+-_./:=,@%");
    bool needsQuotes = arg.isEmpty();
    for (const QChar c : arg)
        if (!c.isLetterOrNumber() && !plain.contains(c))
            needsQuotes = true;
    if (!needsQuotes)
        return arg;
    QString q = arg;
    q.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

bool isFifoPath(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

QString systemError(const QString& what, int err)
{
    return QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(err)));
}

int openNull(int flags)
{
    return ::open("/dev/null", flags | O_CLOEXEC);
}

// A pipe whose parent end is non-blocking (the run loop polls it) and whose
// child end is blocking (tools expect ordinary descriptors).
bool makePipe(UniqueFd& readEnd, UniqueFd& writeEnd, bool parentReads)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return false;
    readEnd.reset(fds[0]);
    writeEnd.reset(fds[1]);
    return SetNonBlocking(parentReads ? readEnd.get() : writeEnd.get(), true);
}

// The parent's side of stdout or stderr.
struct OutputReader {
    UniqueFd fd;
    std::unique_ptr<LineSplitter> lines;
    std::function<void(const char*, qsizetype)> data;

    // Reads what is there; closes the descriptor at the end of the data.
    void readAvailable()
    {
        char buf[kReadChunk];
        while (fd) {
            const ssize_t n = ::read(fd.get(), buf, sizeof buf);
            if (n > 0) {
                if (lines)
                    lines->feed(buf, n);
                if (data)
                    data(buf, n);
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && errno == EAGAIN)
                return;
            fd.reset(); // end of data, or an error that ends it just the same
        }
    }
    void finish()
    {
        if (lines)
            lines->finish();
    }
};

// The parent's side of stdin when the data comes from the program.
struct InputWriter {
    UniqueFd fd;
    QByteArray pending;
    qsizetype offset = 0;
    std::function<QByteArray()> next;

    void writeAvailable()
    {
        while (fd) {
            if (offset >= pending.size()) {
                pending = next ? next() : QByteArray();
                offset = 0;
                if (pending.isEmpty()) {
                    fd.reset(); // end of data: the tool reads EOF
                    return;
                }
            }
            const ssize_t n = ::write(fd.get(), pending.constData() + offset, size_t(pending.size() - offset));
            if (n > 0) {
                offset += n;
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && errno == EAGAIN)
                return;
            fd.reset(); // EPIPE: the tool stopped reading; what it read is its business
        }
    }
};

struct Failure {
    ToolResult::Status status;
    QString error;
};

// Connects the tool's end of a FIFO (the tool writes into it when
// toolWrites) before the tool starts, so the tool never meets a FIFO with
// nobody on the other side (it would block on open or read an early EOF).
bool connectFifoForChild(const QString& path, bool toolWrites, const ToolCommand& cmd, UniqueFd& childEnd,
                         CancelWaker& waker, Failure* failure)
{
    QString error;
    const FifoConnect r = toolWrites ? ConnectFifoWriter(path, childEnd, waker, cmd.connectTimeoutMs, &error)
                                     : ConnectFifoReader(path, childEnd, waker, cmd.connectTimeoutMs, &error);
    if (r == FifoConnect::Cancelled) {
        *failure = {ToolResult::Status::Cancelled, {}};
        return false;
    }
    if (r != FifoConnect::Connected) {
        *failure = {ToolResult::Status::StartFailed,
                    error.isEmpty() ? QStringLiteral("FIFO not connected: %1").arg(path) : error};
        return false;
    }
    // Tools expect ordinary blocking descriptors.
    SetNonBlocking(childEnd.get(), false);
    return true;
}

// Opens what the tool's stdin will be. Returns false with *failure set.
bool prepareInput(const ToolCommand& cmd, UniqueFd& childEnd, InputWriter& writer, CancelWaker& waker,
                  Failure* failure)
{
    const ToolInput& in = cmd.input;
    switch (in.kind) {
    case ToolInput::Kind::Null:
        childEnd.reset(openNull(O_RDONLY));
        break;
    case ToolInput::Kind::File:
        if (isFifoPath(in.path)) {
            if (!connectFifoForChild(in.path, false, cmd, childEnd, waker, failure))
                return false;
        } else {
            childEnd.reset(::open(QFile::encodeName(in.path).constData(), O_RDONLY | O_CLOEXEC));
            if (!childEnd) {
                *failure = {ToolResult::Status::StartFailed,
                            systemError(QStringLiteral("cannot open input %1").arg(in.path), errno)};
                return false;
            }
        }
        break;
    case ToolInput::Kind::Bytes:
    case ToolInput::Kind::Producer:
        if (!makePipe(childEnd, writer.fd, false)) {
            *failure = {ToolResult::Status::StartFailed, systemError(QStringLiteral("cannot make a pipe"), errno)};
            return false;
        }
        if (in.kind == ToolInput::Kind::Bytes) {
            writer.pending = in.bytes;
        } else {
            writer.next = in.producer;
        }
        break;
    }
    if (!childEnd) {
        *failure = {ToolResult::Status::StartFailed, systemError(QStringLiteral("cannot open /dev/null"), errno)};
        return false;
    }
    return true;
}

bool prepareOutput(const ToolCommand& cmd, const ToolOutput& out, UniqueFd& childEnd, OutputReader& reader,
                   CancelWaker& waker, Failure* failure)
{
    switch (out.kind) {
    case ToolOutput::Kind::Discard:
        childEnd.reset(openNull(O_WRONLY));
        break;
    case ToolOutput::Kind::File:
        if (isFifoPath(out.path)) {
            if (!connectFifoForChild(out.path, true, cmd, childEnd, waker, failure))
                return false;
        } else {
            const int mode = O_WRONLY | O_CREAT | O_CLOEXEC | (out.append ? O_APPEND : O_TRUNC);
            childEnd.reset(::open(QFile::encodeName(out.path).constData(), mode, 0644));
            if (!childEnd) {
                *failure = {ToolResult::Status::StartFailed,
                            systemError(QStringLiteral("cannot open output %1").arg(out.path), errno)};
                return false;
            }
        }
        break;
    case ToolOutput::Kind::Lines:
    case ToolOutput::Kind::Data:
        if (!makePipe(reader.fd, childEnd, true)) {
            *failure = {ToolResult::Status::StartFailed, systemError(QStringLiteral("cannot make a pipe"), errno)};
            return false;
        }
        if (out.kind == ToolOutput::Kind::Lines)
            reader.lines = std::make_unique<LineSplitter>(out.lines);
        else
            reader.data = out.data;
        break;
    }
    if (!childEnd) {
        *failure = {ToolResult::Status::StartFailed, systemError(QStringLiteral("cannot open /dev/null"), errno)};
        return false;
    }
    return true;
}

// Owns the C strings execve needs; made before the fork, as the child may
// only make system calls.
struct CStringList {
    std::vector<QByteArray> storage;
    std::vector<char*> pointers;
    void add(const QByteArray& s) { storage.push_back(s); }
    char** data()
    {
        pointers.clear();
        for (QByteArray& s : storage)
            pointers.push_back(s.data());
        pointers.push_back(nullptr);
        return pointers.data();
    }
};

// The signals this program may handle or ignore: the tool gets their default.
constexpr int kDefaultSignals[] = {SIGPIPE, SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGCHLD, SIGUSR1,
                                   SIGUSR2, SIGALRM, SIGXFSZ, SIGTTIN, SIGTTOU};

// The child between its start and exec: system calls only. It shares this
// program's memory (see spawn), so it writes nothing but its own stack and
// the report pipe. Reports a failure's errno through report and ends.
// The child tells the parent why it could not become the tool, and ends.
[[noreturn]] void failExec(int report)
{
    const int e = errno;
    [[maybe_unused]] const ssize_t n = ::write(report, &e, sizeof e);
    ::_exit(127);
}

[[noreturn]] void execTool(pid_t parent, const char* path, char** argv, char** envp, const char* folder, int in,
                           int out, int err, int report)
{
    const auto fail = [report] { failExec(report); };
    // The tool dies with the program: a killed program leaves no tool behind
    // (an encoder waiting on a FIFO whose other side is gone would wait for
    // ever). The parent may have died before the request took hold.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0)
        fail();
    if (::getppid() != parent)
        ::_exit(127);
    // A process group of its own, so a stop reaches any helpers it starts.
    ::setpgid(0, 0);
    // Every handler of this program goes back to the default before any
    // signal is let through: a handler run here would run on the program's
    // memory. The signals the program ignores stay ignored, but for those the
    // tool must see.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig) {
        struct sigaction now {};
        if (::sigaction(sig, nullptr, &now) == 0 && now.sa_handler != SIG_DFL && now.sa_handler != SIG_IGN)
            ::sigaction(sig, &dfl, nullptr);
    }
    for (int sig : kDefaultSignals)
        ::sigaction(sig, &dfl, nullptr);
    // The three descriptors moved above 2 first, so none is overwritten
    // before it is copied.
    const int fds[3] = {::fcntl(in, F_DUPFD_CLOEXEC, 3), ::fcntl(out, F_DUPFD_CLOEXEC, 3),
                        ::fcntl(err, F_DUPFD_CLOEXEC, 3)};
    for (int i = 0; i < 3; ++i)
        if (fds[i] < 0 || ::dup2(fds[i], i) < 0)
            fail();
    if (folder && ::chdir(folder) != 0)
        fail();
    // Belt and braces: even a descriptor some library opened without
    // close-on-exec does not reach the tool (report is close-on-exec).
    ::syscall(SYS_close_range, 3u, ~0u, CLOSE_RANGE_CLOEXEC);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execve(path, argv, envp);
    failExec(report);
}

// What the child needs, made before it starts.
struct ChildStart {
    pid_t parent = 0;
    const char* path = nullptr;
    char** argv = nullptr;
    char** envp = nullptr;
    const char* folder = nullptr;
    int in = -1, out = -1, err = -1, report = -1;
};

int childMain(void* arg)
{
    const ChildStart* c = static_cast<const ChildStart*>(arg);
    execTool(c->parent, c->path, c->argv, c->envp, c->folder, c->in, c->out, c->err, c->report);
}

// Starts the tool; 0, or the errno of what failed.
//
// The child shares this program's memory until its exec (as posix_spawn
// does it) and this thread waits meanwhile: a fork would copy the page
// tables of a program that holds hundreds of megabytes of frames and photos
// and mark every page copy-on-write, and the drawing threads would then pay a
// page fault and a flush of every processor's address cache for each page
// they write, for every tool started - most of the system time of a run
// that starts a still encoder per photo on every processor.
int spawn(const QByteArray& path, const ToolCommand& cmd, int in, int out, int err, pid_t* pid)
{
    CStringList argv;
    argv.add(QFile::encodeName(cmd.program));
    for (const QString& a : cmd.arguments)
        argv.add(a.toUtf8());
    CStringList envp;
    for (const QString& e : cmd.environment.toStringList())
        envp.add(e.toUtf8());
    const QByteArray folder = QFile::encodeName(cmd.workingDirectory);
    char** args = argv.data();
    char** env = envp.data();

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return errno;
    UniqueFd reportRead(report[0]), reportWrite(report[1]);
    // No handler of this program runs in the child before its signals are
    // set back to their defaults.
    sigset_t all, before;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &before);
    ChildStart start;
    start.parent = ::getpid();
    start.path = path.constData();
    start.argv = args;
    start.envp = env;
    start.folder = folder.isEmpty() ? nullptr : folder.constData();
    start.in = in;
    start.out = out;
    start.err = err;
    start.report = report[1];
    // The child's own stack: it runs while this thread waits, in the same
    // memory.
    constexpr std::size_t kChildStack = 64 * 1024;
    std::vector<unsigned char> stack(kChildStack);
    void* top = stack.data() + kChildStack - 64;
    top = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(top) & ~std::uintptr_t(15));
    const pid_t child = ::clone(childMain, top, CLONE_VM | CLONE_VFORK | SIGCHLD, &start);
    const int forkError = child < 0 ? errno : 0;
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (child < 0)
        return forkError;
    reportWrite.reset();
    // The report pipe closes on exec: no bytes mean the tool runs.
    int childError = 0;
    ssize_t got = 0;
    do
        got = ::read(reportRead.get(), &childError, sizeof childError);
    while (got < 0 && errno == EINTR);
    if (got == ssize_t(sizeof childError)) {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        return childError ? childError : ECHILD;
    }
    *pid = child;
    return 0;
}

int openPidFd(pid_t pid)
{
#ifdef SYS_pidfd_open
    return int(::syscall(SYS_pidfd_open, pid, 0));
#else
    return -1;
#endif
}

void signalGroup(pid_t pid, int sig)
{
    if (::kill(-pid, sig) != 0)
        ::kill(pid, sig);
}

bool reapIfEnded(pid_t pid, int* status)
{
    for (;;) {
        const pid_t r = ::waitpid(pid, status, WNOHANG);
        if (r == pid)
            return true;
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0 && errno == ECHILD) {
            // Someone else reaped it (a SIGCHLD handler reaping everything):
            // it has ended, with an unknown status.
            *status = 0xff00;
            return true;
        }
        return false;
    }
}

} // namespace

QString ToolCommand::toDisplayString() const
{
    QStringList parts{quoted(program)};
    for (const QString& a : arguments)
        parts << quoted(a);
    return parts.join(QLatin1Char(' '));
}

QString ToolResult::describe() const
{
    switch (status) {
    case Status::Exited:
        return QStringLiteral("exit code %1").arg(exitCode);
    case Status::Signalled:
        return QStringLiteral("killed by signal %1").arg(signal);
    case Status::Cancelled:
        return QStringLiteral("cancelled");
    case Status::TimedOut:
        return QStringLiteral("timed out");
    case Status::NotFound:
    case Status::StartFailed:
        return error;
    }
    return error;
}

ToolResult ToolRunner::run(const ToolCommand& cmd)
{
    IgnoreSigPipe();
    ToolResult result;
    CancelWaker waker(cmd.cancelEvent);
    {
        std::lock_guard lock(m_mutex);
        m_activeWaker = &waker;
        if (m_cancelRequested.load())
            waker.cancel();
    }
    struct Unregister {
        ToolRunner* runner;
        ~Unregister()
        {
            std::lock_guard lock(runner->m_mutex);
            runner->m_activeWaker = nullptr;
        }
    } unregister{this};

    if (waker.isCancelled()) {
        result.status = ToolResult::Status::Cancelled;
        return result;
    }
    const QString pathList = cmd.environment.contains(QStringLiteral("PATH"))
        ? cmd.environment.value(QStringLiteral("PATH"))
        : QString();
    const QString resolved = FindProgram(cmd.program, pathList);
    if (resolved.isEmpty()) {
        result.status = ToolResult::Status::NotFound;
        result.error = QStringLiteral("program not found: %1").arg(cmd.program);
        return result;
    }
    if (!cmd.workingDirectory.isEmpty() && !QFileInfo(cmd.workingDirectory).isDir()) {
        result.status = ToolResult::Status::StartFailed;
        result.error = QStringLiteral("working folder not found: %1").arg(cmd.workingDirectory);
        return result;
    }

    UniqueFd childIn, childOut, childErr;
    InputWriter input;
    OutputReader output, error;
    Failure failure{};
    if (!prepareInput(cmd, childIn, input, waker, &failure)
        || !prepareOutput(cmd, cmd.output, childOut, output, waker, &failure)
        || !prepareOutput(cmd, cmd.error, childErr, error, waker, &failure)) {
        result.status = failure.status;
        result.error = failure.error;
        return result;
    }

    pid_t pid = 0;
    const int rc = spawn(QFile::encodeName(resolved), cmd, childIn.get(), childOut.get(), childErr.get(), &pid);
    childIn.reset();
    childOut.reset();
    childErr.reset();
    if (rc != 0) {
        result.status = ToolResult::Status::StartFailed;
        result.error = systemError(QStringLiteral("cannot start %1").arg(cmd.program), rc);
        return result;
    }
    m_pid.store(pid);
    UniqueFd pidFd(openPidFd(pid));

    enum class Stop { None, Cancel, Timeout };
    Stop stop = Stop::None;
    const Deadline deadline = Deadline::after(cmd.timeoutMs);
    Deadline killDeadline = Deadline::never();
    bool killed = false;
    int status = 0;
    bool reaped = false;

    if (input.fd)
        input.writeAvailable();
    while (!reaped) {
        pollfd fds[5];
        int n = 0;
        const int wakerIndex = stop == Stop::None ? n : -1;
        if (stop == Stop::None)
            fds[n++] = {waker.fd(), POLLIN, 0};
        const int pidIndex = pidFd ? n : -1;
        if (pidFd)
            fds[n++] = {pidFd.get(), POLLIN, 0};
        fds[n++] = {output.fd.get(), POLLIN, 0};
        fds[n++] = {error.fd.get(), POLLIN, 0};
        fds[n++] = {input.fd.get(), POLLOUT, 0};

        const Deadline& next = stop == Stop::None ? deadline : killDeadline;
        const int timeout = pidFd ? next.msLeft() : next.slice(kExitPollMs);
        const int ready = ::poll(fds, nfds_t(n), timeout);
        if (ready < 0 && errno != EINTR)
            break; // cannot happen with valid descriptors; reap below

        if (stop == Stop::None) {
            if (wakerIndex >= 0 && (fds[wakerIndex].revents & POLLIN) && waker.acknowledge())
                stop = Stop::Cancel;
            else if (deadline.hasPassed())
                stop = Stop::Timeout;
            // A tool that has already ended keeps its own result: a stop set
            // because another stage failed on its failure must not hide the
            // tool's own error behind "cancelled".
            if (stop != Stop::None && reapIfEnded(pid, &status)) {
                reaped = true;
                stop = Stop::None;
                continue;
            }
            if (stop != Stop::None) {
                input.fd.reset();
                signalGroup(pid, SIGTERM);
                killDeadline = Deadline::after(std::max(0, cmd.killGraceMs));
            }
        } else if (!killed && killDeadline.hasPassed()) {
            signalGroup(pid, SIGKILL);
            killed = true;
            killDeadline = Deadline::never();
        }

        output.readAvailable();
        error.readAvailable();
        if (input.fd && (fds[n - 1].revents & (POLLOUT | POLLERR | POLLHUP)))
            input.writeAvailable();
        if (pidIndex < 0 || (fds[pidIndex].revents & POLLIN) || ready < 0)
            reaped = reapIfEnded(pid, &status);
    }
    if (!reaped) {
        signalGroup(pid, SIGKILL);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    m_pid.store(0);

    // What the tool wrote before it ended is still in the pipes.
    output.readAvailable();
    error.readAvailable();
    output.finish();
    error.finish();

    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    if (stop == Stop::Cancel)
        result.status = ToolResult::Status::Cancelled;
    else if (stop == Stop::Timeout)
        result.status = ToolResult::Status::TimedOut;
    else if (WIFSIGNALED(status))
        result.status = ToolResult::Status::Signalled;
    else
        result.status = ToolResult::Status::Exited;
    return result;
}

void ToolRunner::cancel()
{
    std::lock_guard lock(m_mutex);
    m_cancelRequested.store(true);
    if (m_activeWaker)
        m_activeWaker->cancel();
}

ToolResult RunTool(const ToolCommand& command)
{
    ToolRunner runner;
    return runner.run(command);
}

QString FindProgram(const QString& program, const QString& pathList)
{
    auto executable = [](const QString& path) {
        struct stat st;
        const QByteArray p = QFile::encodeName(path);
        return ::stat(p.constData(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.constData(), X_OK) == 0;
    };
    if (program.isEmpty())
        return {};
    if (program.contains(QLatin1Char('/')))
        return executable(program) ? program : QString();
    const QString folders = pathList.isEmpty() ? QString::fromLocal8Bit(qgetenv("PATH")) : pathList;
    for (const QString& folder : folders.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString candidate = QDir(folder).filePath(program);
        if (executable(candidate))
            return candidate;
    }
    return {};
}

} // namespace qfu
