// What the run progress model makes of the web album run's messages: the
// album line of string 271 with the album's number and the project's album
// count, the bar from the photos converted, and the end.

#include "authoring/jobs/RunMessages.h"
#include "authoring/jobs/RunProgressModel.h"
#include "platform/messages/MessageIds.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(RunProgressModelWebAlbum, AlbumLineBarAndEnd)
{
    CRunProgressModel m;
    m.Start(0, 1000);
    m.SetAlbumStatus(271, 5);
    for (const UINT message : {WM_WEBALBUM_PROGRESS, WM_WEBALBUM_RUN_DONE})
        EXPECT_NE(std::find(CRunProgressModel::Messages().begin(), CRunProgressModel::Messages().end(), message),
                  CRunProgressModel::Messages().end());

    struct Case {
        UINT message;
        WPARAM w;
        int detailPos;      // -1: none
        int runDone;        // -1: none
    } cases[] = {
        {WM_WEBALBUM_PROGRESS, 0, 0, -1},
        {WM_WEBALBUM_PROGRESS, 45, 45, -1},
        {WM_WEBALBUM_PROGRESS, 100, 100, -1},
        {WM_WEBALBUM_PROGRESS, 250, 100, -1},
        {WM_WEBALBUM_RUN_DONE, 1, -1, 1},
        {WM_WEBALBUM_RUN_DONE, 0, -1, 0},
    };
    for (const Case& c : cases) {
        const RunDisplayUpdate u = m.OnMessage(c.message, c.w, 0, {}, 2000);
        EXPECT_TRUE(u.handled);
        EXPECT_EQ(u.detailPos ? *u.detailPos : -1, c.detailPos) << c.message << " " << c.w;
        EXPECT_EQ(u.runDone ? int(*u.runDone) : -1, c.runDone) << c.message << " " << c.w;
    }

    const RunDisplayUpdate started = m.OnMessage(WM_ENCODE_ALBUM_STARTED, 3, 0, {}, 2000);
    ASSERT_TRUE(started.status);
    EXPECT_EQ(started.status->stringId, 271u);
    EXPECT_EQ(started.status->args, QVariantList({4, 5}));

    // Without an album line of its own the DVD run's line stays.
    CRunProgressModel dvd;
    dvd.Start(100, 0);
    const RunDisplayUpdate d = dvd.OnMessage(WM_ENCODE_ALBUM_STARTED, 0, 0, {}, 0);
    ASSERT_TRUE(d.status);
    EXPECT_EQ(d.status->stringId, 125u);
}
