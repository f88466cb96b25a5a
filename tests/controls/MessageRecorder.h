#pragma once
// A window that records every message it receives, for the control tests.

#include "platform/messages/Messages.h"

#include <QList>
#include <QWidget>

namespace controlstest {

struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class MessageRecorder : public CMessageReceiver<QWidget> {
public:
    using CMessageReceiver<QWidget>::CMessageReceiver;
    QList<Received> got;

    QList<Received> of(UINT message) const
    {
        QList<Received> out;
        for (const Received& r : got) {
            if (r.message == message)
                out.append(r);
        }
        return out;
    }

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam, const QVariant&) override
    {
        got.append({message, wParam, lParam});
        return 1;
    }
};

} // namespace controlstest
