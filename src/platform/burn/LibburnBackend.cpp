#include "platform/burn/LibburnBackend.h"

#include "platform/burn/BurnEngine.h"
#include "platform/log/Log.h"

#include <QFileInfo>
#include <QStorageInfo>

#include <libburn/libburn.h>

#include <QFile>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace ::burn; // libburn.h declares its C API inside namespace burn for C++

namespace qfu::burn {

namespace {

// Scans, grabs and releases change libburn's process-wide drive list, so they
// are done one at a time (the operations on a grabbed drive then run in
// parallel).
std::mutex& driveListMutex()
{
    static std::mutex m;
    return m;
}

// Drives grabbed right now; a full scan is only allowed when this is 0.
int g_grabbed = 0;

constexpr int kPollMs = 100;
// libburn's message code of a drive that still has an operation going on.
constexpr int kDriveBusyCode = 0x00020102;
// How often, and how far apart, a write refused that way is started again.
constexpr int kBusyRetries = 100;
constexpr int kBusyRetryMs = 20;

QString text(const char* s)
{
    return QString::fromLocal8Bit(s).trimmed();
}

// One drive, grabbed for one operation and released when the object goes.
class Grab {
public:
    Grab(const QString& address, bool load)
    {
        QByteArray adr = address.toLocal8Bit();
        std::lock_guard lock(driveListMutex());
        if (burn_drive_scan_and_grab(&m_info, adr.data(), load ? 1 : 0) == 1 && m_info && m_info[0].drive) {
            m_drive = m_info[0].drive;
            ++g_grabbed;
        } else if (m_info) {
            burn_drive_info_free(m_info);
            m_info = nullptr;
        }
    }
    ~Grab() { release(false); }
    Grab(const Grab&) = delete;
    Grab& operator=(const Grab&) = delete;

    burn_drive* drive() const { return m_drive; }

    void release(bool eject)
    {
        if (!m_drive)
            return;
        std::lock_guard lock(driveListMutex());
        if (m_leaveLocked)
            burn_drive_leave_locked(m_drive, 0);
        else
            burn_drive_release(m_drive, eject ? 1 : 0);
        burn_drive_info_free(m_info);
        m_drive = nullptr;
        m_info = nullptr;
        --g_grabbed;
    }
    void leaveLocked() { m_leaveLocked = true; }

private:
    burn_drive_info* m_info = nullptr;
    burn_drive* m_drive = nullptr;
    bool m_leaveLocked = false;
};

// libburn reads the track through this: a version 1 burn_source over the
// engine's TrackSource. It is read by libburn's write thread alone (no
// libburn FIFO in between), so once the drive is idle again nobody reads it
// and the TrackSource may go.
struct SourceData {
    TrackSource* source;
    off_t fixedSize;
};

int sourceRead(struct burn_source* s, unsigned char* buffer, int size)
{
    auto* d = static_cast<SourceData*>(s->data);
    return d->source->read(buffer, size);
}

off_t sourceGetSize(struct burn_source* s)
{
    return static_cast<SourceData*>(s->data)->fixedSize;
}

int sourceSetSize(struct burn_source* s, off_t size)
{
    static_cast<SourceData*>(s->data)->fixedSize = size;
    return 1;
}

void sourceFree(struct burn_source* s)
{
    delete static_cast<SourceData*>(s->data);
    s->data = nullptr;
}

int sourceCancel(struct burn_source*)
{
    return 1; // the engine's cancel event already ends a pending read
}

burn_source* newTrackSource(TrackSource& source)
{
    // libburn frees the struct with free(), so it comes from calloc.
    auto* s = static_cast<burn_source*>(std::calloc(1, sizeof(burn_source)));
    if (!s)
        return nullptr;
    s->refcount = 1;
    s->read = nullptr; // version >= 1: read_xt does the reading
    s->read_sub = nullptr;
    s->get_size = sourceGetSize;
    s->set_size = sourceSetSize;
    s->free_data = sourceFree;
    s->next = nullptr;
    s->data = new SourceData{&source, off_t(source.size())};
    s->version = 1;
    s->read_xt = sourceRead;
    s->cancel = sourceCancel;
    return s;
}

// Messages of this operation that explain a failure.
QString reasonFrom(const QStringList& messages, const QString& fallback)
{
    QStringList picked;
    for (const QString& m : messages) {
        if (m.startsWith(QLatin1String("SORRY")) || m.startsWith(QLatin1String("FAILURE"))
            || m.startsWith(QLatin1String("FATAL")) || m.startsWith(QLatin1String("ABORT")))
            picked << m.section(QLatin1String(": "), 1);
    }
    if (picked.isEmpty())
        return fallback;
    return fallback + QStringLiteral(" (") + picked.join(QStringLiteral("; ")) + QLatin1Char(')');
}

class LibburnRecorder : public Recorder {
public:
    LibburnRecorder(QString address, QString name, bool pseudo, PseudoMedium medium)
        : m_address(std::move(address))
        , m_name(std::move(name))
        , m_pseudo(pseudo)
        , m_medium(medium)
    {
        if (m_medium.capacitySectors <= 0)
            m_medium.capacitySectors = NominalCapacitySectors(m_medium.profile);
    }

