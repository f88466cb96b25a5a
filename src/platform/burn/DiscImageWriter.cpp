#include "platform/burn/BurnEngine.h"

#include "platform/burn/BurnStreams.h"
#include "platform/burn/JobHost.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/process/Fifo.h"
#include "platform/sync/EventRelay.h"

#include <vector>

using namespace qfu;
using namespace qfu::burn;

namespace {

constexpr qint64 kBuffer = 1024 * 1024;

} // namespace

struct CDiscImageWriter::State {
    mutable std::mutex mutex; // guards the settings
    QString path;
    ManualResetEvent* cancel = nullptr;
    ManualResetEvent* done = nullptr;
    JobHost jobs;

    void run(CBurnStream stream, qint64 sizeSectors, QString target, ManualResetEvent* cancelEvent,
             ManualResetEvent* doneEvent);
};

void CDiscImageWriter::State::run(CBurnStream stream, qint64 sizeSectors, QString target,
                                  ManualResetEvent* cancelEvent, ManualResetEvent* doneEvent)
{
    ManualResetEvent& stop = jobs.stopEvent();
    CEventRelay bridge(cancelEvent, stop);
    CBurnResult r;
    auto end = [&](CBurnResult::Status status, const QString& reason) {
        r.status = status;
        r.reason = reason;
        if (status == CBurnResult::Succeeded)
            LogPrintf("Disc image writer: %s written, %lld bytes", qUtf8Printable(target), r.bytes);
        else if (status == CBurnResult::Cancelled)
            LogPrintf("Disc image writer: cancelled");
        else
            LogError("Disc image writer: %s", qUtf8Printable(reason));
        bridge.release();
        jobs.finish(r, doneEvent);
    };

    const qint64 expected = sizeSectors * kSectorBytes;
    ImageFileSink sink;
    QString reason;
    if (!sink.open(target, expected, &reason)) {
        r.imageRoom = sink.room();
        return end(CBurnResult::Refused, reason);
    }

    UniqueFd fd;
    switch (OpenBurnStream(stream, fd, &stop, &reason)) {
    case OpenStream::Opened:
        break;
    case OpenStream::Cancelled:
        sink.discard();
        jobs.post(WM_IMAGE_WRITE_CANCELLED);
        return end(CBurnResult::Cancelled, {});
    case OpenStream::Failed:
        sink.discard();
        return end(CBurnResult::Failed, reason);
    }

    jobs.post(WM_IMAGE_WRITE_BEGIN);
    std::vector<char> buffer(kBuffer);
    ProgressGate gate;
    qint64 written = 0;
    for (;;) {
        qint64 got = 0;
        const IoResult io = ReadSome(fd.get(), buffer.data(), kBuffer, &got, &stop);
        if (io == IoResult::Closed)
            break;
        if (io == IoResult::Cancelled) {
            sink.discard();
            jobs.post(WM_IMAGE_WRITE_CANCELLED);
            return end(CBurnResult::Cancelled, {});
        }
        if (io == IoResult::Failed) {
            sink.discard();
            return end(CBurnResult::Failed, QStringLiteral("Reading the image stream failed."));
        }
        if (!sink.write(buffer.data(), got)) {
            r.bytes = written;
            return end(CBurnResult::Failed, sink.error());
        }
        written += got;
        r.bytes = written;
        const qint64 sectors = written / kSectorBytes;
        if (sizeSectors > 0 && sectors < sizeSectors && gate.due(sectors))
            jobs.post(WM_IMAGE_WRITE_PROGRESS, WPARAM(sectors), LPARAM(sizeSectors));
    }
    // A stream shorter than announced is a truncated image: never keep it.
    if (expected > 0 && written < expected) {
        sink.discard();
        return end(CBurnResult::Failed,
                   QStringLiteral("The image stream ended after %1 of %2 bytes.").arg(written).arg(expected));
    }
    if (expected > 0 && written > expected)
        LogPrintf("Disc image writer: the stream held %lld bytes, %lld were announced", written, expected);
    if (!sink.commit(&reason))
        return end(CBurnResult::Failed, reason);
    const qint64 total = (written + kSectorBytes - 1) / kSectorBytes;
    jobs.post(WM_IMAGE_WRITE_PROGRESS, WPARAM(total), LPARAM(total));
    jobs.post(WM_IMAGE_WRITE_DONE);
    end(CBurnResult::Succeeded, {});
}

CDiscImageWriter::CDiscImageWriter()
    : d(std::make_unique<State>())
{
}

CDiscImageWriter::~CDiscImageWriter()
{
    // Stop and join a running write while everything it uses still exists.
    d->jobs.cancel();
    d->jobs.join();
}

void CDiscImageWriter::SetDiscImageFileName(const QString& path)
{
    std::lock_guard lock(d->mutex);
    d->path = path;
}

void CDiscImageWriter::SetNotifyEvent(ManualResetEvent* cancel, ManualResetEvent* done)
{
    std::lock_guard lock(d->mutex);
    d->cancel = cancel;
    d->done = done;
}

void CDiscImageWriter::SetNotifyWnd(QObject* window)
{
    SetNotifyTarget(window ? CPostTarget(window) : CPostTarget());
}

void CDiscImageWriter::SetNotifyTarget(const CPostTarget& target)
{
    d->jobs.setNotifyTarget(target);
}

void CDiscImageWriter::SetEventCallback(CBurnEventCallback callback)
{
    d->jobs.setCallback(std::move(callback));
}

BOOL CDiscImageWriter::Write(CBurnStream pipe, DWORD sizeSectors, BOOL bAsync)
{
    QString path;
    ManualResetEvent* cancel;
    ManualResetEvent* done;
    {
        std::lock_guard lock(d->mutex);
        path = d->path;
        cancel = d->cancel;
        done = d->done;
    }
    LogPrintf("Disc image writer: %u sectors into %s", unsigned(sizeSectors), qUtf8Printable(path));
    // std::function needs a copyable callable: the stream moves in through a shared holder.
    auto stream = std::make_shared<CBurnStream>(std::move(pipe));
    if (!d->jobs.start("Disc image writer", [this, stream, sizeSectors, path, cancel, done] {
            d->run(std::move(*stream), sizeSectors, path, cancel, done);
        })) {
        if (done)
            done->set();
        return FALSE;
    }
    if (bAsync)
        return TRUE;
    d->jobs.join();
    return GetLastResult().succeeded() ? TRUE : FALSE;
}

void CDiscImageWriter::Cancel()
{
    d->jobs.cancel();
}

bool CDiscImageWriter::IsBusy() const
{
    return d->jobs.isBusy();
}

bool CDiscImageWriter::WaitIdle(int timeoutMs)
{
    return d->jobs.waitIdle(timeoutMs);
}

CBurnResult CDiscImageWriter::GetLastResult() const
{
    return d->jobs.result();
}
