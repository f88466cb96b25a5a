#include "authoring/encode/DvdCompileAhead.h"

#include "platform/log/Log.h"
#include "platform/process/Fifo.h"

#include <QDir>

CDvdCompileAhead::CDvdCompileAhead(const QString& dvdXml, const QString& folder, const QString& fifo,
                                   const QString& stream, qfu::ManualResetEvent* cancel)
    : m_folder(folder)
    , m_fifo(fifo)
    , m_stream(stream)
    , m_cancelToTool(cancel, m_toolStop)
    , m_cancelToFeed(cancel, m_feedStop)
    , m_endToFeed(&m_compileEnded, m_feedStop)
{
    if (!qfu::CreateFifo(fifo, &m_startError))
        return;
    m_feed = std::make_unique<qfu::GrowingFileFeed>(stream + QStringLiteral(".part"), fifo, &m_feedStop);
    // No progress of its own: the run shows the compile once the albums are
    // done, and it is nearly over then.
    m_compile.Start(dvdXml, folder, &m_toolStop, 0, CPostTarget(), 0, &m_compileEnded);
    m_running = true;
}

CDvdCompileAhead::~CDvdCompileAhead()
{
    if (m_running)
        Abandon();
}

bool CDvdCompileAhead::Finish(QString* why)
{
    if (!m_running) {
        *why = m_startError.isEmpty() ? QStringLiteral("it was not started") : m_startError;
        return false;
    }
    if (!m_feed->Drain(m_stream, why)) {
        Abandon();
        return false;
    }
    // The end of the stream: dvdauthor writes the last title and the IFOs.
    m_feed->Close();
    m_running = false;
    const bool compiled = m_compile.Finish(why) == 0;
    removeFifo();
    if (!compiled)
        QDir(m_folder).removeRecursively();
    return compiled;
}

void CDvdCompileAhead::Abandon()
{
    if (!m_running)
        return;
    m_running = false;
    LogPrintf("The DVD folder's compile beside the last album is stopped.");
    // dvdauthor goes first: a stream closed under it would end its title
    // short, and it would write a folder from it.
    m_toolStop.set();
    m_compile.Finish();
    m_feed->Stop();
    removeFifo();
    QDir(m_folder).removeRecursively();
}

void CDvdCompileAhead::removeFifo()
{
    qfu::RemoveFifo(m_fifo);
}
