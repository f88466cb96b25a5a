// The integrated engine's device calls over the recorder backend (libburn,
// or the scripted recorders of the tests).

#include "platform/burn/StarBurnSdk.h"

#include "platform/burn/BurnStreams.h"
#include "platform/log/Log.h"

#include <QFile>

#include <unistd.h>

namespace qfu::burn {

StarBurnDiscType StarBurnDiscTypeOfProfile(int profile)
{
    switch (profile) {
    case kProfileCdRom: return kStarBurnDiscCdRom;
    case kProfileCdR: return kStarBurnDiscCdR;
    case kProfileCdRw: return kStarBurnDiscCdRw;
    case kProfileDvdRom: return kStarBurnDiscDvdRom;
    case kProfileDvdRSeq: return kStarBurnDiscDvdR;
    case kProfileDvdRam: return kStarBurnDiscDvdRam;
    case kProfileDvdRwSeq: return kStarBurnDiscDvdRwSequential;
    case kProfileDvdRwRestricted: return kStarBurnDiscDvdRwOverwrite;
    case kProfileDvdPlusRw: return kStarBurnDiscDvdPlusRw;
    case kProfileDvdRDl: return kStarBurnDiscDvdRDualLayer;
    case kProfileDvdPlusRDl: return kStarBurnDiscDvdPlusRDualLayer;
    case kProfileDvdPlusR: return kStarBurnDiscDvdPlusR;
    case kProfileBdRom:
    case kProfileBdR:
    case kProfileBdRe: return kStarBurnDiscBd;
    default: return kStarBurnDiscUnknown;
    }
}

namespace {

constexpr int kFastest = 0xFFFF;
constexpr int kBlankTimeoutMs = 2 * 60 * 60 * 1000;

class RecorderDevice : public StarBurnDevice {
public:
    RecorderDevice(std::shared_ptr<Recorder> recorder, StarBurnCallback callback)
        : m_recorder(std::move(recorder))
        , m_callback(std::move(callback))
    {
    }

    StarBurnIdentity GetIdentity() override
    {
        StarBurnIdentity id;
        if (m_recorder->isImageFile()) {
            id.vendor = QStringLiteral("stdio");
            id.product = m_recorder->address();
        } else {
            // "VENDOR PRODUCT REV": the product may hold spaces.
            QStringList words = m_recorder->name().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (!words.isEmpty())
                id.vendor = words.takeFirst();
            if (words.size() > 1)
                id.revision = words.takeLast();
            id.product = words.join(QLatin1Char(' '));
        }
        done();
        return id;
    }

    int QueryUnitFlags(bool* writer) override
    {
        // The backend lists recorders only.
        *writer = true;
        return done();
    }

    int TestUnitReady() override
    {
        const MediaInfo m = m_recorder->media();
        if (!m.ready)
            return fail(kStarBurnNotReady, QStringLiteral("The unit is not ready (sense %1/%2/%3).")
                                               .arg(m.senseKey)
                                               .arg(m.asc, 2, 16, QLatin1Char('0'))
                                               .arg(m.ascq, 2, 16, QLatin1Char('0')));
        return done();
    }

    int GetSpeeds(StarBurnSpeeds* speeds) override
    {
        // A drive that names no speeds (a pseudo-drive) writes as fast as it can.
        const QList<int> list = m_recorder->writeSpeeds();
        speeds->maxWrite = list.isEmpty() ? kFastest : list.first();
        speeds->write = m_writeKBs == kFastest ? speeds->maxWrite : m_writeKBs;
        speeds->read = speeds->maxRead = m_readKBs;
        return done();
    }

    int SetSpeeds(int readKBs, int writeKBs) override
    {
        if (writeKBs <= 0)
            return fail(kStarBurnBadArgument, QStringLiteral("No write speed."));
        m_readKBs = readKBs;
        m_writeKBs = writeKBs;
        return done();
    }

    int GetDiscInformation(StarBurnDiscInfo* info) override
    {
        const MediaInfo m = m_recorder->media();
        if (!m.ready)
            return fail(kStarBurnNotReady, QStringLiteral("No disc in the drive."));
        info->status = m.status;
        info->erasable = m.erasable;
        info->eraseBeforeWrite = m.erasable && m.status != DiscStatus::Blank && !IsOverwritableProfile(m.profile);
        info->freeSectors = m.freeSectors;
        return done();
    }

    StarBurnDiscType GetDiscType() override
    {
        const MediaInfo m = m_recorder->media();
        done();
        return m.ready ? StarBurnDiscTypeOfProfile(m.profile) : kStarBurnDiscUnknown;
    }

    int EraseDisc() override
    {
        const int profile = m_recorder->media().profile;
        const bool plus = profile == kProfileDvdPlusRw;
        const bool minus = profile == kProfileDvdRwSeq || profile == kProfileDvdRwRestricted;
        if (plus)
            event(kStarBurnEventFormatPlusBegin, 0, 0);
        if (minus)
            event(kStarBurnEventFormatMinusBegin, 0, 0);
        const OpResult r = m_recorder->blank(false, {}, kBlankTimeoutMs);
        if (minus)
            event(kStarBurnEventFormatMinusEnd, 0, 0);
        if (!r.ok())
            return fail(kStarBurnRefused, r.reason);
        return done();
    }