    QString name() const override { return m_name; }
    QString address() const override { return m_address; }
    bool isImageFile() const override { return m_pseudo; }

    MediaInfo media() override
    {
        std::unique_lock op(m_op, std::try_to_lock);
        if (!op.owns_lock())
            return busyInfo();
        Grab g(m_address, false);
        MediaInfo m;
        if (!g.drive()) {
            TakeLibburnMessages();
            m.senseKey = 2; // NOT READY, LOGICAL UNIT NOT READY
            m.asc = 0x04;
            return m;
        }
        burn_disc_status status = burn_disc_get_status(g.drive());
        // A drive still spinning up answers "unready" for a while.
        for (int i = 0; i < 20 && status == BURN_DISC_UNREADY; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
            status = burn_disc_get_status(g.drive());
        }
        switch (status) {
        case BURN_DISC_BLANK: m.status = DiscStatus::Blank; break;
        case BURN_DISC_APPENDABLE: m.status = DiscStatus::Appendable; break;
        case BURN_DISC_FULL: m.status = DiscStatus::Full; break;
        case BURN_DISC_EMPTY: m.status = DiscStatus::NoDisc; break;
        default: m.status = DiscStatus::Unusable; break;
        }
        if (m.status == DiscStatus::NoDisc) {
            m.senseKey = 2;
            m.asc = 0x3a; // MEDIUM NOT PRESENT
            TakeLibburnMessages();
            return m;
        }
        m.ready = status != BURN_DISC_UNREADY;
        if (!m.ready) {
            m.senseKey = 2;
            m.asc = 0x04;
        }
        qint64 space = qint64(burn_disc_available_space(g.drive(), nullptr)) / kSectorBytes;
        if (m_pseudo) {
            m.profile = m_medium.profile;
            m.erasable = false;
            // The medium's capacity, but never more than the file system holds.
            m.freeSectors = std::min(space, m_medium.capacitySectors);
        } else {
            int pno = 0;
            char pname[80] = {};
            if (burn_disc_get_profile(g.drive(), &pno, pname) == 1)
                m.profile = pno;
            m.erasable = burn_disc_erasable(g.drive()) != 0;
            m.freeSectors = m.status == DiscStatus::Full ? 0 : space;
        }
        m.profileName = ProfileName(m.profile);
        TakeLibburnMessages();
        return m;
    }

    QList<int> writeSpeeds() override
    {
        QList<int> speeds;
        if (m_pseudo)
            return speeds;
        std::unique_lock op(m_op, std::try_to_lock);
        if (!op.owns_lock())
            return speeds;
        Grab g(m_address, false);
        if (!g.drive())
            return speeds;
        burn_speed_descriptor* list = nullptr;
        if (burn_drive_get_speedlist(g.drive(), &list) > 0) {
            for (burn_speed_descriptor* s = list; s; s = s->next) {
                if (s->write_speed > 0 && !speeds.contains(s->write_speed))
                    speeds << s->write_speed;
            }
            burn_drive_free_speedlist(&list);
        }
        std::sort(speeds.begin(), speeds.end(), std::greater<int>());
        TakeLibburnMessages();
        return speeds;
    }

    bool loadUnload(bool load) override { return grabAndRelease(load, !load, false); }

    // Releasing normally unlocks the tray; leaving it locked keeps it shut.
    bool preventRemoval(bool lock) override { return grabAndRelease(false, false, lock); }

