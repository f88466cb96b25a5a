#include "authoring/encode/StageParts.h"

#include "datamodel/DVDAlbumBase.h"
#include "datamodel/DVDProject.h"
#include "platform/process/Fifo.h"

#include <QString>

bool WaitForStageParts(const std::vector<StagePart>& parts, qfu::ManualResetEvent& stop)
{
    std::vector<bool> ended(parts.size(), false);
    bool allOk = true;
    size_t left = parts.size();
    std::vector<qfu::ManualResetEvent*> events;
    for (const StagePart& p : parts)
        events.push_back(p.done);
    qfu::EventChangeSignal changed(events);
    while (left > 0) {
        const unsigned seen = changed.generation();
        for (size_t i = 0; i < parts.size(); ++i) {
            if (ended[i] || !parts[i].done->isSet())
                continue;
            ended[i] = true;
            --left;
            if (parts[i].succeeded && !parts[i].succeeded()) {
                allOk = false;
                stop.set();
            }
        }
        if (left > 0)
            changed.waitPast(seen, 200);
    }
    return allOk && !stop.isSet();
}

FifoRemover::~FifoRemover()
{
    if (!m_path.isEmpty())
        qfu::RemoveFifo(m_path);
}

QString AlbumFifoPath(const QString& pipeName, const QString& fallback, const CDVDAlbumBase& album)
{
    const QString name = pipeName.isEmpty() ? fallback : pipeName;
    return CDVDProject::GetPipePath(name, album.GetProject()->Get_strTempFilePath()) + QLatin1Char('.') +
           QString::number(album.Get_nAlbumID());
}

bool ConnectEncoderInput(const QString& fifo, qfu::ManualResetEvent& abort, const char* what, qfu::UniqueFd& fd,
                         QString& error, int timeoutMs)
{
    const qfu::FifoConnect c = qfu::ConnectFifoWriter(fifo, fd, &abort, timeoutMs, &error);
    if (c != qfu::FifoConnect::Connected)
        error = QStringLiteral("the encoder did not open its %1 (%2)").arg(QLatin1String(what), qfu::FifoConnectName(c));
    return c == qfu::FifoConnect::Connected;
}
