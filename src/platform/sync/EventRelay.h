#pragma once
// Sets one event whenever another one is set, for as long as the relay
// lives: lets a part that watches a single event of its own (a writer, a
// stage with several tools) also stop on its caller's cancel event.

#include "platform/sync/ManualResetEvent.h"

class CEventRelay : public qfu::ManualResetEvent::Listener {
public:
    // from may be null (nothing is relayed). When from is already set, to is
    // set at once.
    CEventRelay(qfu::ManualResetEvent* from, qfu::ManualResetEvent& to)
        : m_from(from)
        , m_to(to)
    {
        if (m_from) {
            m_from->addListener(this);
            if (m_from->isSet())
                m_to.set();
        }
    }
    ~CEventRelay() { release(); }
    // Stops relaying at once (the destructor then does nothing): a job lets
    // go of its caller's event before it reports its end, since the caller
    // may go away as soon as it has heard.
    void release()
    {
        if (m_from)
            m_from->removeListener(this);
        m_from = nullptr;
    }
    CEventRelay(const CEventRelay&) = delete;
    CEventRelay& operator=(const CEventRelay&) = delete;

    void onEventSet() override { m_to.set(); }

private:
    qfu::ManualResetEvent* m_from;
    qfu::ManualResetEvent& m_to;
};
