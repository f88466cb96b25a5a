#pragma once
// Waiting for the tasks of an album encode (the sound mixer and its encoder,
// the renderer and its encoder, a timeline's encoder): each task sets its
// done event when it ends in any way. When one task ends in failure the
// stop event is set so that the others, which watch it, end too instead of
// waiting on a partner that has gone; the wait always lasts until every
// task has ended (and so released its FIFOs, files and threads).

#include "platform/sync/ManualResetEvent.h"

#include <QString>

#include <functional>
#include <vector>

struct StageTask {
    qfu::ManualResetEvent* done = nullptr;
    // Asked once, after the task ended: did it succeed?
    std::function<bool()> succeeded;
};

// Returns true when every task succeeded and stop was not set.
bool WaitForStageTasks(const std::vector<StageTask>& tasks, qfu::ManualResetEvent& stop);

class CDVDAlbumBase;

// The FIFO of a pipe name (fallback when the name is not set) for one album
// in the run's work folder: every album that encodes at the same time has
// its own.
QString AlbumFifoPath(const QString& pipeName, const QString& fallback, const CDVDAlbumBase& album);

namespace qfu {
class UniqueFd;
}

// How long an encoder may take to open a FIFO of the album's before the
// album fails (ffmpeg starting on a busy machine takes seconds at most).
constexpr int kEncoderConnectTimeoutMs = 30000;

// Connects the writing end of one of an encoder's input FIFOs, giving up
// when abort is set or after timeoutMs; on failure error says which input
// (what: "pictures", "sound") did not open.
bool ConnectEncoderInput(const QString& fifo, qfu::ManualResetEvent& abort, const char* what, qfu::UniqueFd& fd,
                         QString& error, int timeoutMs);

// Removes a FIFO when it goes out of scope.
class FifoRemover {
public:
    explicit FifoRemover(const QString& path)
        : m_path(path)
    {
    }
    ~FifoRemover();
    FifoRemover(const FifoRemover&) = delete;
    FifoRemover& operator=(const FifoRemover&) = delete;

private:
    QString m_path;
};
