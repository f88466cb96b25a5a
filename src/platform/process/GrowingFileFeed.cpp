#include "platform/process/GrowingFileFeed.h"

#include "platform/process/Fifo.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qfu {

namespace {

// How long the feed waits before it looks for more of the growing file: the
// writer appends a block every few milliseconds while it multiplexes.
constexpr int kLookAgainMs = 3;
constexpr size_t kBlock = 1 << 20;

int openForReading(const QString& path)
{
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
}

QString systemError(const char* what, const QString& path)
{
    return QStringLiteral("%1 %2: %3").arg(QLatin1String(what), path, QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

GrowingFileFeed::GrowingFileFeed(const QString& growing, const QString& fifo, ManualResetEvent* cancel)
    : m_growing(growing)
    , m_fifo(fifo)
    , m_cancelRelay(cancel, m_stop)
{
    m_thread = std::thread([this] { copy(); });
}

GrowingFileFeed::~GrowingFileFeed()
{
    Stop();
}

void GrowingFileFeed::Stop()
{
    m_stop.set();
    Close();
}

void GrowingFileFeed::Close()
{
    if (m_thread.joinable())
        m_thread.join();
    m_out.reset();
    m_in.reset();
}

bool GrowingFileFeed::Drain(const QString& finished, QString* why)
{
    m_finished = finished;
    m_ended.set();
    if (m_thread.joinable())
        m_thread.join();
    QString error;
    const bool ok = m_copied && check(&error);
    if (!ok && why)
        *why = m_error.isEmpty() ? error : m_error;
    return ok;
}

void GrowingFileFeed::copy()
{
    if (ConnectFifoWriter(m_fifo, m_out, &m_stop, kWaitInfinite, &m_error) != FifoConnect::Connected) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("the stream's reader never came");
        return;
    }
    // The reader takes large blocks per wake-up.
    EnlargePipeBuffer(m_out.get(), int(kBlock));
    std::vector<char> block(kBlock);
    for (;;) {
        if (m_stop.isSet()) {
            m_error = QStringLiteral("stopped");
            return;
        }
        // Seen before the read: once the writer has ended, a read that finds
        // nothing more is the file's end.
        const bool ended = m_ended.isSet();
        if (!m_in) {
            // The growing name while the writer works; the finished one once
            // it has ended (renamed already, or written another way).
            m_in.reset(openForReading(ended ? m_finished : m_growing));
            if (!m_in) {
                if (ended) {
                    m_error = systemError("cannot open", m_finished);
                    return;
                }
                m_ended.wait(kLookAgainMs);
                continue;
            }
        }
        const ssize_t n = ::read(m_in.get(), block.data(), block.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            m_error = systemError("cannot read", ended ? m_finished : m_growing);
            return;
        }
        if (n == 0) {
            if (ended) {
                m_copied = true;
                return;
            }
            // A file cut shorter than what was fed was written anew in place.
            struct stat st {};
            if (::fstat(m_in.get(), &st) == 0 && qint64(st.st_size) < m_fed.load()) {
                m_error = QStringLiteral("%1 was cut short while it was fed").arg(m_growing);
                return;
            }
            m_ended.wait(kLookAgainMs);
            continue;
        }
        const IoResult r = WriteAll(m_out.get(), block.data(), n, &m_stop);
        if (r != IoResult::Done) {
            m_error = r == IoResult::Closed ? QStringLiteral("the stream's reader went away")
                                            : QStringLiteral("the stream could not be written");
            return;
        }
        m_fed += n;
    }
}

bool GrowingFileFeed::check(QString* why)
{
    struct stat fed {}, finished {};
    if (::fstat(m_in.get(), &fed) != 0 || ::stat(QFile::encodeName(m_finished).constData(), &finished) != 0) {
        *why = systemError("cannot look at", m_finished);
        return false;
    }
    // The file read is the finished file (renamed, not made anew) and all of
    // it went into the FIFO. The writer only appended to it, so what was read
    // early is what it holds now.
    if (fed.st_dev != finished.st_dev || fed.st_ino != finished.st_ino) {
        *why = QStringLiteral("%1 was made anew after the feed began").arg(m_finished);
        return false;
    }
    if (qint64(finished.st_size) != m_fed.load()) {
        *why = QStringLiteral("%1 holds %2 bytes, the feed gave %3")
                   .arg(m_finished)
                   .arg(qint64(finished.st_size))
                   .arg(m_fed.load());
        return false;
    }
    return true;
}

} // namespace qfu
