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
    ~CEventRelay()
    {
        if (m_from)
            m_from->removeListener(this);
    }
    CEventRelay(const CEventRelay&) = delete;
    CEventRelay& operator=(const CEventRelay&) = delete;

    void onEventSet() override { m_to.set(); }

private:
    qfu::ManualResetEvent* m_from;
    qfu::ManualResetEvent& m_to;
};
