#include "platform/burn/BurnEngine.h"

#include "platform/burn/BurnStreams.h"
#include "platform/burn/JobHost.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/sync/EventRelay.h"

#include <algorithm>

using namespace qfu;
using namespace qfu::burn;

namespace {

// How long a blank may take before the engine stops waiting: a full erase of
// a DVD-RW takes up to an hour on slow drives.
constexpr int kDefaultBlankTimeoutMs = 2 * 60 * 60 * 1000;

bool isWritableProfile(int profile)
{
    switch (profile) {
    case kProfileCdR:
    case kProfileCdRw:
    case kProfileDvdRSeq:
    case kProfileDvdRam:
    case kProfileDvdRwRestricted:
    case kProfileDvdRwSeq:
    case kProfileDvdRDl:
    case kProfileDvdPlusRw:
    case kProfileDvdPlusR:
    case kProfileDvdPlusRDl:
    case kProfileBdR:
    case kProfileBdRe:
        return true;
    default:
        return false;
    }
}

QString megabytes(qint64 sectors)
{
    return QString::number(sectors / 512);
}

QString profileText(const MediaInfo& m)
{
    return m.profileName.isEmpty() ? QStringLiteral("profile 0x%1").arg(m.profile, 4, 16, QLatin1Char('0'))
                                   : m.profileName;
}

void fillDiscInfo(const MediaInfo& m, _DISK_INFORMATION* info)
{
    *info = _DISK_INFORMATION{};
    BYTE* d = info->data;
    d[1] = 32; // data length after these two bytes
    int status = 3;
    int lastSession = 3;
    switch (m.status) {
    case DiscStatus::Blank: status = 0; lastSession = 0; break;
    case DiscStatus::Appendable: status = 1; lastSession = 1; break;
    case DiscStatus::Full: status = 2; lastSession = 3; break;
    default: break;
    }
    d[2] = BYTE(status | (lastSession << 2) | (m.erasable ? 0x10 : 0));
    d[3] = 1; // first track on the disc
    d[4] = 1; // sessions
    d[5] = 1; // first track in the last session
    d[6] = 1; // last track in the last session
    // Last possible lead-out start: where the writable area ends, in CD
    // addressing (a sector count + 150); capped at what three bytes can hold.
    const qint64 capacity = m.freeSectors >= 0 ? m.freeSectors : NominalCapacitySectors(m.profile);
    const Msf leadOut(long(std::min<qint64>(std::max<qint64>(capacity, 0) + 150, Msf(255, 59, 74).sector())));
    d[21] = BYTE(leadOut.minute());
    d[22] = BYTE(leadOut.second());
    d[23] = BYTE(leadOut.frame());
}

} // namespace

// ---------------------------------------------------------------------------

CBurnStream CBurnStream::fromFd(UniqueFd fd)
{
    CBurnStream s;
    s.m_fd = std::move(fd);
    return s;
}

CBurnStream CBurnStream::fromPath(const QString& path, int connectTimeoutMs)
{
    CBurnStream s;
    s.m_path = path;
    s.m_connectTimeoutMs = connectTimeoutMs;
    return s;
}

ScsiImpUse::ScsiImpUse(std::shared_ptr<Recorder> recorder)
    : m_recorder(std::move(recorder))
{
}

struct CBurnEngine::Job {
    CBurnStream stream;
    qint64 sizeSectors = 0;
    QString imagePath;
    bool writeImage = false;
    bool simulate = false;
    bool pad = false;
    int cdSpeedIndex = 0;
    int dvdSpeedIndex = -1;
    std::shared_ptr<Recorder> recorder;
    ManualResetEvent* cancel = nullptr;
    ManualResetEvent* done = nullptr;
};

CBurnEngine::CBurnEngine()
    : CBurnEngine(DefaultRecorderBackend())
{
}

CBurnEngine::CBurnEngine(std::shared_ptr<RecorderBackend> backend)
    : m_backend(std::move(backend))
    , m_blankTimeoutMs(kDefaultBlankTimeoutMs)
    , m_jobs(std::make_unique<JobHost>())
{
}

CBurnEngine::~CBurnEngine()
{
    // Stop and join a running job while everything it uses still exists.
    m_jobs->cancel();
    m_jobs->join();
}

