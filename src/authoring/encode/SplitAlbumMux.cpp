#include "authoring/encode/SplitAlbumMux.h"

#include "platform/sync/EventRelay.h"
#include "mediaplatform/encoding/Multiplex.h"
#include "mediaplatform/encoding/StreamCheck.h"
#include "platform/log/Log.h"

#include <QFile>

#include <cstdio>
#include <initializer_list>

namespace {

// Waits until one of events is set.
void waitForAny(std::initializer_list<qfu::ManualResetEvent*> events)
{
    qfu::ManualResetEvent any;
    std::vector<std::unique_ptr<CEventRelay>> relays;
    for (qfu::ManualResetEvent* e : events)
        relays.push_back(std::make_unique<CEventRelay>(e, any));
    any.wait();
}

} // namespace

CSplitAlbumMux::CSplitAlbumMux(SplitAlbumMuxJob job, qfu::ManualResetEvent& stop)
    : m_job(std::move(job))
    , m_stop(stop)
{
    m_threads.emplace_back([this] { multiplex(); });
    m_threads.emplace_back([this] { check(); });
    m_threads.emplace_back([this] { join(); });
}

CSplitAlbumMux::~CSplitAlbumMux()
{
    Wait();
}

std::vector<StageTask> CSplitAlbumMux::Tasks()
{
    return {{&m_joinEnded, [this] { return m_joinOk; }}, {&m_muxEnded, nullptr}, {&m_checked, nullptr}};
}

void CSplitAlbumMux::Wait()
{
    for (std::thread& t : m_threads)
        if (t.joinable())
            t.join();
}

void CSplitAlbumMux::multiplex()
{
    waitForAny({m_job.soundEncoded, &m_stop});
    if (!m_stop.isSet() && m_job.soundSucceeded()) {
        m_muxStarting.set();
        CMultiplex mux;
        m_muxOk = mux.MultiplexQueues(m_muxed, m_joined, m_job.audioFile, m_job.discFormat, &m_stop) == 0;
        if (!m_muxOk && !m_stop.isSet())
            LogError("The multiplex of the pieces as they were joined failed: %s", qUtf8Printable(mux.LastError()));
    }
    m_muxEnded.set();
}

void CSplitAlbumMux::check()
{
    waitForAny({&m_muxStarting, &m_muxEnded, &m_stop});
    if (m_muxStarting.isSet()) {
        // Written under a temporary name and renamed once whole, but not
        // flushed to the disk first (as QSaveFile would): the work folder
        // belongs to this session and is never read after a restart, and
        // the flush of the whole stream waited 25-130 ms on this disk at the
        // end of every album.
        const QString partial = m_job.programFile + QStringLiteral(".part");
        // Made anew, never truncated in place: the DVD run may read the file
        // as it grows (GrowingFileFeed), and a file left by an earlier run
        // must not turn into this one under its reader.
        QFile::remove(partial);
        QFile out(partial);
        bool copied = false;
        dvdenc::ProgramStreamInfo info;
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            info = dvdenc::ProbeProgramStreamFromQueue(m_muxed, out, &m_stop, &copied);
        else
            m_muxed.leave();
        m_muxEnded.wait();
        QString why = info.error;
        const bool written = out.isOpen() && out.flush() && out.error() == QFileDevice::NoError;
        out.close();
        if (m_muxOk && copied && info.opened && written
            && std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(m_job.programFile).constData())
                   == 0)
            m_complete = dvdenc::CheckAlbumStream(info, m_job.frames, false, &why);
        else
            QFile::remove(partial);
        if (!m_complete && !m_stop.isSet())
            LogError("The stream multiplexed as the pieces were joined is not complete: %s", qUtf8Printable(why));
    }
    m_checked.set();
}

void CSplitAlbumMux::join()
{
    waitForAny({&m_muxStarting, &m_muxEnded, &m_stop});
    // Without a multiplexer the pieces are joined into the file at once.
    const bool piping = m_muxStarting.isSet();
    const QString file = piping ? QString() : m_job.m2vFile;
    m_joinOk = FollowAndJoinPieces(m_job.pieces, file, piping ? &m_joined : nullptr, m_stop, &m_joinError);
    m_pipedToTheEnd = m_joinOk && piping && !m_joined.readerLeftEarly();
    m_joinedToFile = m_joinOk && !piping;
    m_joinEnded.set();
}
