#include "encoding/IsoImageWriter.h"

#include "encoding/CmdEncoder.h"
#include "encoding/EventRelay.h"
#include "log/Log.h"
#include "messages/MessageIds.h"
#include "process/Fifo.h"

#include <QSaveFile>

#include <vector>

long long QueryIsoSize(const QString& dvdFolder, const dvdenc::IsoImageOptions& options,
                       qfu::ManualResetEvent* cancelEvent, QString* why)
{
    qfu::ToolCommand cmd = dvdenc::MkisoOptions(options, true).ToCommand();
    cmd.workingDirectory = dvdFolder;
    cmd.cancelEvent = cancelEvent;
    LogPrintf("ISO size: %s (in %s)", qUtf8Printable(cmd.toDisplayString()), qUtf8Printable(dvdFolder));
    CCmdEncoder runner;
    runner.Open(cmd);
    runner.Close();
    const qfu::ToolResult r = runner.Result();
    const long long size = runner.GetMkISOPrintSize();
    QString reason;
    if (!r.succeeded())
        reason = r.describe() + QStringLiteral(": ") + runner.ErrorLines().join(QLatin1Char(' '));
    else if (size <= 0)
        reason = QStringLiteral("genisoimage reported no size");
    if (!reason.isEmpty()) {
        LogError("ISO size failed: %s", qUtf8Printable(reason));
        if (why)
            *why = reason;
        return -1;
    }
    return size;
}


CIsoImageFileWriter::~CIsoImageFileWriter()
{
    m_stop.set();
    Wait();
}

void CIsoImageFileWriter::SetNotifyEvent(qfu::ManualResetEvent* cancel, qfu::ManualResetEvent* done)
{
    m_cancel = cancel;
    m_done = done;
}

QString CIsoImageFileWriter::LastError() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_error;
}

BOOL CIsoImageFileWriter::Write(const QString& fifoPath, long long sizeSectors, int flag)
{
    Q_UNUSED(flag);
    if (m_running.load())
        return FALSE;
    Wait();
    m_succeeded = false;
    m_cancelled = false;
    m_written = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_error.clear();
    }
    if (sizeSectors <= 0 || m_imagePath.isEmpty()) {
        fail(sizeSectors <= 0 ? QStringLiteral("no image size") : QStringLiteral("no image file name"));
        if (m_done)
            m_done->set();
        return FALSE;
    }
    m_stop.reset();
    m_running = true;
    m_thread = std::thread([this, fifoPath, sizeSectors] { run(fifoPath, sizeSectors); });
    return TRUE;
}

void CIsoImageFileWriter::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

void CIsoImageFileWriter::fail(const QString& why)
{
    LogError("Disc image %s: %s", qUtf8Printable(m_imagePath), qUtf8Printable(why));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_error = why;
}

void CIsoImageFileWriter::run(QString fifoPath, long long sizeSectors)
{
    CEventRelay relay(m_cancel, m_stop);
    const long long total = sizeSectors * 2048;
    m_window.Post(WM_IMAGE_WRITE_BEGIN);

    auto finish = [this] {
        m_running = false;
        if (m_done)
            m_done->set();
    };

    QSaveFile file(m_imagePath);
    if (!file.open(QIODevice::WriteOnly)) {
        fail(QStringLiteral("cannot create the file: %1").arg(file.errorString()));
        finish();
        return;
    }
    qfu::UniqueFd fd;
    QString error;
    const qfu::FifoConnect c = qfu::ConnectFifoReader(fifoPath, fd, &m_stop, m_connectTimeoutMs, &error);
    if (c != qfu::FifoConnect::Connected) {
        file.cancelWriting();
        if (c == qfu::FifoConnect::Cancelled) {
            m_cancelled = true;
            m_window.Post(WM_IMAGE_WRITE_CANCELLED);
        } else {
            fail(QStringLiteral("the image stream did not connect (%1) %2").arg(qfu::FifoConnectName(c), error));
        }
        finish();
        return;
    }

    std::vector<char> buffer(1 << 20);
    long long written = 0;
    int lastPercent = -1;
    bool ok = true;
    while (written < total) {
        qint64 got = 0;
        const qint64 want = std::min<long long>(qint64(buffer.size()), total - written);
        const qfu::IoResult r = qfu::ReadSome(fd.get(), buffer.data(), want, &got, &m_stop);
        if (r == qfu::IoResult::Cancelled) {
            m_cancelled = true;
            ok = false;
            break;
        }
        if (r != qfu::IoResult::Done) {
            fail(QStringLiteral("the image stream ended after %1 of %2 bytes").arg(written).arg(total));
            ok = false;
            break;
        }
        if (file.write(buffer.data(), got) != got) {
            fail(QStringLiteral("write failed: %1").arg(file.errorString()));
            ok = false;
            break;
        }
        written += got;
        m_written = written;
        const int percent = int(written * 100 / total);
        if (percent != lastPercent) {
            lastPercent = percent;
            m_window.Post(WM_IMAGE_WRITE_PROGRESS, WPARAM(written / 2048), LPARAM(sizeSectors));
        }
    }
    if (ok) {
        // The announced size must be the whole stream: more data means the
        // size run and the image run disagree.
        char extra = 0;
        qint64 got = 0;
        const qfu::IoResult r = qfu::ReadSome(fd.get(), &extra, 1, &got, &m_stop);
        if (r == qfu::IoResult::Done) {
            fail(QStringLiteral("the image stream is longer than the announced %1 sectors").arg(sizeSectors));
            ok = false;
        } else if (r == qfu::IoResult::Cancelled) {
            m_cancelled = true;
            ok = false;
        }
    }
    fd.reset();
    if (ok && !file.commit()) {
        fail(QStringLiteral("cannot store the file: %1").arg(file.errorString()));
        ok = false;
    }
    if (!ok)
        file.cancelWriting();
    if (ok) {
        m_succeeded = true;
        m_window.Post(WM_IMAGE_WRITE_DONE);
    } else if (m_cancelled.load()) {
        m_window.Post(WM_IMAGE_WRITE_CANCELLED);
    }
    finish();
}