BOOL CBurnEngine::Initialize(int driverMode)
{
    m_driverMode = driverMode;
    QString error;
    if (!m_backend || !m_backend->start(&error)) {
        LogError("Burn engine: %s", qUtf8Printable(error.isEmpty() ? QStringLiteral("no backend") : error));
        return FALSE;
    }
    if (m_jobs->isBusy())
        return TRUE; // a job holds the recorder list; keep it
    std::lock_guard lock(m_mutex);
    m_recorders = m_backend->recorders();
    if (m_work >= m_recorders.size())
        m_work = -1;
    if (m_work < 0 && !m_recorders.isEmpty())
        m_work = 0;
    m_device = m_work >= 0 ? std::make_unique<ScsiImpUse>(m_recorders[m_work]) : nullptr;
    return TRUE;
}

void CBurnEngine::SetCDWritingMode(int mode)
{
    m_cdWritingMode = mode;
}

int CBurnEngine::GetCDWritingMode() const
{
    return m_cdWritingMode;
}

int CBurnEngine::GetCDBurnerCount() const
{
    std::lock_guard lock(m_mutex);
    return int(m_recorders.size());
}

BOOL CBurnEngine::GetCDBurnerName(int index, QString& name) const
{
    std::lock_guard lock(m_mutex);
    if (index < 0 || index >= m_recorders.size())
        return FALSE;
    name = m_recorders[index]->name().left(255);
    return TRUE;
}

BOOL CBurnEngine::SetWorkCDBurner(int index)
{
    if (m_jobs->isBusy())
        return FALSE;
    std::lock_guard lock(m_mutex);
    if (index < 0 || index >= m_recorders.size())
        return FALSE;
    m_work = index;
    m_device = std::make_unique<ScsiImpUse>(m_recorders[index]);
    return TRUE;
}

int CBurnEngine::GetWorkCDBurner() const
{
    std::lock_guard lock(m_mutex);
    return m_work;
}

BOOL CBurnEngine::GetWorkingBurnerName(QString& name) const
{
    return GetCDBurnerName(GetWorkCDBurner(), name);
}

void CBurnEngine::SetCDWriteSpeed(int speedIndex)
{
    std::lock_guard lock(m_mutex);
    m_cdSpeedIndex = speedIndex;
}

void CBurnEngine::SetDVDWriteSpeed(int speedIndex)
{
    std::lock_guard lock(m_mutex);
    m_dvdSpeedIndex = speedIndex;
}

void CBurnEngine::SetNotifyWnd(QObject* window)
{
    SetNotifyTarget(window ? CPostTarget(window) : CPostTarget());
}

void CBurnEngine::SetNotifyTarget(const CPostTarget& target)
{
    m_jobs->setNotifyTarget(target);
}

void CBurnEngine::SetEventCallback(CBurnEventCallback callback)
{
    m_jobs->setCallback(std::move(callback));
}

void CBurnEngine::SetNotifyEvent(ManualResetEvent* cancel, ManualResetEvent* done)
{
    std::lock_guard lock(m_mutex);
    m_cancelEvent = cancel;
    m_doneEvent = done;
}

void CBurnEngine::SetPaddingDVD(BOOL pad)
{
    std::lock_guard lock(m_mutex);
    m_padding = pad != 0;
}

void CBurnEngine::SetBlankTimeoutMs(int timeoutMs)
{
    std::lock_guard lock(m_mutex);
    m_blankTimeoutMs = timeoutMs;
}

std::shared_ptr<Recorder> CBurnEngine::workRecorder() const
{
    std::lock_guard lock(m_mutex);
    return m_work >= 0 && m_work < m_recorders.size() ? m_recorders[m_work] : nullptr;
}

void CBurnEngine::noteNotReady(const MediaInfo& m)
{
    std::lock_guard lock(m_mutex);
    m_errorCode[0] = 4;
    m_errorCode[1] = 2;
    m_errorCode[2] = BYTE(m.senseKey);
    m_errorCode[3] = BYTE(m.asc);
    m_errorCode[4] = BYTE(m.ascq);
    m_hasError = true;
}

bool CBurnEngine::readMedia(MediaInfo* media)
{
    *media = MediaInfo{};
    const std::shared_ptr<Recorder> r = workRecorder();
    if (!r)
        return false;
    if (IsBusy()) {
        // The drive is at work for this engine: not ready, operation in progress.
        media->senseKey = 2;
        media->asc = 0x04;
        media->ascq = 0x07;
    } else {
        *media = r->media();
    }
    if (!media->ready) {
        noteNotReady(*media);
        return false;
    }
    return true;
}

BOOL CBurnEngine::IsUnitReady()
{
    MediaInfo m;
    return readMedia(&m) ? TRUE : FALSE;
}

BOOL CBurnEngine::GetProfile(int& profile)
{
    MediaInfo m;
    if (!readMedia(&m) || m.profile == kProfileNone)
        return FALSE;
    profile = m.profile;
    return TRUE;
}

