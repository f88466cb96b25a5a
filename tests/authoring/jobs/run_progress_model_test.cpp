// The run progress model: what a run's window shows for each message, as a
// table, and the encode's frames against the whole run.

#include "authoring/jobs/RunMessages.h"
#include "authoring/jobs/RunProgressModel.h"
#include "platform/messages/MessageIds.h"

#include <gtest/gtest.h>

namespace {

QString show(const std::optional<RunText>& t)
{
    if (!t)
        return QStringLiteral("-");
    if (t->stringId == 0)
        return t->literal;
    QStringList args;
    for (const QVariant& a : t->args)
        args << a.toString();
    return QStringLiteral("#%1(%2)").arg(t->stringId).arg(args.join(','));
}

} // namespace

TEST(RunProgressModel, EachMessageShowsItsText)
{
    const struct {
        UINT message;
        WPARAM w;
        LPARAM l;
        const char* status;
        const char* detail;
    } table[] = {
        {WM_ENCODE_ALBUM_STARTED, 2, 0, "#125(3)", "-"},
        {WM_MENU_ENCODE_PHASE, 0, 0, "#126()", "-"},
        {WM_MENU_ENCODE_PHASE, 2, 0, "#128()", "-"},
        {WM_MENU_ENCODE_PHASE, 4, 0, "#124(2)", "-"},
        {WM_COMPILE_STARTED, 0, 0, "#57422()", "#57422()"},
        {WM_COMPILE_PROGRESS, 12345, 0, "-", "100.00%"},
        {WM_COMPILE_DONE, 3, 0, "#57517()", "-"},
        {WM_MKISO_SIZE, 1024, 0, "#57443()", "-"},
        {WM_RECORDER_FORMAT_BEGIN, 0, 0, "#122()", "-"},
        {WM_RECORDER_FORMAT_DONE, 0, 0, "#123()", "-"},
        {WM_RECORDER_PERCENT, 3, 4, "-", "75%"},
        {WM_RECORDER_PERCENT, 7, 5, "-", "100%"},
        {WM_RECORDER_WRITING, 0, 0, "#118()", "-"},
        {WM_RECORDER_DONE, 0, 0, "#119()", "-"},
        {WM_RECORDER_FLUSH_CACHE, 0, 0, "#120()", "#57448()"},
        {WM_RECORDER_CANCELLED, 0, 0, "#121()", "-"},
        {WM_RECORDER_CLOSE_PHASE, 2, 0, "#57445()", "#57445()"},
        {WM_RECORDER_PADDING, 0, 0, "Padding DVD...", "-"},
        {WM_IMAGE_WRITE_BEGIN, 0, 0, "#137()", "-"},
        {WM_IMAGE_WRITE_DONE, 0, 0, "#138()", "-"},
        {WM_IMAGE_WRITE_CANCELLED, 0, 0, "#139()", "-"},
        {WM_ENCODE_PERCENT, 1, 4, "-", "25%"},
        {WM_BURN_CACHE_WAIT_BEGIN, 0, 0, "Wait cache full begin...", "Wait cache full begin..."},
        {WM_BURN_SYNC_CACHE_END, 0, 0, "Synchronize cache end", "Synchronize cache end"},
        {WM_BURN_FORMAT_PLUS_END, 0, 0, "Format DVD+RW end.", "Format DVD+RW end."},
        {WM_BURN_FORMAT_MINUS_END, 0, 0, "Format DVD-RW end.", "Format DVD-RW end."},
        {WM_BURN_WRITE_PROGRESS, 42, 0, "Writting disc in progress...", "42%"},
        {WM_BURN_IMAGE_PROGRESS, 7, 0, "Writting disc image file in progress...", "7%"},
    };
    for (const auto& row : table) {
        CRunProgressModel model;
        model.Start(100, 0);
        const RunDisplayUpdate u = model.OnMessage(row.message, row.w, row.l, QVariant(), 10);
        EXPECT_TRUE(u.handled) << std::hex << row.message;
        EXPECT_EQ(show(u.status), QString::fromUtf8(row.status)) << std::hex << row.message;
        EXPECT_EQ(show(u.detailText), QString::fromUtf8(row.detail)) << std::hex << row.message;
    }
    CRunProgressModel model;
    EXPECT_FALSE(model.OnMessage(0x1234, 0, 0, QVariant(), 0).handled);
    EXPECT_EQ(model.OnMessage(WM_MKISO_SIZE, 2048, 0, QVariant(), 0).discSizeMB, 4);
    EXPECT_EQ(show(model.OnMessage(WM_MUX_ERROR, 0, 0, QVariant(), 0).errorBox), "#57500()");
    EXPECT_EQ(model.OnMessage(WM_RUN_FINISHED, 4321, 0, QVariant(), 0).finishedMs, 4321u);
}