    OpResult writeTrack(TrackSource& source, const WriteOptions& options,
                        const std::function<void(const WriteProgress&)>& progress,
                        const ManualResetEvent& cancel) override
    {
        std::unique_lock op(m_op, std::try_to_lock);
        if (!op.owns_lock())
            return {OpResult::Status::Failed, QStringLiteral("The drive is busy.")};
        BusyMark busy(m_busy);
        TakeLibburnMessages();
        if (progress)
            progress({WritePhase::Starting, 0});
        Grab g(m_address, false);
        if (!g.drive())
            return {OpResult::Status::Failed,
                    reasonFrom(TakeLibburnMessages(), QStringLiteral("Cannot open the drive %1.").arg(m_address))};
        burn_drive* d = g.drive();

        burn_write_opts* opts = burn_write_opts_new(d);
        burn_source* src = newTrackSource(source);
        burn_disc* disc = burn_disc_create();
        burn_session* session = burn_session_create();
        burn_track* track = burn_track_create();
        auto cleanup = [&] {
            if (track)
                burn_track_free(track);
            if (session)
                burn_session_free(session);
            if (disc)
                burn_disc_free(disc);
            if (src)
                burn_source_free(src);
            if (opts)
                burn_write_opts_free(opts);
        };
        if (!opts || !src || !disc || !session || !track) {
            cleanup();
            return {OpResult::Status::Failed, QStringLiteral("Out of memory while preparing the write.")};
        }
        // Mode 1 (2048-byte user data) only: the one mode libburn writes
        // faithfully on every medium. pad=1 fills a short last sector with zeros.
        burn_track_define_data(track, 0, 0, 1, BURN_MODE1);
        if (burn_track_set_source(track, src) != BURN_SOURCE_OK) {
            cleanup();
            return {OpResult::Status::Failed, QStringLiteral("libburn refused the track source.")};
        }
        if (source.size() <= 0)
            burn_track_set_size(track, 0);
        burn_session_add_track(session, track, BURN_POS_END);
        burn_disc_add_session(disc, session, BURN_POS_END);

        burn_write_opts_set_simulate(opts, options.simulate ? 1 : 0);
        burn_write_opts_set_underrun_proof(opts, 1);
        burn_write_opts_set_perform_opc(opts, 0);
        burn_drive_set_speed(d, 0, options.speedKBs);
        char reasons[BURN_REASONS_LEN] = {};
        if (burn_write_opts_auto_write_type(opts, disc, reasons, 0) == BURN_WRITE_NONE) {
            cleanup();
            return {OpResult::Status::Failed,
                    reasonFrom(TakeLibburnMessages(),
                               QStringLiteral("The drive cannot write this disc: %1").arg(text(reasons)))};
        }

        // libburn writes a pseudo-drive's regular file from its start but never
        // shortens it: an older, longer image would keep its tail behind the
        // new data. A real write therefore starts from an empty file.
        if (m_pseudo && !options.simulate && !truncateImageFile()) {
            cleanup();
            return {OpResult::Status::Failed,
                    QStringLiteral("Cannot empty the image file %1: %2")
                        .arg(imagePath(), QString::fromLocal8Bit(std::strerror(errno)))};
        }

        // libburn's write thread marks the drive idle a moment before it
        // leaves libburn's list of running operations, and a grabbed drive
        // takes the same place in libburn's drive table each time: a write
        // started in that moment is refused as "still going on" and would do
        // nothing while the drive reads as having written well. Such a
        // refusal leaves the drive idle with no thread: wait and start again.
        QStringList early;
        for (int attempt = 0;; ++attempt) {
            burn_disc_write(opts, disc);
            if (burn_drive_get_status(d, nullptr) != BURN_DRIVE_IDLE)
                break; // the write thread is on its way
            QList<int> codes;
            early << TakeLibburnMessages(&codes);
            if (!codes.contains(kDriveBusyCode))
                break; // refused for another reason (the drive says so) or already done
            if (attempt >= kBusyRetries || cancel.isSet()) {
                cleanup();
                return {OpResult::Status::Failed,
                        reasonFrom(early, QStringLiteral("The drive is still busy with its last operation."))};
            }
            cancel.wait(kBusyRetryMs);
        }
        burn_progress p;
        std::memset(&p, 0, sizeof p);
        while (burn_drive_get_status(d, &p) == BURN_DRIVE_SPAWNING)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        bool cancelled = false;
        for (;;) {
            const burn_drive_status st = burn_drive_get_status(d, &p);
            if (st == BURN_DRIVE_IDLE)
                break;
            if (cancel.isSet() && !cancelled) {
                cancelled = true;
                burn_drive_cancel(d);
            }
            if (progress) {
                const WritePhase phase =
                    st == BURN_DRIVE_WRITING || st == BURN_DRIVE_WRITING_SYNC || st == BURN_DRIVE_WRITING_PREGAP
                        ? WritePhase::Writing
                    : st == BURN_DRIVE_CLOSING_TRACK || st == BURN_DRIVE_CLOSING_SESSION
                            || st == BURN_DRIVE_WRITING_LEADOUT
                        ? WritePhase::Closing
                        : WritePhase::Starting;
                progress({phase, qint64(std::max(p.sector, 0)) * kSectorBytes});
            }
            cancel.wait(kPollMs);
        }
        const bool ok = burn_drive_wrote_well(d) == 1;
        cleanup();
        const QStringList messages = early + TakeLibburnMessages();
        if (cancelled || cancel.isSet())
            return {OpResult::Status::Cancelled, {}};
        if (!ok) {
            const QString fromSource = source.failure();
            return {OpResult::Status::Failed,
                    fromSource.isEmpty() ? reasonFrom(messages, QStringLiteral("The write failed."))
                                         : fromSource};
        }
        return {OpResult::Status::Done, {}};
    }