BOOL CBurnEngine::IsDiscEmpty(int& blank)
{
    MediaInfo m;
    if (!readMedia(&m) || m.status == DiscStatus::Unusable || m.status == DiscStatus::NoDisc)
        return FALSE;
    blank = m.status == DiscStatus::Blank ? 1 : 0;
    return TRUE;
}

BOOL CBurnEngine::GetDiscInfo(_DISK_INFORMATION* info)
{
    MediaInfo m;
    if (!info || !readMedia(&m) || m.status == DiscStatus::Unusable)
        return FALSE;
    fillDiscInfo(m, info);
    return TRUE;
}

BOOL CBurnEngine::LoadUnload(int load)
{
    const std::shared_ptr<Recorder> r = workRecorder();
    if (!r || IsBusy())
        return FALSE;
    return r->loadUnload(load != 0) ? TRUE : FALSE;
}

BOOL CBurnEngine::GetErrorCode(BYTE code[5]) const
{
    std::lock_guard lock(m_mutex);
    if (!m_hasError)
        return FALSE;
    std::copy(m_errorCode, m_errorCode + 5, code);
    return TRUE;
}

ScsiImpUse* CBurnEngine::GetDevice()
{
    std::lock_guard lock(m_mutex);
    return m_device.get();
}

qint64 CBurnEngine::DiscCapacitySectors()
{
    MediaInfo m;
    if (!readMedia(&m))
        return -1;
    return CapacitySectorsOf(m);
}

qint64 CBurnEngine::CapacitySectorsOf(const MediaInfo& m)
{
    if (m.freeSectors >= 0)
        return m.freeSectors;
    const qint64 nominal = NominalCapacitySectors(m.profile);
    return nominal > 0 ? nominal : -1;
}

// --- jobs ------------------------------------------------------------------

bool CBurnEngine::IsBusy() const
{
    return m_jobs->isBusy();
}

bool CBurnEngine::WaitIdle(int timeoutMs)
{
    return m_jobs->waitIdle(timeoutMs);
}

CBurnResult CBurnEngine::GetLastResult() const
{
    return m_jobs->result();
}

void CBurnEngine::Cancel()
{
    m_jobs->cancel();
}

BOOL CBurnEngine::Burn(CBurnStream pipe, DWORD sizeSectors, const QString& imagePath, BOOL writeImage,
                       BOOL simulate, BOOL bAsync)
{
    auto job = std::make_shared<Job>();
    job->stream = std::move(pipe);
    job->sizeSectors = sizeSectors;
    job->imagePath = imagePath;
    job->writeImage = writeImage != 0;
    job->simulate = simulate != 0;
    {
        std::lock_guard lock(m_mutex);
        job->pad = m_padding;
        job->cdSpeedIndex = m_cdSpeedIndex;
        job->dvdSpeedIndex = m_dvdSpeedIndex;
        job->cancel = m_cancelEvent;
        job->done = m_doneEvent;
        job->recorder = m_work >= 0 && m_work < m_recorders.size() ? m_recorders[m_work] : nullptr;
    }
    LogPrintf("Burn engine: burn %u sectors%s%s", unsigned(sizeSectors), job->simulate ? " (test write)" : "",
              job->writeImage ? qUtf8Printable(QStringLiteral(", image file %1").arg(imagePath)) : "");
    if (!m_jobs->start("Burn engine: burn", [this, job] { runBurn(job); })) {
        if (job->done)
            job->done->set();
        return FALSE;
    }
    if (bAsync)
        return TRUE;
    m_jobs->join();
    return GetLastResult().succeeded() ? TRUE : FALSE;
}

BOOL CBurnEngine::Burn(CBurnStream pipe, DWORD sizeSectors, BOOL simulate, BOOL bAsync)
{
    return Burn(std::move(pipe), sizeSectors, QString(), FALSE, simulate, bAsync);
}

