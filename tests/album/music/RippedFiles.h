#pragma once
// What the album options page gets from the audio CD dialog: the path of
// every ripped track, in order; and the track list both test discs show.

#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"

#include <QObject>
#include <QStringList>
#include <QTreeWidget>

#include <gtest/gtest.h>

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

// The three tracks of the test discs: numbers, names and lengths.
inline void ExpectTheThreeTestTracks(const QTreeWidget* list)
{
    ASSERT_EQ(list->topLevelItemCount(), 3);
    const char* lengths[] = {"01:00", "00:02", "00:01"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list->topLevelItem(i)->text(0), QString::asprintf("%02d", i + 1));
        EXPECT_EQ(list->topLevelItem(i)->text(1), QString::asprintf("Track %02d", i + 1));
        EXPECT_EQ(list->topLevelItem(i)->text(2), QString::fromLatin1(lengths[i]));
    }
}

} // namespace cdtest
