#pragma once
// What the album options page gets from the audio CD dialog: the path of
// every ripped track, in order.

#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"

#include <QObject>
#include <QStringList>

namespace cdtest {

struct RippedFiles : CMessageReceiver<QObject> {
    QStringList files;
    LRESULT OnMessage(UINT message, WPARAM, LPARAM, const QVariant& payload) override
    {
        if (message == WM_AUDIO_TRACK_RIPPED)
            files << payload.toString();
        return 0;
    }
};

} // namespace cdtest