void CBurnEngine::runBurn(const std::shared_ptr<Job>& job)
{
    ManualResetEvent& stop = m_jobs->stopEvent();
    CEventRelay bridge(job->cancel, stop);
    CBurnResult result;
    result.simulated = job->simulate;
    auto end = [&](CBurnResult::Status status, const QString& reason) {
        result.status = status;
        result.reason = reason;
        if (status == CBurnResult::Succeeded) {
            LogPrintf("Burn engine: burn finished, %lld bytes%s", result.bytes,
                      result.simulated ? " (test write)" : "");
        } else if (status == CBurnResult::Cancelled) {
            LogPrintf("Burn engine: burn cancelled");
        } else {
            LogError("Burn engine: burn %s: %s", status == CBurnResult::Refused ? "refused" : "failed",
                     qUtf8Printable(reason));
        }
        bridge.release();
        m_jobs->finish(result, job->done);
    };

    if (!job->recorder)
        return end(CBurnResult::Refused, QStringLiteral("No recorder was chosen."));
    const MediaInfo media = job->recorder->media();
    if (!media.ready)
        return end(CBurnResult::Refused, QStringLiteral("There is no disc in the recorder, or it is not ready."));
    if (!isWritableProfile(media.profile) || media.status == DiscStatus::Unusable)
        return end(CBurnResult::Refused,
                   QStringLiteral("The disc in the recorder (%1) cannot be written.").arg(profileText(media)));
    if (media.status != DiscStatus::Blank && !IsOverwritableProfile(media.profile))
        return end(CBurnResult::Refused,
                   QStringLiteral("The disc in the recorder (%1) is not empty.").arg(profileText(media)));
    if (job->simulate && !CanSimulateProfile(media.profile))
        return end(CBurnResult::Refused,
                   QStringLiteral("A test write is not possible on this disc (%1): the drive would really write.")
                       .arg(profileText(media)));
    const bool cd = IsCdProfile(media.profile);
    const bool pad = job->pad && !cd;
    qint64 trackSectors = job->sizeSectors;
    if (pad)
        trackSectors = (trackSectors + 15) / 16 * 16;
    const qint64 capacity = CapacitySectorsOf(media);
    if (capacity >= 0 && trackSectors > capacity)
        return end(CBurnResult::Refused, QStringLiteral("The data needs %1 MB but the disc holds only %2 MB.")
                                             .arg(megabytes(trackSectors), megabytes(capacity)));

    ImageFileSink sink;
    if (job->writeImage) {
        QString reason;
        if (!sink.open(job->imagePath, job->sizeSectors * kSectorBytes, &reason)) {
            result.imageRoom = sink.room();
            return end(CBurnResult::Refused, reason);
        }
    }

    UniqueFd fd;
    QString reason;
    switch (OpenBurnStream(job->stream, fd, &stop, &reason)) {
    case OpenStream::Opened:
        break;
    case OpenStream::Cancelled:
        m_jobs->post(WM_RECORDER_CANCELLED);
        return end(CBurnResult::Cancelled, {});
    case OpenStream::Failed:
        return end(CBurnResult::Failed, reason);
    }

    StreamTrackSource source(fd.get(), job->sizeSectors * kSectorBytes,
                             capacity >= 0 ? capacity * kSectorBytes : 0, pad, &stop);
    if (sink.isOpen())
        source.setImageSink(&sink);
    source.setPaddingCallback([this] { m_jobs->post(WM_RECORDER_PADDING); });

    WriteOptions options;
    options.simulate = job->simulate;
    options.speedKBs = cd ? CdSpeedKBs(job->cdSpeedIndex) : job->dvdSpeedIndex >= 0 ? DvdSpeedKBs(job->dvdSpeedIndex)
                                                                                   : 0;
    const qint64 totalSectors = source.size() / kSectorBytes;
    ProgressGate gate;
    bool closing = false;
    bool writing = false;
    auto progress = [&](const WriteProgress& p) {
        if (p.phase == WritePhase::Writing && !writing) {
            writing = true;
            m_jobs->post(WM_RECORDER_WRITING);
        }
        if (p.phase == WritePhase::Closing && !closing) {
            closing = true;
            m_jobs->post(WM_RECORDER_FLUSH_CACHE);
            m_jobs->post(WM_RECORDER_CLOSE_PHASE, 0);
        }
        const qint64 sectors = p.bytesWritten / kSectorBytes;
        // The last post (written == total) comes once the write is known good.
        if (writing && totalSectors > 0 && sectors < totalSectors && gate.due(sectors))
            m_jobs->post(WM_RECORDER_PROGRESS, WPARAM(sectors), LPARAM(totalSectors));
    };
    const OpResult r = job->recorder->writeTrack(source, options, progress, stop);
    result.bytes = source.streamBytes();

    if (r.status == OpResult::Status::Cancelled || stop.isSet()) {
        sink.discard();
        m_jobs->post(WM_RECORDER_CANCELLED);
        return end(CBurnResult::Cancelled, {});
    }
    QString failure = r.ok() ? source.failure() : (source.failure().isEmpty() ? r.reason : source.failure());
    // A recorder that says it wrote well must have taken the whole image: one
    // that stopped early did not write it, whatever it says.
    if (failure.isEmpty() && job->sizeSectors > 0 && result.bytes < job->sizeSectors * kSectorBytes)
        failure = QStringLiteral("The recorder took only %1 of the %2 bytes of the image.")
                      .arg(result.bytes)
                      .arg(job->sizeSectors * kSectorBytes);
    if (failure.isEmpty() && job->sizeSectors > 0 && source.streamHasMore(200))
        failure = QStringLiteral("The image stream holds more than the announced %1 sectors.").arg(job->sizeSectors);
    if (!failure.isEmpty()) {
        sink.discard();
        return end(CBurnResult::Failed, failure);
    }
    if (!writing)
        m_jobs->post(WM_RECORDER_WRITING);
    if (!closing) {
        m_jobs->post(WM_RECORDER_FLUSH_CACHE);
        m_jobs->post(WM_RECORDER_CLOSE_PHASE, 0);
    }
    const qint64 finalSectors = std::max<qint64>(totalSectors, (source.streamBytes() + kSectorBytes - 1) / kSectorBytes);
    m_jobs->post(WM_RECORDER_PROGRESS, WPARAM(finalSectors), LPARAM(finalSectors));
    m_jobs->post(WM_RECORDER_CLOSE_PHASE, 1);
    if (job->writeImage) {
        QString imageReason;
        if (!source.imageError().isEmpty())
            result.imageError = source.imageError();
        else if (!sink.commit(&imageReason))
            result.imageError = imageReason;
        if (!result.imageError.isEmpty())
            LogError("Burn engine: %s", qUtf8Printable(result.imageError));
    }
    m_jobs->post(WM_RECORDER_DONE);
    end(CBurnResult::Succeeded, {});
}

