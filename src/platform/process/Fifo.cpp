#include "platform/process/Fifo.h"

#include "platform/process/CancelWaker.h"
#include "platform/sync/Deadline.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qfu {

namespace {

// How often a writer retries its open while no reader is there.
constexpr int kWriterRetryMs = 10;

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

QString systemError(const QString& what, const QString& path, int err)
{
    return QStringLiteral("%1 %2: %3").arg(what, path, QString::fromLocal8Bit(std::strerror(err)));
}

bool isFifo(int fd)
{
    struct stat st;
    return ::fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode);
}

// Waits until fd shows one of events or the waker fires; false on cancel.
bool waitFor(int fd, short events, CancelWaker& waker)
{
    for (;;) {
        if (waker.isCancelled())
            return false;
        pollfd p[2] = {{fd, events, 0}, {waker.fd(), POLLIN, 0}};
        const int rc = ::poll(p, 2, -1);
        if (rc < 0 && errno != EINTR)
            return true; // let the caller's read or write report the failure
        if (rc > 0 && (p[1].revents & POLLIN) && waker.acknowledge())
            return false;
        if (rc > 0 && p[0].revents)
            return true;
    }
}

} // namespace

bool CreateFifo(const QString& path, QString* error)
{
    IgnoreSigPipe();
    const QByteArray p = encoded(path);
    struct stat st;
    if (::lstat(p.constData(), &st) == 0) {
        if (!S_ISFIFO(st.st_mode)) {
            setError(error, QStringLiteral("not a FIFO: %1").arg(path));
            return false;
        }
        ::unlink(p.constData());
    }
    if (::mkfifo(p.constData(), 0600) != 0) {
        setError(error, systemError(QStringLiteral("cannot create FIFO"), path, errno));
        return false;
    }
    return true;
}

bool RemoveFifo(const QString& path)
{
    const QByteArray p = encoded(path);
    struct stat st;
    if (::lstat(p.constData(), &st) != 0)
        return errno == ENOENT;
    if (!S_ISFIFO(st.st_mode))
        return false;
    return ::unlink(p.constData()) == 0 || errno == ENOENT;
}

FifoConnect ConnectFifoWriter(const QString& path, UniqueFd& fd, ManualResetEvent* cancel, int timeoutMs,
                              QString* error)
{
    CancelWaker waker(cancel);
    return ConnectFifoWriter(path, fd, waker, timeoutMs, error);
}

FifoConnect ConnectFifoReader(const QString& path, UniqueFd& fd, ManualResetEvent* cancel, int timeoutMs,
                              QString* error)
{
    CancelWaker waker(cancel);
    return ConnectFifoReader(path, fd, waker, timeoutMs, error);
}