    OpResult blank(bool full, const std::function<void(int percent)>& progress, int timeoutMs) override
    {
        if (m_pseudo)
            return {OpResult::Status::Failed, QStringLiteral("An image file cannot be erased.")};
        std::unique_lock op(m_op, std::try_to_lock);
        if (!op.owns_lock())
            return {OpResult::Status::Failed, QStringLiteral("The drive is busy.")};
        BusyMark busy(m_busy);
        TakeLibburnMessages();
        Grab g(m_address, false);
        if (!g.drive())
            return {OpResult::Status::Failed,
                    reasonFrom(TakeLibburnMessages(), QStringLiteral("Cannot open the drive %1.").arg(m_address))};
        burn_drive* d = g.drive();
        const burn_disc_status status = burn_disc_get_status(d);
        if (!burn_disc_erasable(d))
            return {OpResult::Status::Failed, QStringLiteral("The disc cannot be erased.")};
        if (status != BURN_DISC_FULL && status != BURN_DISC_APPENDABLE
            && !(status == BURN_DISC_BLANK && full))
            return {OpResult::Status::Failed, QStringLiteral("The disc is already blank.")};
        burn_disc_erase(d, full ? 0 : 1);
        burn_progress p;
        std::memset(&p, 0, sizeof p);
        while (burn_drive_get_status(d, &p) == BURN_DRIVE_SPAWNING)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const auto start = std::chrono::steady_clock::now();
        bool timedOut = false;
        int lastPercent = -1;
        while (burn_drive_get_status(d, &p) != BURN_DRIVE_IDLE) {
            const auto elapsed =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                    .count();
            // A drive cannot stop blanking: past the limit, give it a last
            // grace to come back, then leave.
            if (timeoutMs >= 0 && elapsed > timeoutMs) {
                timedOut = true;
                if (elapsed > qint64(timeoutMs) + 10000)
                    break;
            }
            if (progress && p.sectors > 0) {
                const int percent = int(qint64(std::max(p.sector, 0)) * 100 / p.sectors);
                if (percent != lastPercent)
                    progress(std::min(percent, 99));
                lastPercent = percent;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
        }
        const bool ok = !timedOut && burn_drive_wrote_well(d) == 1;
        const QStringList messages = TakeLibburnMessages();
        if (timedOut)
            return {OpResult::Status::Failed, QStringLiteral("The drive did not finish erasing in time.")};
        if (!ok)
            return {OpResult::Status::Failed, reasonFrom(messages, QStringLiteral("Erasing the disc failed."))};
        if (progress)
            progress(100);
        return {OpResult::Status::Done, {}};
    }

private:
    struct BusyMark {
        explicit BusyMark(std::atomic<bool>& flag)
            : m_flag(flag)
        {
            m_flag = true;
        }
        ~BusyMark() { m_flag = false; }
        std::atomic<bool>& m_flag;
    };

    // The tray commands: grab the drive (closing the tray with load) and
    // release it, ejecting or leaving the tray locked as asked. A
    // pseudo-drive has no tray.
    bool grabAndRelease(bool load, bool eject, bool keepLocked)
    {
        if (m_pseudo)
            return true;
        std::unique_lock op(m_op, std::try_to_lock);
        if (!op.owns_lock())
            return false;
        Grab g(m_address, load);
        if (!g.drive())
            return false;
        if (keepLocked)
            g.leaveLocked();
        g.release(eject);
        TakeLibburnMessages();
        return true;
    }

    QString imagePath() const { return m_address.mid(int(std::strlen("stdio:"))); }

    // Empties the pseudo-drive's file when it is a regular file (a FIFO or a
    // device is left alone); true when there is nothing left to shorten.
    bool truncateImageFile() const
    {
        const QByteArray path = QFile::encodeName(imagePath());
        struct stat st;
        if (::stat(path.constData(), &st) != 0)
            return errno == ENOENT;
        if (!S_ISREG(st.st_mode))
            return true;
        return ::truncate(path.constData(), 0) == 0;
    }

    static MediaInfo busyInfo()
    {
        MediaInfo m;
        m.senseKey = 2; // NOT READY, OPERATION IN PROGRESS
        m.asc = 0x04;
        m.ascq = 0x07;
        return m;
    }

    QString m_address;
    QString m_name;
    bool m_pseudo;
    PseudoMedium m_medium;
    std::mutex m_op; // one operation at a time on this drive
    std::atomic<bool> m_busy{false};
};

QString pseudoName(const QString& path)
{
    return QStringLiteral("Image file: %1").arg(path);
}

} // namespace

bool StartLibburn(QString* error)
{
    static std::once_flag once;
    static bool started = false;
    std::call_once(once, [] {
        started = burn_initialize() != 0;
        if (started) {
            // Queue what matters for failure reasons; print nothing to stderr.
            char queue[] = "SORRY";
            char print[] = "NEVER";
            char id[] = "libburn: ";
            burn_msgs_set_severities(queue, print, id);
        }
    });
    if (!started && error)
        *error = QStringLiteral("libburn could not be initialised");
    return started;
}

QStringList TakeLibburnMessages(QList<int>* codes)
{
    QStringList out;
    static std::mutex m;
    std::lock_guard lock(m);
    char minimum[] = "ALL";
    char msg[BURN_MSGS_MESSAGE_LEN];
    char severity[80];
    int code = 0, osErrno = 0;
    while (burn_msgs_obtain(minimum, &code, msg, &osErrno, severity) == 1) {
        QString line = QStringLiteral("%1: %2").arg(text(severity), text(msg));
        if (osErrno)
            line += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(osErrno)));
        LogPrintf("libburn %s", qUtf8Printable(line));
        out << line;
        if (codes)
            *codes << code;
    }
    return out;
}

