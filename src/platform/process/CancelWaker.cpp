#include "platform/process/CancelWaker.h"

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace qfu {

CancelWaker::CancelWaker(ManualResetEvent* event)
    : m_event(event)
    , m_fd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (m_event)
        m_event->addListener(this);
    if (m_event && m_event->isSet())
        wake();
}

CancelWaker::~CancelWaker()
{
    if (m_event)
        m_event->removeListener(this);
}

void CancelWaker::cancel()
{
    m_cancelled.store(true);
    wake();
}

bool CancelWaker::isCancelled() const
{
    return m_cancelled.load() || (m_event && m_event->isSet());
}

bool CancelWaker::sleep(int timeoutMs)
{
    if (isCancelled())
        return true;
    pollfd p = {m_fd.get(), POLLIN, 0};
    int rc;
    do {
        rc = ::poll(&p, 1, timeoutMs);
    } while (rc < 0 && errno == EINTR);
    if (rc > 0)
        return acknowledge();
    return isCancelled();
}

bool CancelWaker::acknowledge()
{
    if (isCancelled())
        return true;
    std::uint64_t count;
    [[maybe_unused]] const ssize_t n = ::read(m_fd.get(), &count, sizeof count);
    // A cancel that came in between is not lost: it wrote the counter again.
    return isCancelled();
}

void CancelWaker::onEventSet()
{
    wake();
}

void CancelWaker::wake()
{
    // The counter only needs to become nonzero; it is never read back, so a
    // full counter (EAGAIN) is as good as a successful write.
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(m_fd.get(), &one, sizeof one);
}

} // namespace qfu
