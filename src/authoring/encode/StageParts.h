#pragma once
// Waiting for the parts of an album encode (the sound mixer and its encoder,
// the renderer and its encoder, a timeline's encoder): each part sets its
// done event when it ends in any way. When one part ends in failure the
// stop event is set so that the others, which watch it, end too instead of
// waiting on a partner that has gone; the wait always lasts until every
// part has ended (and so released its FIFOs, files and threads).

#include "platform/sync/ManualResetEvent.h"

#include <QString>

#include <functional>
#include <vector>

struct StagePart {
    qfu::ManualResetEvent* done = nullptr;
    // Asked once, after the part ended: did it succeed?
    std::function<bool()> succeeded;
};

// Returns true when every part succeeded and stop was not set.
bool WaitForStageParts(const std::vector<StagePart>& parts, qfu::ManualResetEvent& stop);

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
