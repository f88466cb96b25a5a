#include "platform/vcd/CdWriterThread.h"

#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"

#include <algorithm>

CCdWriterThread::CCdWriterThread(ICdDaoWriter& writer, CdWriteQueue& queue, const CPostTarget& window)
    : m_writer(writer)
    , m_queue(queue)
    , m_window(window)
{
}

CCdWriterThread::~CCdWriterThread()
{
    Stop();
    Join();
}

void CCdWriterThread::Start(const std::vector<std::uint8_t>& rawCueSheet)
{
    if (m_thread.joinable())
        return;
    m_thread = std::thread([this, rawCueSheet] {
        const Result r = run(rawCueSheet);
        m_result = r;
        // Whatever ended the write, the producer must not wait for it.
        m_queue.Close();
        m_ended.set();
    });
}

void CCdWriterThread::Stop()
{
    m_stop.set();
    m_queue.Close();
}

void CCdWriterThread::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

CCdWriterThread::Result CCdWriterThread::failed(const QString& why)
{
    if (m_stop.isSet())
        return Result::Stopped;
    LogError("CD write failed: %s", qUtf8Printable(why));
    m_queue.Close();
    m_window.Post(WM_CDWRITE_FAILED, 0, 0, why);
    return Result::Failed;
}

CCdWriterThread::Result CCdWriterThread::run(std::vector<std::uint8_t> sheet)
{
    m_writer.SetCueSheet(sheet);
    bool started = false;
    for (int mode = 1; mode <= 2 && !started; ++mode) {
        if (m_stop.isSet())
            return Result::Stopped;
        m_writer.SetCDWritingMode(mode);
        m_window.Post(WM_CDWRITE_INIT);
        if (!m_writer.InitDAO(&m_stop)) {
            LogPrintf("CD writer: init in mode %d failed: %s", mode, qUtf8Printable(m_writer.LastError()));
            continue;
        }
        m_window.Post(WM_CDWRITE_LEADIN);
        if (!m_writer.StartDAO(m_window, &m_stop)) {
            LogPrintf("CD writer: start in mode %d failed: %s", mode, qUtf8Printable(m_writer.LastError()));
            continue;
        }
        started = true;
    }
    if (!started)
        return failed(QStringLiteral("the recorder could not be initialised: %1").arg(m_writer.LastError()));

    long written = 0;
    CdWriteRecord record;
    while (m_queue.Pop(record)) {
        if (m_stop.isSet())
            return Result::Stopped;
        if (record.kind == CdWriteRecord::FullChunk || record.kind == CdWriteRecord::LastChunk) {
            std::size_t offset = 0;
            while (offset < record.data.size()) {
                const std::size_t n = std::min(record.data.size() - offset, kCdChunkSectors * kCdSectorSize);
                if (!m_writer.WriteData(written, record.data.data() + offset, int(n), &m_stop))
                    return failed(QStringLiteral("writing sector %1 failed: %2").arg(written).arg(m_writer.LastError()));
                offset += n;
                written += long(n / kCdSectorSize);
                m_window.Post(WM_CDWRITE_PROGRESS, WPARAM(written), LPARAM(m_total));
            }
        } else if (record.kind == CdWriteRecord::End) {
            m_writer.SetLeadoutStart(written);
            m_window.Post(WM_CDWRITE_LEADOUT);
            if (!m_writer.FinishDAO(m_window, &m_stop))
                return failed(QStringLiteral("closing the disc failed: %1").arg(m_writer.LastError()));
            m_window.Post(WM_CDWRITE_DONE);
            return Result::Done;
        }
    }
    // The queue was closed before its end record: stopped.
    return Result::Stopped;
}
