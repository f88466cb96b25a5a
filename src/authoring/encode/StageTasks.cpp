#include "authoring/encode/StageTasks.h"

#include "datamodel/DVDAlbumBase.h"
#include "datamodel/DVDProject.h"
#include "platform/process/Fifo.h"

#include <QString>

bool WaitForStageTasks(const std::vector<StageTask>& tasks, qfu::ManualResetEvent& stop)
{
    std::vector<bool> ended(tasks.size(), false);
    bool allOk = true;
    size_t left = tasks.size();
    std::vector<qfu::ManualResetEvent*> events;
    for (const StageTask& p : tasks)
        events.push_back(p.done);
    qfu::EventChangeSignal changed(events);
    while (left > 0) {
        const unsigned seen = changed.generation();
        for (size_t i = 0; i < tasks.size(); ++i) {
            if (ended[i] || !tasks[i].done->isSet())
                continue;
            ended[i] = true;
            --left;
            if (tasks[i].succeeded && !tasks[i].succeeded()) {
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
