#include "platform/burn/BurnStreams.h"

#include "platform/process/Fifo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qfu::burn {

namespace {

constexpr qint64 kEccBlock = 32 * 1024;

QString megabytes(qint64 bytes)
{
    return QString::number(bytes / (1024 * 1024));
}

} // namespace

OpenStream OpenBurnStream(CBurnStream& stream, UniqueFd& fd, ManualResetEvent* cancel, QString* reason)
{
    if (stream.isFd()) {
        fd = stream.takeFd();
        if (!SetNonBlocking(fd.get(), true)) {
            *reason = QStringLiteral("The image stream cannot be read (bad descriptor).");
            return OpenStream::Failed;
        }
        return OpenStream::Opened;
    }
    const QString path = stream.path();
    if (path.isEmpty()) {
        *reason = QStringLiteral("No image stream was given.");
        return OpenStream::Failed;
    }
    struct stat st;
    const QByteArray p = QFile::encodeName(path);
    if (::stat(p.constData(), &st) != 0) {
        *reason = QStringLiteral("The image stream %1 does not exist.").arg(path);
        return OpenStream::Failed;
    }
    if (S_ISFIFO(st.st_mode)) {
        QString error;
        switch (ConnectFifoReader(path, fd, cancel, stream.connectTimeoutMs(), &error)) {
        case FifoConnect::Connected:
            return OpenStream::Opened;
        case FifoConnect::Cancelled:
            return OpenStream::Cancelled;
        case FifoConnect::NotConnected:
            *reason = QStringLiteral("Nothing was written into the image stream %1 in time.").arg(path);
            return OpenStream::Failed;
        case FifoConnect::Failed:
            *reason = error;
            return OpenStream::Failed;
        }
    }
    fd.reset(::open(p.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd) {
        *reason = QStringLiteral("Cannot open the image stream %1: %2")
                      .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return OpenStream::Failed;
    }
    return OpenStream::Opened;
}

qint64 FreeBytesFor(const QString& path)
{
    const QStorageInfo info(QFileInfo(path).absolutePath());
    if (!info.isValid())
        return -1;
    return info.bytesAvailable();
}

bool ImageFileSink::open(const QString& path, qint64 expectedBytes, QString* reason)
{
    m_path = path;
    m_error.clear();
    if (path.isEmpty()) {
        *reason = QStringLiteral("No image file name was given.");
        return false;
    }
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir()) {
        *reason = QStringLiteral("The folder of the image file %1 does not exist.").arg(path);
        return false;
    }
    m_room = CDiskRoom();
    if (expectedBytes > 0) {
        m_room = {expectedBytes, FreeBytesFor(path)};
        if (m_room.tooSmall()) {
            *reason = QStringLiteral("Not enough space for the image file %1: it needs %2 MB, %3 MB are free.")
                          .arg(path)
                          .arg(m_room.neededMegabytes())
                          .arg(m_room.freeMegabytes());
            return false;
        }
    }
    m_file = std::make_unique<QSaveFile>(path);
    m_written = m_writebackFrom = 0;
    // Unbuffered: every piece of the stream is written when it comes (the
    // stream arrives in pieces of up to 1 MiB anyway), so a write that fails
    // says so with its cause, not later in a flush that loses it.
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *reason = QStringLiteral("Cannot create the image file %1: %2").arg(path, m_file->errorString());
        m_file.reset();
        return false;
    }
    return true;
}

bool ImageFileSink::write(const char* data, qint64 size)
{
    if (!isOpen())
        return false;
    // A write the disk cannot take whole comes back short without an error
    // (the system wrote what fitted); the rest is written again, and that
    // write fails with the cause ("No space left on device"), which a
    // short count alone would give as "Unknown error".
    while (size > 0) {
        const qint64 n = m_file->write(data, size);
        if (n <= 0) {
            m_error = QStringLiteral("Writing the image file %1 failed: %2").arg(m_path, m_file->errorString());
            discard();
            return false;
        }
        data += n;
        size -= n;
        m_written += n;
    }
    startWriteback();
    return true;
}

// The disk starts on what is written every few megabytes instead of all of it
// in the flush before commit()'s rename.
void ImageFileSink::startWriteback()
{
    constexpr qint64 kWritebackBytes = qint64(8) << 20;
    if (m_written - m_writebackFrom < kWritebackBytes)
        return;
    // Advice: where the system cannot, the flush writes it all as before.
    ::sync_file_range(m_file->handle(), m_writebackFrom, m_written - m_writebackFrom, SYNC_FILE_RANGE_WRITE);
    m_writebackFrom = m_written;
}