FifoConnect ConnectFifoWriter(const QString& path, UniqueFd& fd, CancelWaker& waker, int timeoutMs, QString* error)
{
    IgnoreSigPipe();
    fd.reset();
    const QByteArray p = encoded(path);
    const Deadline deadline = Deadline::after(timeoutMs);
    for (;;) {
        if (waker.isCancelled())
            return FifoConnect::Cancelled;
        // Without a reader a non-blocking open for writing fails with ENXIO
        // instead of blocking; with one it connects at once.
        UniqueFd candidate(::open(p.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
        if (candidate) {
            if (!isFifo(candidate.get())) {
                setError(error, QStringLiteral("not a FIFO: %1").arg(path));
                return FifoConnect::Failed;
            }
            fd = std::move(candidate);
            return FifoConnect::Connected;
        }
        if (errno != ENXIO && errno != EINTR) {
            setError(error, systemError(QStringLiteral("cannot open FIFO"), path, errno));
            return FifoConnect::Failed;
        }
        if (deadline.hasPassed())
            return FifoConnect::NotConnected;
        waker.sleep(deadline.slice(kWriterRetryMs));
    }
}

FifoConnect ConnectFifoReader(const QString& path, UniqueFd& fd, CancelWaker& waker, int timeoutMs, QString* error)
{
    IgnoreSigPipe();
    fd.reset();
    const QByteArray p = encoded(path);
    // A non-blocking open for reading succeeds without a writer; the wait for
    // the writer is the poll below.
    UniqueFd candidate(::open(p.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!candidate) {
        setError(error, systemError(QStringLiteral("cannot open FIFO"), path, errno));
        return FifoConnect::Failed;
    }
    if (!isFifo(candidate.get())) {
        setError(error, QStringLiteral("not a FIFO: %1").arg(path));
        return FifoConnect::Failed;
    }
    const Deadline deadline = Deadline::after(timeoutMs);
    for (;;) {
        if (waker.isCancelled())
            return FifoConnect::Cancelled;
        const int left = deadline.msLeft();
        if (left == 0)
            return FifoConnect::NotConnected;
        // Linux reports neither data nor hang-up on a FIFO no writer has opened
        // yet, so this sleeps until a writer has written or has closed again.
        pollfd fds[2] = {{candidate.get(), POLLIN, 0}, {waker.fd(), POLLIN, 0}};
        const int rc = ::poll(fds, 2, left);
        if (rc < 0 && errno != EINTR) {
            setError(error, systemError(QStringLiteral("cannot wait for FIFO"), path, errno));
            return FifoConnect::Failed;
        }
        if (rc > 0 && (fds[1].revents & POLLIN))
            waker.acknowledge();
        if (rc > 0 && (fds[0].revents & (POLLIN | POLLHUP))) {
            if (waker.isCancelled())
                return FifoConnect::Cancelled;
            fd = std::move(candidate);
            return FifoConnect::Connected;
        }
    }
}

bool HoldFifoOpen(const QString& path, UniqueFd& fd, QString* error)
{
    IgnoreSigPipe();
    fd.reset();
    UniqueFd candidate(::open(encoded(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!candidate) {
        setError(error, systemError(QStringLiteral("cannot open FIFO"), path, errno));
        return false;
    }
    if (!isFifo(candidate.get())) {
        setError(error, QStringLiteral("not a FIFO: %1").arg(path));
        return false;
    }
    fd = std::move(candidate);
    return true;
}

const char* FifoConnectName(FifoConnect result)
{
    switch (result) {
    case FifoConnect::Connected:
        return "connected";
    case FifoConnect::NotConnected:
        return "not connected";
    case FifoConnect::Cancelled:
        return "cancelled";
    case FifoConnect::Failed:
        return "failed";
    }
    return "failed";
}

IoResult WriteAll(int fd, const void* data, qint64 size, ManualResetEvent* cancel)
{
    const char* p = static_cast<const char*>(data);
    // The waker (an eventfd) is only made when the pipe is full, so the common
    // write that fits costs one system call.
    std::optional<CancelWaker> waker;
    while (size > 0) {
        if (cancel && cancel->isSet())
            return IoResult::Cancelled;
        const ssize_t n = ::write(fd, p, size_t(size));
        if (n > 0) {
            p += n;
            size -= n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EPIPE)
            return IoResult::Closed;
        if (n < 0 && errno != EAGAIN)
            return IoResult::Failed;
        if (!waker)
            waker.emplace(cancel);
        if (!waitFor(fd, POLLOUT, *waker))
            return IoResult::Cancelled;
    }
    return IoResult::Done;
}

void EnlargePipeBuffer(int fd, int bytes)
{
    if (fd >= 0 && bytes > 0)
        ::fcntl(fd, F_SETPIPE_SZ, bytes);
}

IoResult ReadSome(int fd, void* buffer, qint64 capacity, qint64* got, ManualResetEvent* cancel)
{
    *got = 0;
    std::optional<CancelWaker> waker;
    for (;;) {
        if (cancel && cancel->isSet())
            return IoResult::Cancelled;
        const ssize_t n = ::read(fd, buffer, size_t(capacity));
        if (n > 0) {
            *got = n;
            return IoResult::Done;
        }
        if (n == 0)
            return IoResult::Closed;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN)
            return IoResult::Failed;
        if (!waker)
            waker.emplace(cancel);
        if (!waitFor(fd, POLLIN, *waker))
            return IoResult::Cancelled;
    }
}

} // namespace qfu
