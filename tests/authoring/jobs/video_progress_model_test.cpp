// The run progress model with the video-file run's messages: the album's
// and the project's percentages with the time left and the file size, the
// Blu-ray folder's progress, and the end of the run.

#include "authoring/jobs/RunMessages.h"
#include "authoring/jobs/RunProgressModel.h"
#include "platform/messages/MessageIds.h"

#include <gtest/gtest.h>

namespace {

QString literal(const std::optional<RunText>& t)
{
    return t ? (t->stringId ? QStringLiteral("#%1").arg(t->stringId) : t->literal) : QStringLiteral("-");
}

} // namespace

TEST(VideoProgressModel, AlbumAndProjectPercentagesWithTimeLeftAndFileSize)
{
    CRunProgressModel model;
    model.Start(400, 0);
    model.OnMessage(WM_ENCODE_STAGE_FRAMES, 200, 100, QVariant(), 0); // second album: 200 frames, 100 done
    const struct {
        WPARAM frames;
        LPARAM bytes;
        int album;
        const char* albumText;
        int overall;
        const char* overallText;
        const char* size;
    } table[] = {
        {50, 1023, 25, "25.00%", 37, "37.50%", "0 KB"},
        {100, 1025024, 50, "50.00%", 50, "50.00%", "1,001 KB"},
        // Beyond the album's frames: never more than 100.00.
        {260, 1500000000, 100, "100.00%", 90, "90.00%", "1,464,843 KB"},
    };
    for (const auto& row : table) {
        const RunDisplayUpdate u = model.OnMessage(WM_VIDEO_ENCODE_PROGRESS, row.frames, row.bytes, QVariant(), 3000);
        ASSERT_TRUE(u.handled);
        EXPECT_EQ(u.detailPos, row.album) << row.frames;
        EXPECT_EQ(literal(u.detailText), row.albumText) << row.frames;
        EXPECT_EQ(u.overallPos, row.overall) << row.frames;
        EXPECT_EQ(literal(u.overallText), row.overallText) << row.frames;
        EXPECT_EQ(literal(u.fileSizeText), row.size) << row.frames;
    }
    // 50 % after 3 s: 3 s left.
    EXPECT_EQ(model.OnMessage(WM_VIDEO_ENCODE_PROGRESS, 100, 0, QVariant(), 3000).timeLeftMs, 3000u);
    // Before any album announced its frames nothing moves.
    CRunProgressModel fresh;
    fresh.Start(400, 0);
    EXPECT_FALSE(fresh.OnMessage(WM_VIDEO_ENCODE_PROGRESS, 10, 10, QVariant(), 0).detailPos.has_value());
}

TEST(VideoProgressModel, BlurayFolderAndTheEndOfTheRun)
{
    CRunProgressModel model;
    model.Start(100, 1000);
    const RunDisplayUpdate folder = model.OnMessage(WM_BLURAY_FOLDER_PROGRESS, 42, 0, QVariant(), 2000);
    EXPECT_EQ(literal(folder.status), "#57600");
    EXPECT_EQ(folder.detailPos, 42);
    EXPECT_EQ(literal(folder.detailText), "42%");

    const RunDisplayUpdate done = model.OnMessage(WM_VIDEO_ENCODE_DONE, 1, 0, QVariant(), 9000);
    EXPECT_EQ(done.runEnded, true);
    EXPECT_EQ(done.finishedMs, 8000u);
    EXPECT_EQ(done.overallPos, 100);
    const RunDisplayUpdate ended = model.OnMessage(WM_VIDEO_ENCODE_DONE, 0, 0, QVariant(), 9000);
    EXPECT_TRUE(ended.handled);
    EXPECT_EQ(ended.runEnded, false);
    EXPECT_FALSE(ended.finishedMs.has_value());
}