bool ImageFileSink::commit(QString* reason)
{
    if (!isOpen()) {
        *reason = m_error.isEmpty() ? QStringLiteral("The image file was not written.") : m_error;
        return false;
    }
    if (!m_file->commit()) {
        m_error = QStringLiteral("Saving the image file %1 failed: %2").arg(m_path, m_file->errorString());
        *reason = m_error;
        m_file.reset();
        return false;
    }
    m_file.reset();
    return true;
}

void ImageFileSink::discard()
{
    if (m_file) {
        m_file->cancelWriting();
        m_file->commit(); // with writing cancelled this only removes the temporary file
        m_file.reset();
    }
}

StreamTrackSource::StreamTrackSource(int fd, qint64 announcedBytes, qint64 capacityBytes, bool padToEccBlock,
                                     ManualResetEvent* cancel)
    : m_fd(fd)
    , m_announced(std::max<qint64>(announcedBytes, 0))
    , m_capacity(capacityBytes)
    , m_pad(padToEccBlock)
    , m_cancel(cancel)
{
    m_trackBytes = m_announced;
    if (m_pad && m_trackBytes > 0)
        m_trackBytes = (m_trackBytes + kEccBlock - 1) / kEccBlock * kEccBlock;
}

QString StreamTrackSource::failure() const
{
    std::lock_guard lock(m_mutex);
    return m_failure;
}

QString StreamTrackSource::imageError() const
{
    std::lock_guard lock(m_mutex);
    return m_imageError;
}

int StreamTrackSource::fail(const QString& reason)
{
    std::lock_guard lock(m_mutex);
    if (m_failure.isEmpty())
        m_failure = reason;
    return -1;
}

int StreamTrackSource::read(unsigned char* buffer, int size)
{
    if (!failure().isEmpty())
        return -1;
    int filled = 0;
    while (filled < size && !m_ended) {
        qint64 want = size - filled;
        const qint64 done = m_streamBytes.load();
        if (m_announced > 0) {
            if (done >= m_announced) {
                m_ended = true;
                break;
            }
            want = std::min(want, m_announced - done);
        }
        qint64 got = 0;
        switch (ReadSome(m_fd, buffer + filled, want, &got, m_cancel)) {
        case IoResult::Done:
            break;
        case IoResult::Closed:
            if (m_announced > 0)
                return fail(QStringLiteral("The image stream ended after %1 of %2 bytes.")
                                .arg(done)
                                .arg(m_announced));
            m_ended = true;
            continue;
        case IoResult::Cancelled:
            return fail(QStringLiteral("Cancelled."));
        case IoResult::Failed:
            return fail(QStringLiteral("Reading the image stream failed: %1")
                            .arg(QString::fromLocal8Bit(std::strerror(errno))));
        }
        if (m_capacity > 0 && done + got > m_capacity)
            return fail(QStringLiteral("The data does not fit on the disc (%1 MB).").arg(megabytes(m_capacity)));
        if (m_sink && m_sink->isOpen() && !m_sink->write(reinterpret_cast<const char*>(buffer + filled), got)) {
            std::lock_guard lock(m_mutex);
            m_imageError = m_sink->error();
        }
        m_streamBytes += got;
        filled += int(got);
    }
    if (filled < size && m_ended && m_pad) {
        // Zeros up to the next ECC block boundary, so the drive never has to
        // pad a partial block itself.
        const qint64 total = m_streamBytes.load() + m_padded;
        const qint64 padTo = (total + kEccBlock - 1) / kEccBlock * kEccBlock;
        const qint64 pad = std::min<qint64>(size - filled, padTo - total);
        if (pad > 0) {
            if (!m_paddingAnnounced) {
                m_paddingAnnounced = true;
                if (m_onPadding)
                    m_onPadding();
            }
            std::memset(buffer + filled, 0, size_t(pad));
            filled += int(pad);
            m_padded += pad;
        }
    }
    return filled;
}

bool StreamTrackSource::streamHasMore(int waitMs)
{
    pollfd p = {m_fd, POLLIN, 0};
    const int rc = ::poll(&p, 1, waitMs);
    if (rc <= 0 || !(p.revents & POLLIN))
        return false;
    char c;
    return ::read(m_fd, &c, 1) > 0;
}

bool ProgressGate::due(qint64 value, bool force)
{
    static QElapsedTimer clock;
    static std::once_flag once;
    std::call_once(once, [] { clock.start(); });
    const qint64 now = clock.elapsed();
    if (value == m_last && !force)
        return false;
    if (!force && m_last >= 0 && now - m_lastMs < 100)
        return false;
    m_last = value;
    m_lastMs = now;
    return true;
}

} // namespace qfu::burn