LibburnBackend::LibburnBackend(bool scanRealDrives)
    : m_scanReal(scanRealDrives)
{
}

void LibburnBackend::addPseudoDrive(const QString& path, PseudoMedium medium)
{
    std::lock_guard lock(m_mutex);
    m_pseudo << std::make_shared<LibburnRecorder>(QStringLiteral("stdio:") + path, pseudoName(path), true, medium);
}

bool LibburnBackend::start(QString* error)
{
    return StartLibburn(error);
}

QList<std::shared_ptr<Recorder>> LibburnBackend::recorders()
{
    std::lock_guard lock(m_mutex);
    if (m_scanReal && StartLibburn()) {
        std::lock_guard listLock(driveListMutex());
        // libburn refuses a full scan while any drive is grabbed; the list of
        // the last scan stays valid meanwhile (drives are kept by address).
        if (g_grabbed == 0) {
            burn_drive_info* infos = nullptr;
            unsigned int count = 0;
            QList<std::shared_ptr<Recorder>> found;
            int rc;
            while ((rc = burn_drive_scan(&infos, &count)) == 0) {
            }
            if (rc > 0 && infos) {
                for (unsigned int i = 0; i < count; ++i) {
                    char adr[BURN_DRIVE_ADR_LEN] = {};
                    if (burn_drive_d_get_adr(infos[i].drive, adr) <= 0)
                        continue;
                    const QString name = QStringLiteral("%1 %2 %3")
                                             .arg(text(infos[i].vendor), text(infos[i].product),
                                                  text(infos[i].revision))
                                             .simplified();
                    const QString address = QString::fromLocal8Bit(adr);
                    std::shared_ptr<Recorder> kept;
                    for (const auto& r : m_real) {
                        if (r->address() == address)
                            kept = r;
                    }
                    found << (kept ? kept : std::make_shared<LibburnRecorder>(address, name, false, PseudoMedium{}));
                }
            }
            if (infos)
                burn_drive_info_free(infos);
            m_real = found;
        }
    }
    TakeLibburnMessages();
    return m_real + m_pseudo;
}

} // namespace qfu::burn