    int WriteTrackFromTree(StarBurnTree& tree, bool testWrite, bool padding, ManualResetEvent* cancel) override
    {
        ManualResetEvent never;
        ManualResetEvent& stop = cancel ? *cancel : never;
        const MediaInfo m = m_recorder->media();
        QString why;
        std::unique_ptr<StarBurnTree::Reader> reader = tree.open(&stop, &why);
        if (!reader)
            return stop.isSet() ? fail(kStarBurnCancelled, QStringLiteral("cancelled"))
                                : fail(kStarBurnTreeFailed, why);
        const qint64 capacity = m.freeSectors > 0 ? m.freeSectors * kSectorBytes : 0;
        StreamTrackSource source(reader->fd(), tree.size(), capacity, padding && !IsCdProfile(m.profile), &stop);
        WriteOptions options;
        options.simulate = testWrite;
        options.speedKBs = m_writeKBs == kFastest ? 0 : m_writeKBs;
        const qint64 total = tree.size();
        bool closing = false;
        const OpResult r = m_recorder->writeTrack(
            source, options,
            [&](const WriteProgress& p) {
                if (p.phase == WritePhase::Writing)
                    event(kStarBurnEventWriteProgress, total, std::min(p.bytesWritten, total));
                if (p.phase == WritePhase::Closing && !closing) {
                    closing = true;
                    event(kStarBurnEventWriteProgress, total, total);
                    event(kStarBurnEventSyncCacheBegin, 0, 0);
                }
            },
            stop);
        if (closing)
            event(kStarBurnEventSyncCacheEnd, 0, 0);
        if (r.ok()) {
            event(kStarBurnEventWriteProgress, total, total);
            return done();
        }
        if (m_recorder->isImageFile() && !testWrite)
            emptyImageFile();
        if (r.status == OpResult::Status::Cancelled || stop.isSet())
            return fail(kStarBurnCancelled, QStringLiteral("cancelled"));
        return fail(kStarBurnWriteFailed, r.reason);
    }

    int CloseDisc() override { return done(); }

    int Eject() override
    {
        return m_recorder->loadUnload(false) ? done() : fail(kStarBurnRefused, QStringLiteral("The drive did not eject."));
    }
    int Load() override
    {
        return m_recorder->loadUnload(true) ? done() : fail(kStarBurnRefused, QStringLiteral("The drive did not load."));
    }

    QString ErrorText() const override { return m_error; }
    int Status() const override { return m_status; }
    std::shared_ptr<Recorder> recorder() const override { return m_recorder; }

private:
    int done()
    {
        m_status = 0;
        m_error.clear();
        return kStarBurnOk;
    }
    int fail(int error, const QString& text)
    {
        m_status = error;
        m_error = text;
        LogPrintf("Integrated engine: %s: %s", qUtf8Printable(m_recorder->name()), qUtf8Printable(text));
        return error;
    }
    void event(int type, qint64 total, qint64 doneBytes)
    {
        if (m_callback)
            m_callback(type, total, doneBytes);
    }
    // A write to an image file that did not end well leaves an empty file:
    // a cut image would open and read like a whole one until its end.
    void emptyImageFile()
    {
        const QString address = m_recorder->address();
        const QString prefix = QStringLiteral("stdio:");
        if (!address.startsWith(prefix))
            return;
        const QByteArray path = QFile::encodeName(address.mid(prefix.size()));
        if (::truncate(path.constData(), 0) != 0)
            LogError("Cannot empty the cut image %s.", path.constData());
    }

    std::shared_ptr<Recorder> m_recorder;
    StarBurnCallback m_callback;
    int m_readKBs = 0;
    int m_writeKBs = kFastest;
    int m_status = kStarBurnStatusNothingRan;
    QString m_error;
};

} // namespace

int StarBurnInitialise(QString* error)
{
    return DefaultRecorderBackend()->start(error) ? kStarBurnOk : kStarBurnNoDevice;
}

void StarBurnShutdown()
{
    // libburn stays started for the process (see LibburnBackend); drives are
    // grabbed per operation, so there is nothing to let go of.
}

// The backend's recorders; the backend is started first (libburn must be
// started before any drive is touched, whoever forgot to initialise).
static QList<std::shared_ptr<Recorder>> startedRecorders()
{
    const std::shared_ptr<RecorderBackend> backend = DefaultRecorderBackend();
    if (!backend->start())
        return {};
    return backend->recorders();
}

QList<StarBurnFoundDevice> StarBurnEnumerateDevices()
{
    QList<StarBurnFoundDevice> found;
    const QList<std::shared_ptr<Recorder>> recorders = startedRecorders();
    for (int i = 0; i < recorders.size(); ++i) {
        StarBurnFoundDevice d;
        d.address.target = i;
        d.path = recorders[i]->address();
        found << d;
    }
    return found;
}

std::unique_ptr<StarBurnDevice> StarBurnOpenByAddress(const StarBurnAddress& address, StarBurnCallback callback,
                                                      QString* error)
{
    const QList<std::shared_ptr<Recorder>> recorders = startedRecorders();
    if (address.port != 0 || address.bus != 0 || address.lun != 0 || address.target < 0 ||
        address.target >= recorders.size()) {
        if (error)
            *error = QStringLiteral("No drive at %1:%2:%3:%4.")
                         .arg(address.port)
                         .arg(address.bus)
                         .arg(address.target)
                         .arg(address.lun);
        return nullptr;
    }
    return std::make_unique<RecorderDevice>(recorders[address.target], std::move(callback));
}

std::unique_ptr<StarBurnDevice> StarBurnOpenByPath(const QString& path, StarBurnCallback callback, QString* error)
{
    for (const std::shared_ptr<Recorder>& r : startedRecorders())
        if (r->address() == path)
            return std::make_unique<RecorderDevice>(r, std::move(callback));
    if (error)
        *error = QStringLiteral("No drive %1.").arg(path);
    return nullptr;
}

} // namespace qfu::burn
