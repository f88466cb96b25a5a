// The progress models' message tables: each model decodes exactly the
// messages its table lists (the dialogs map them from Messages()), each of
// them once, and says "not handled" for any other; the table's own lookup
// passes the row's string id and marks what it decoded as handled.

#include "authoring/jobs/MessageTable.h"
#include "authoring/jobs/RunMessages.h"
#include "authoring/jobs/RunProgressModel.h"
#include "authoring/jobs/VcdProgressModel.h"
#include "platform/messages/MessageIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

struct Counter {
    int calls = 0;
};
struct Seen {
    bool handled = false;
    UINT id = 0;
    WPARAM w = 0;
};

Seen remember(Counter& c, const RunMessage& m, UINT id)
{
    ++c.calls;
    return Seen{false, id, m.w};
}

std::set<UINT> asSet(const std::vector<UINT>& v)
{
    return std::set<UINT>(v.begin(), v.end());
}

} // namespace

TEST(MessageTable, DecodesTheRowOfTheMessageWithItsId)
{
    const MessageTable<Counter, Seen> table = {{0x10, remember, 7}, {0x11, remember}};
    Counter counter;
    const QVariant none;
    const Seen first = DecodeByTable(table, counter, RunMessage{0x10, 3, 0, none, 0});
    EXPECT_TRUE(first.handled);
    EXPECT_EQ(first.id, 7u);
    EXPECT_EQ(first.w, WPARAM(3));
    EXPECT_EQ(DecodeByTable(table, counter, RunMessage{0x11, 0, 0, none, 0}).id, 0u);
    EXPECT_FALSE(DecodeByTable(table, counter, RunMessage{0x12, 0, 0, none, 0}).handled);
    EXPECT_EQ(counter.calls, 2);
    EXPECT_EQ(TableMessages(table), (std::vector<UINT>{0x10, 0x11}));
}

TEST(MessageTable, RunModelDecodesEachListedMessageOnce)
{
    const std::vector<UINT>& messages = CRunProgressModel::Messages();
    // The messages the DVD, video-file, web album and engine runs post.
    const std::set<UINT> expected = {
        WM_ENCODE_ALBUM_STARTED, WM_ENCODE_STAGE_FRAMES, WM_ENCODE_FRAMES_DONE, WM_ENCODE_FRAMES_BESIDE,
        WM_ENCODE_PERCENT, WM_MENU_ENCODE_PHASE, WM_COMPILE_STARTED, WM_COMPILE_PROGRESS, WM_COMPILE_DONE,
        WM_MKISO_PROGRESS, WM_MKISO_SIZE, WM_RECORDER_FORMAT_BEGIN, WM_RECORDER_FORMAT_DONE,
        WM_RECORDER_PERCENT, WM_RECORDER_WRITING, WM_RECORDER_DONE, WM_RECORDER_PROGRESS,
        WM_RECORDER_FLUSH_CACHE, WM_RECORDER_CANCELLED, WM_RECORDER_CLOSE_PHASE, WM_RECORDER_PADDING,
        WM_IMAGE_WRITE_BEGIN, WM_IMAGE_WRITE_DONE, WM_IMAGE_WRITE_PROGRESS, WM_IMAGE_WRITE_CANCELLED,
        WM_MUX_ERROR, WM_MKISO_ERROR, WM_DVD_RUN_FAILED, WM_RUN_FINISHED,
        WM_VIDEO_ENCODE_PROGRESS, WM_BLURAY_FOLDER_PROGRESS, WM_VIDEO_ENCODE_DONE,
        WM_WEBALBUM_PROGRESS, WM_WEBALBUM_RUN_DONE,
        WM_BURN_CACHE_WAIT_BEGIN, WM_BURN_CACHE_WAIT_END, WM_BURN_SYNC_CACHE_BEGIN, WM_BURN_SYNC_CACHE_END,
        WM_BURN_FORMAT_PLUS_BEGIN, WM_BURN_FORMAT_PLUS_END, WM_BURN_FORMAT_MINUS_BEGIN, WM_BURN_FORMAT_MINUS_END,
        WM_BURN_WRITE_PROGRESS, WM_BURN_IMAGE_PROGRESS,
    };
    EXPECT_EQ(messages.size(), expected.size()); // no row twice
    EXPECT_EQ(asSet(messages), expected);
    for (UINT message : messages) {
        CRunProgressModel model;
        model.Start(100, 0);
        EXPECT_TRUE(model.OnMessage(message, 1, 1, QVariant(), 5).handled) << std::hex << message;
    }
    CRunProgressModel model;
    for (UINT other : {WM_RUN_STATUS, WM_CDWRITE_DONE, UINT(0x1234)})
        EXPECT_FALSE(model.OnMessage(other, 0, 0, QVariant(), 0).handled) << std::hex << other;
}

TEST(MessageTable, VcdModelDecodesEachListedMessageOnce)
{
    const std::vector<UINT>& messages = CVcdProgressModel::Messages();
    const std::set<UINT> expected = {
        WM_RUN_STATUS,       WM_MENU_ENCODE_BEGIN, WM_MENU_ENCODE_END,  WM_MENU_PHOTO_PROGRESS, WM_ENCODE_FRAMES_DONE,
        WM_ENCODE_PERCENT,   WM_BURN_PLEASE_WAIT,  WM_BURN_FLUSH_CACHE, WM_CDWRITE_INIT,        WM_CDWRITE_LEADIN,
        WM_CDWRITE_PROGRESS, WM_CDWRITE_LEADOUT,   WM_CDWRITE_DONE,     WM_CDWRITE_FAILED,      WM_IMAGE_PROGRESS,
        WM_IMAGE_WRITTEN,    WM_RUN_FINISHED,      WM_RUN_ERROR,        WM_RUN_ABORT,           WM_DVD_RUN_FAILED,
        WM_VCD_IMAGE_SECTORS};
    EXPECT_EQ(messages.size(), expected.size());
    EXPECT_EQ(asSet(messages), expected);
    for (UINT message : messages) {
        CVcdProgressModel model;
        model.Start(false, 10, QStringLiteral("/out/disc.cue"), true, false);
        EXPECT_TRUE(model.OnMessage(message, 1, 1, QVariant()).handled) << std::hex << message;
    }
    CVcdProgressModel model;
    for (UINT other : {WM_COMPILE_DONE, WM_MKISO_SIZE, UINT(0x1234)})
        EXPECT_FALSE(model.OnMessage(other, 0, 0, QVariant()).handled) << std::hex << other;
}

// The "please wait" steps of the Video CD run differ only by their status.
TEST(MessageTable, VcdPleaseWaitStepsShowTheirStatus)
{
    const struct {
        UINT message;
        UINT status;
    } table[] = {{WM_MENU_ENCODE_BEGIN, 57386}, {WM_BURN_FLUSH_CACHE, 57399}, {WM_CDWRITE_INIT, 57389},
                 {WM_CDWRITE_LEADIN, 57390},    {WM_CDWRITE_LEADOUT, 57392}};
    for (const auto& row : table) {
        CVcdProgressModel model;
        const VcdDisplayUpdate u = model.OnMessage(row.message, 0, 0, QVariant());
        ASSERT_TRUE(u.status) << std::hex << row.message;
        EXPECT_EQ(u.status->stringId, row.status);
        EXPECT_EQ(u.barPos, 0);
        ASSERT_TRUE(u.barText);
        EXPECT_EQ(u.barText->literal, QStringLiteral("Please Wait..."));
    }
}