// The encode fills 95 % of the overall bar; frames of albums that needed no
// encoding count as done; a count that does not rise changes nothing.
TEST(RunProgressModel, FramesOfTheStageAgainstTheRun)
{
    CRunProgressModel model;
    model.Start(1000, 0);
    model.OnMessage(WM_ENCODE_STAGE_FRAMES, 500, 500, QVariant(), 0);
    RunDisplayUpdate u = model.OnMessage(WM_ENCODE_FRAMES_DONE, 250, 0, QVariant(), 2000);
    EXPECT_EQ(u.detailPos, 50);
    EXPECT_EQ(show(u.detailText), "50.00%");
    EXPECT_EQ(u.overallPos, 71); // (500 + 250) / 1000 of 95 %
    ASSERT_TRUE(u.estimateMs.has_value());
    EXPECT_GT(*u.estimateMs, 2000u);
    EXPECT_EQ(model.LastReportedFrames(), 250u);
    u = model.OnMessage(WM_ENCODE_FRAMES_DONE, 250, 0, QVariant(), 2100);
    EXPECT_TRUE(u.handled);
    EXPECT_FALSE(u.detailPos.has_value());
    // After the stage no frame counts are taken.
    model.OnMessage(WM_ENCODE_STAGE_FRAMES, 0, 1000, QVariant(), 3000);
    EXPECT_FALSE(model.OnMessage(WM_ENCODE_FRAMES_DONE, 300, 0, QVariant(), 3100).overallPos.has_value());
}

// Work made beside the stage (the disc menu beside the albums) moves the
// overall bar when it is done, the stage's own bar stays; the stage's later
// counts and its end include it, so it counts once.
TEST(RunProgressModel, FramesMadeBesideTheStageCountOnTheOverallBarOnce)
{
    CRunProgressModel model;
    model.Start(1000, 0);
    model.OnMessage(WM_ENCODE_STAGE_FRAMES, 800, 0, QVariant(), 0);
    model.OnMessage(WM_ENCODE_FRAMES_DONE, 400, 0, QVariant(), 1000);
    RunDisplayUpdate u = model.OnMessage(WM_ENCODE_FRAMES_BESIDE, 200, 0, QVariant(), 2000);
    EXPECT_FALSE(u.detailPos.has_value());
    EXPECT_EQ(u.overallPos, 57); // (400 + 200) / 1000 of 95 %
    EXPECT_EQ(show(u.overallText), "57.00%");
    EXPECT_EQ(u.estimateMs, 2000u * 100 / 57);
    u = model.OnMessage(WM_ENCODE_FRAMES_DONE, 800, 0, QVariant(), 3000);
    EXPECT_EQ(show(u.detailText), "100.00%");
    EXPECT_EQ(show(u.overallText), "95.00%");
    // Before the stage's first count, and with no run total.
    CRunProgressModel early;
    early.Start(1000, 0);
    early.OnMessage(WM_ENCODE_STAGE_FRAMES, 800, 0, QVariant(), 0);
    EXPECT_EQ(show(early.OnMessage(WM_ENCODE_FRAMES_BESIDE, 10, 0, QVariant(), 10).overallText), " 0.95%");
    CRunProgressModel none;
    none.Start(0, 0);
    const RunDisplayUpdate n = none.OnMessage(WM_ENCODE_FRAMES_BESIDE, 10, 0, QVariant(), 10);
    EXPECT_EQ(n.overallPos, 0);
    EXPECT_FALSE(n.estimateMs.has_value());
}

TEST(RunProgressModel, TheImageFillsTheLastFivePercentAndAFailureCarriesItsText)
{
    CRunProgressModel model;
    model.Start(100, 0);
    model.OnMessage(WM_MKISO_SIZE, 1000, 0, QVariant(), 5000);
    const RunDisplayUpdate u = model.OnMessage(WM_IMAGE_WRITE_PROGRESS, 50, 100, QVariant(), 6000);
    EXPECT_EQ(u.detailPos, 50);
    EXPECT_EQ(u.overallPos, 97);
    EXPECT_EQ(u.estimateMs, 7000u); // 5 s before the image, 1 s for its first half
    EXPECT_FALSE(model.OnMessage(WM_IMAGE_WRITE_PROGRESS, 5, 0, QVariant(), 6000).detailPos.has_value());

    const RunFailure f{RunText::id(57497, {QStringLiteral("album 2")}), QStringLiteral("ffmpeg exited with 1"), false};
    const RunDisplayUpdate failed = model.OnMessage(WM_DVD_RUN_FAILED, 1, 57497, QVariant::fromValue(f), 7000);
    ASSERT_TRUE(failed.failure.has_value());
    EXPECT_TRUE(failed.failure->close) << "wParam 1 closes the window";
    EXPECT_EQ(show(failed.failure->message), "#57497(album 2)");
    EXPECT_EQ(failed.failure->detail, "ffmpeg exited with 1");
}