BOOL CBurnEngine::BlankCDRWDisc(int full)
{
    const std::shared_ptr<Recorder> recorder = workRecorder();
    if (!recorder)
        return FALSE;
    MediaInfo m;
    if (!readMedia(&m))
        return FALSE;
    if (!m.erasable) {
        LogError("Burn engine: the disc (%s) cannot be erased", qUtf8Printable(profileText(m)));
        return FALSE;
    }
    ManualResetEvent* done;
    int timeoutMs;
    {
        std::lock_guard lock(m_mutex);
        done = m_doneEvent;
        timeoutMs = m_blankTimeoutMs;
    }
    LogPrintf("Burn engine: %s erase of %s", full ? "full" : "quick", qUtf8Printable(recorder->name()));
    if (!m_jobs->start("Burn engine: erase", [this, recorder, full, timeoutMs, done] {
            runBlank(recorder, full != 0, timeoutMs, done);
        }))
        return FALSE;
    return TRUE;
}

void CBurnEngine::runBlank(const std::shared_ptr<Recorder>& recorder, bool full, int timeoutMs,
                           ManualResetEvent* done)
{
    int last = -1;
    const OpResult r = recorder->blank(full, [&](int percent) {
        if (percent != last)
            m_jobs->post(WM_RECORDER_PERCENT, WPARAM(percent), 100);
        last = percent;
    }, timeoutMs);
    CBurnResult result;
    result.status = r.ok() ? CBurnResult::Succeeded : CBurnResult::Failed;
    result.reason = r.reason;
    if (r.ok())
        LogPrintf("Burn engine: erase finished");
    else
        LogError("Burn engine: erase failed: %s", qUtf8Printable(r.reason));
    m_jobs->finish(result, done);
}

// --- device commands -------------------------------------------------------

BOOL CCorvash::PreventRemove(ScsiImpUse* device, int lock)
{
    if (!device || !device->recorder())
        return FALSE;
    return device->recorder()->preventRemoval(lock != 0) ? TRUE : FALSE;
}

BOOL CCorvash::ReadDiscSpace(ScsiImpUse* device, unsigned long& sectors)
{
    if (!device || !device->recorder())
        return FALSE;
    const MediaInfo m = device->recorder()->media();
    if (!m.ready)
        return FALSE;
    const qint64 capacity = CBurnEngine::CapacitySectorsOf(m);
    if (capacity < 0)
        return FALSE;
    sectors = (unsigned long)capacity;
    return TRUE;
}

BOOL CCorvash::ReadDiscInformation(ScsiImpUse* device, _DISK_INFORMATION* info)
{
    if (!device || !device->recorder() || !info)
        return FALSE;
    const MediaInfo m = device->recorder()->media();
    if (!m.ready || m.status == DiscStatus::Unusable)
        return FALSE;
    fillDiscInfo(m, info);
    return TRUE;
}
