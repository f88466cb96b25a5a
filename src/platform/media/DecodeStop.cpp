#include "DecodeStop.h"

namespace {
thread_local const std::atomic<bool>* t_decodeStop = nullptr;
}

ScopedDecodeStop::ScopedDecodeStop(const std::atomic<bool>* stop) : m_previous(t_decodeStop)
{
    t_decodeStop = stop;
}

ScopedDecodeStop::~ScopedDecodeStop()
{
    t_decodeStop = m_previous;
}

bool DecodeStopRequested()
{
    return t_decodeStop && t_decodeStop->load(std::memory_order_relaxed);
}
