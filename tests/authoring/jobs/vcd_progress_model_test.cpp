// What the Video CD run's window shows for the messages of the run, the
// image writer and the CD writer.
#include "authoring/jobs/RunMessages.h"
#include "authoring/jobs/VcdProgressModel.h"
#include "platform/messages/MessageIds.h"

#include <gtest/gtest.h>

namespace {

QString text(const std::optional<RunText>& t)
{
    return t ? t->literal : QString();
}

} // namespace

TEST(VcdProgressModel, EncodeAndImageProgress)
{
    CVcdProgressModel vcd;
    vcd.Start(false, 8, "/out/disc.cue", true, false);
    // VCD: one unit a message.
    VcdDisplayUpdate u;
    for (int i = 0; i < 3; ++i)
        u = vcd.OnMessage(WM_ENCODE_FRAMES_DONE, 0, 0, {});
    EXPECT_EQ(*u.barPos, 37);
    EXPECT_EQ(text(u.barText), "37.5%");
    for (int i = 0; i < 10; ++i)
        u = vcd.OnMessage(WM_ENCODE_FRAMES_DONE, 0, 0, {});
    EXPECT_EQ(*u.barPos, 100);
    EXPECT_EQ(text(u.barText), "100.0%"); // past 100 % it stays there

    CVcdProgressModel svcd;
    svcd.Start(true, 200, "/out/disc.cue", true, false);
    u = svcd.OnMessage(WM_ENCODE_FRAMES_DONE, 50, 0, {});
    EXPECT_EQ(text(u.barText), "25.0%");
    u = svcd.OnMessage(WM_ENCODE_FRAMES_DONE, 40, 0, {}); // never backwards
    EXPECT_EQ(text(u.barText), "25.0%");

    CVcdProgressModel none;
    none.Start(false, 0, "", true, false);
    EXPECT_FALSE(none.OnMessage(WM_ENCODE_FRAMES_DONE, 0, 0, {}).barPos);
    // Without a total the image shows 0.0%.
    u = none.OnMessage(WM_IMAGE_PROGRESS, 0, 0, {});
    EXPECT_EQ(text(u.barText), "0.0%");
    EXPECT_EQ(u.status->stringId, 57400u);

    vcd.OnMessage(WM_VCD_IMAGE_SECTORS, 1000, 0, {});
    for (int i = 0; i < 501; ++i)
        u = vcd.OnMessage(WM_IMAGE_PROGRESS, 0, 0, {});
    EXPECT_EQ(text(u.barText), "50.0%");
    u = vcd.OnMessage(WM_RUN_STATUS, 57410, 2, {});
    EXPECT_EQ(u.status->stringId, 57410u);
    EXPECT_EQ(u.status->args, QVariantList{2});
}

