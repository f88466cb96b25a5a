#include "platform/burn/FakeRecorder.h"

#include "platform/burn/BurnEngine.h"

#include <chrono>
#include <thread>

namespace qfu::burn {

namespace {

constexpr int kChunk = 64 * 1024;

bool isWriteOnce(int profile)
{
    return !IsErasableProfile(profile) && !IsOverwritableProfile(profile);
}

} // namespace

MediaInfo FakeMedia(int profile, DiscStatus status)
{
    MediaInfo m;
    m.ready = true;
    m.profile = profile;
    m.profileName = ProfileName(profile);
    m.status = status;
    m.erasable = IsErasableProfile(profile);
    const qint64 capacity = NominalCapacitySectors(profile);
    m.freeSectors = status == DiscStatus::Blank || IsOverwritableProfile(profile) ? capacity
                    : status == DiscStatus::Appendable                         ? capacity / 2
                                                                               : 0;
    return m;
}

MediaInfo FakeNoDisc()
{
    MediaInfo m;
    m.ready = false;
    m.status = DiscStatus::NoDisc;
    m.senseKey = 2;
    m.asc = 0x3a;
    m.ascq = 0;
    return m;
}

FakeRecorder::FakeRecorder(QString name, MediaInfo media)
    : m_name(std::move(name))
    , m_media(media)
{
}

QString FakeRecorder::name() const
{
    std::lock_guard lock(m_mutex);
    return m_name;
}

QString FakeRecorder::address() const
{
    std::lock_guard lock(m_mutex);
    return QStringLiteral("fake:") + m_name;
}

MediaInfo FakeRecorder::media()
{
    std::lock_guard lock(m_mutex);
    return m_media;
}

QList<int> FakeRecorder::writeSpeeds()
{
    std::lock_guard lock(m_mutex);
    return m_media.ready ? m_speeds : QList<int>{};
}

bool FakeRecorder::loadUnload(bool load)
{
    std::lock_guard lock(m_mutex);
    if (m_locked)
        return false; // a locked tray does not move, as with a real drive
    if (load) {
        ++m_loads;
        if (m_trayOpen) {
            m_trayOpen = false;
            m_media = m_mediaBeforeEject;
        }
    } else {
        ++m_ejects;
        if (!m_trayOpen) {
            m_trayOpen = true;
            m_mediaBeforeEject = m_media;
            m_media = FakeNoDisc();
        }
    }
    return true;
}

bool FakeRecorder::preventRemoval(bool lock)
{
    std::lock_guard guard(m_mutex);
    m_locked = lock;
    return true;
}

OpResult FakeRecorder::writeTrack(TrackSource& source, const WriteOptions& options,
                                  const std::function<void(const WriteProgress&)>& progress,
                                  const ManualResetEvent& cancel)
{
    int delayMs;
    qint64 failAfter;
    QString failReason;
    {
        std::lock_guard lock(m_mutex);
        ++m_writes;
        m_lastOptions = options;
        m_bytesRead = 0;
        if (!m_media.ready)
            return {OpResult::Status::Failed, QStringLiteral("No disc in the drive.")};
        delayMs = m_delayMs;
        failAfter = m_failAfter;
        failReason = m_failReason;
    }
    if (progress)
        progress({WritePhase::Starting, 0});
    QByteArray disc;
    QByteArray chunk(kChunk, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        if (cancel.isSet())
            return {OpResult::Status::Cancelled, {}};
        const int n = source.read(reinterpret_cast<unsigned char*>(chunk.data()), kChunk);
        if (n < 0) {
            if (cancel.isSet())
                return {OpResult::Status::Cancelled, {}};
            return {OpResult::Status::Failed, source.failure()};
        }
        if (n == 0)
            break;
        total += n;
        {
            std::lock_guard lock(m_mutex);
            m_bytesRead = total;
        }
        if (failAfter >= 0 && total > failAfter)
            return {OpResult::Status::Failed, failReason};
        if (!options.simulate)
            disc.append(chunk.constData(), n);
        if (progress)
            progress({WritePhase::Writing, total});
        if (delayMs > 0 && cancel.wait(delayMs))
            return {OpResult::Status::Cancelled, {}};
        if (n < kChunk)
            break;
    }
    if (progress)
        progress({WritePhase::Closing, total});
    std::lock_guard lock(m_mutex);
    if (!options.simulate) {
        m_written = disc;
        // Written and closed; an overwritable disc keeps its whole capacity.
        m_media.status = DiscStatus::Full;
        if (isWriteOnce(m_media.profile))
            m_media.freeSectors = 0;
    }
    return {OpResult::Status::Done, {}};
}

OpResult FakeRecorder::blank(bool full, const std::function<void(int percent)>& progress, int timeoutMs)
{
    int durationMs;
    QString failure;
    {
        std::lock_guard lock(m_mutex);
        ++m_blanks;
        m_lastBlankFull = full;
        if (!m_media.ready)
            return {OpResult::Status::Failed, QStringLiteral("No disc in the drive.")};
        if (!m_media.erasable)
            return {OpResult::Status::Failed, QStringLiteral("The disc cannot be erased.")};
        durationMs = m_blankMs;
        failure = m_blankFailure;
    }
    const auto start = std::chrono::steady_clock::now();
    for (int step = 1; step <= 10; ++step) {
        std::this_thread::sleep_for(std::chrono::milliseconds(durationMs / 10));
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        if (timeoutMs >= 0 && elapsed > timeoutMs)
            return {OpResult::Status::Failed, QStringLiteral("The drive did not finish erasing in time.")};
        if (!failure.isEmpty() && step == 5)
            return {OpResult::Status::Failed, failure};
        if (progress)
            progress(step * 10);
    }
    std::lock_guard lock(m_mutex);
    m_media.status = DiscStatus::Blank;
    m_media.freeSectors = NominalCapacitySectors(m_media.profile);
    m_written.clear();
    return {OpResult::Status::Done, {}};
}

void FakeRecorder::setMedia(const MediaInfo& media)
{
    std::lock_guard lock(m_mutex);
    m_media = media;
    m_trayOpen = false;
}

void FakeRecorder::setWriteSpeeds(const QList<int>& speeds)
{
    std::lock_guard lock(m_mutex);
    m_speeds = speeds;
}

void FakeRecorder::setWriteDelayPerChunkMs(int ms)
{
    std::lock_guard lock(m_mutex);
    m_delayMs = ms;
}

void FakeRecorder::setWriteFailure(qint64 afterBytes, const QString& reason)
{
    std::lock_guard lock(m_mutex);
    m_failAfter = afterBytes;
    m_failReason = reason;
}

void FakeRecorder::setBlankBehaviour(int durationMs, const QString& failure)
{
    std::lock_guard lock(m_mutex);
    m_blankMs = durationMs;
    m_blankFailure = failure;
}

QByteArray FakeRecorder::written() const
{
    std::lock_guard lock(m_mutex);
    return m_written;
}

qint64 FakeRecorder::lastBytesRead() const
{
    std::lock_guard lock(m_mutex);
    return m_bytesRead;
}

WriteOptions FakeRecorder::lastWriteOptions() const
{
    std::lock_guard lock(m_mutex);
    return m_lastOptions;
}

int FakeRecorder::writeCount() const
{
    std::lock_guard lock(m_mutex);
    return m_writes;
}

int FakeRecorder::loadCount() const
{
    std::lock_guard lock(m_mutex);
    return m_loads;
}

int FakeRecorder::ejectCount() const
{
    std::lock_guard lock(m_mutex);
    return m_ejects;
}

bool FakeRecorder::locked() const
{
    std::lock_guard lock(m_mutex);
    return m_locked;
}

int FakeRecorder::blankCount() const
{
    std::lock_guard lock(m_mutex);
    return m_blanks;
}

bool FakeRecorder::lastBlankFull() const
{
    std::lock_guard lock(m_mutex);
    return m_lastBlankFull;
}

FakeRecorderBackend::FakeRecorderBackend(QList<std::shared_ptr<Recorder>> recorders, bool startOk)
    : m_recorders(std::move(recorders))
    , m_startOk(startOk)
{
}

bool FakeRecorderBackend::start(QString* error)
{
    if (!m_startOk && error)
        *error = QStringLiteral("the fake backend was told not to start");
    return m_startOk;
}

QList<std::shared_ptr<Recorder>> FakeRecorderBackend::recorders()
{
    std::lock_guard lock(m_mutex);
    return m_recorders;
}

void FakeRecorderBackend::setRecorders(QList<std::shared_ptr<Recorder>> recorders)
{
    std::lock_guard lock(m_mutex);
    m_recorders = std::move(recorders);
}

} // namespace qfu::burn