TEST(VcdProgressModel, FinalStates)
{
    struct Case {
        const char* name;
        bool burning;
        UINT before; // a message the model had before (0: none)
        UINT message;
        UINT status;
        bool done, close, help;
    } cases[] = {
        // The image is written, then read back and checked: not the end yet.
        {"image only, written", false, 0, WM_IMAGE_WRITTEN, 57401, false, false, false},
        {"image only, the run finished", false, WM_IMAGE_WRITTEN, WM_RUN_FINISHED, 57401, true, true, false},
        {"image only, the check failed after it", false, WM_IMAGE_WRITTEN, WM_DVD_RUN_FAILED, 57402, true, true,
         false},
        {"image and burn, written: the writer goes on", true, 0, WM_IMAGE_WRITTEN, 57401, false, false, false},
        {"disc written", true, 0, WM_CDWRITE_DONE, 57395, true, true, false},
        {"burn failed", true, 0, WM_CDWRITE_FAILED, 57397, true, true, true},
        {"layout error", false, 0, WM_RUN_ERROR, 57402, true, true, false},
        {"album failed", false, 0, WM_DVD_RUN_FAILED, 57402, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVcdProgressModel m;
        m.Start(false, 10, "/out/disc.cue", true, c.burning);
        if (c.before)
            m.OnMessage(c.before, 0, 0, {});
        const VcdDisplayUpdate u = m.OnMessage(c.message, 0, 0, {});
        ASSERT_TRUE(u.status);
        EXPECT_EQ(u.status->stringId, c.status);
        EXPECT_EQ(u.done, c.done);
        EXPECT_EQ(m.IsDone(), c.done);
        EXPECT_EQ(u.showClose, c.close);
        EXPECT_EQ(u.showHelpLink, c.help);
        if (c.status == 57401) {
            EXPECT_EQ(u.status->args, QVariantList{"/out/disc.cue"});
        }
    }
    CVcdProgressModel m;
    m.Start(false, 10, "", true, true);
    m.SetShutdownAsked(true);
    const VcdDisplayUpdate off = m.OnMessage(WM_CDWRITE_DONE, 0, 0, {});
    EXPECT_TRUE(off.shutdown);
    EXPECT_FALSE(off.status);
    // The burn's end stays the end when the run then finishes.
    EXPECT_FALSE(m.OnMessage(WM_RUN_FINISHED, 0, 0, {}).status);
    EXPECT_TRUE(m.OnMessage(WM_RUN_ABORT, 0, 0, {}).closeWindow);
}

// A failed run hands on its cause (the tool and its reason) for the window
// to show; a failure without one has none to show.
TEST(VcdProgressModel, AFailureCarriesItsCause)
{
    CVcdProgressModel m;
    m.Start(false, 10, "/out/disc.cue", true, false);
    const RunFailure failure{RunText::id(IDS_RUN_ERROR), QStringLiteral("album 1: mplex failed (exit code 1)"), false};
    const VcdDisplayUpdate u = m.OnMessage(WM_DVD_RUN_FAILED, 0, LPARAM(IDS_RUN_ERROR), QVariant::fromValue(failure));
    ASSERT_TRUE(u.failureDetail);
    EXPECT_EQ(*u.failureDetail, failure.detail);
    EXPECT_TRUE(u.showClose);

    CVcdProgressModel other;
    other.Start(false, 10, "/out/disc.cue", true, false);
    EXPECT_FALSE(other.OnMessage(WM_RUN_ERROR, 0, 0, {}).failureDetail);
}

TEST(VcdProgressModel, CdWriterPhases)
{
    CVcdProgressModel m;
    m.Start(false, 10, "", false, true);
    VcdDisplayUpdate u = m.OnMessage(WM_CDWRITE_INIT, 0, 0, {});
    EXPECT_EQ(u.status->stringId, 57389u);
    EXPECT_EQ(text(u.barText), "Please Wait...");
    EXPECT_EQ(*u.barPos, 0);
    EXPECT_EQ(m.OnMessage(WM_CDWRITE_LEADIN, 0, 0, {}).status->stringId, 57390u);
    u = m.OnMessage(WM_CDWRITE_PROGRESS, 499, 1000, {});
    EXPECT_EQ(u.status->stringId, 57391u);
    EXPECT_EQ(text(u.barText), "50.0%");
    EXPECT_EQ(*u.barPos, 50);
    u = m.OnMessage(WM_CDWRITE_PROGRESS, 10, 0, {}); // a total of 0 counts as 100
    EXPECT_EQ(text(u.barText), "11.0%");
    EXPECT_EQ(m.OnMessage(WM_CDWRITE_LEADOUT, 0, 0, {}).status->stringId, 57392u);
    u = m.OnMessage(WM_MENU_PHOTO_PROGRESS, 1, 4, {});
    EXPECT_EQ(text(u.barText), "50.0%");
    EXPECT_EQ(*u.barPos, 50);
    EXPECT_FALSE(m.OnMessage(0x1234, 0, 0, {}).handled);
}
