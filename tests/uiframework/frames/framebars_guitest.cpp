// The frame's status and caption bars: where the client area lies between
// them, the View commands that show and hide them, their visibility through
// the workspace.
#include "FrameFixture.h"

#include "uiframework/bars/CaptionBar.h"
#include "uiframework/bars/StatusBar.h"
#include "uiframework/foundation/Workspace.h"

#include <QLayout>
#include <gtest/gtest.h>

namespace {

// Content that takes whatever room the frame gives it.
class UIFFrameBarsTest : public UIFFrameFixture<CUIFFrameWnd> {
protected:
    void Populate() override
    {
        delete edit;
        edit = nullptr;
        content = new QWidget;
        frame->SetCentralWidget(content);
    }
    QWidget* content = nullptr;
};

CUIFStatusBar* MakeStatusBar()
{
    auto* bar = new CUIFStatusBar;
    bar->SetIndicators({0, 1});
    bar->SetText(QStringLiteral("Ready"));
    return bar;
}

CUIFCaptionBar* MakeCaptionBar()
{
    auto* bar = new CUIFCaptionBar;
    bar->SetText(QStringLiteral("Some photos are missing."));
    return bar;
}

void Settle(CUIFFrameWnd& frame)
{
    frame.layout()->activate();
    QApplication::processEvents();
}

TEST_F(UIFFrameBarsTest, TheClientAreaLiesBetweenTheTopBarsAndTheStatusBar)
{
    auto* toolbar = new CUIFToolBar(nullptr, 0xE810);
    toolbar->InsertButton(CUIFToolbarButton(kNew, 0, QStringLiteral("New")));
    frame->AddControlBar(toolbar);
    frame->SetStatusBar(MakeStatusBar());
    frame->resize(480, 320);
    Settle(*frame);
    CUIFStatusBar* status = frame->GetStatusBar();
    // Rows without a caption bar, then with one, then with the status bar
    // hidden through View: the client area is exactly the content's place.
    struct Row {
        bool caption, statusShown;
    };
    for (const Row& row : {Row{false, true}, Row{true, true}, Row{true, false}}) {
        if (row.caption && !frame->GetCaptionBar())
            frame->SetCaptionBar(MakeCaptionBar());
        if (!row.statusShown) {
            EXPECT_TRUE(frame->OnCommand(ID_VIEW_STATUS_BAR));
        }
        Settle(*frame);
        SCOPED_TRACE(testing::Message() << "caption " << row.caption << " status " << row.statusShown);
        EXPECT_EQ(status->isVisible(), row.statusShown);
        const QRect client = frame->ClientAreaRect();
        EXPECT_EQ(content->geometry(), client);
        const int topBars = row.caption ? frame->GetCaptionBar()->geometry().bottom() + 1 : toolbar->geometry().bottom() + 1;
        EXPECT_EQ(client.top(), topBars);
        if (row.caption) {
            EXPECT_EQ(frame->GetCaptionBar()->geometry().top(), toolbar->geometry().bottom() + 1);
        }
        if (row.statusShown) {
            EXPECT_EQ(status->geometry(), QRect(0, frame->height() - status->sizeHint().height(), frame->width(),
                                                status->sizeHint().height()));
            EXPECT_EQ(client.bottom() + 1, status->geometry().top());
        } else {
            EXPECT_EQ(client.bottom() + 1, frame->height());
        }
    }
}

TEST_F(UIFFrameBarsTest, TheViewCommandsAreCheckedWhileTheirBarIsShown)
{
    // Without the bars the commands are disabled and do nothing.
    CUIFCommandRouter router;
    router.chain << &frame->FrameCommands();
    EXPECT_FALSE(router.QueryState(ID_VIEW_STATUS_BAR).enabled);
    EXPECT_FALSE(frame->ShowFrameBar(ID_VIEW_CAPTION_BAR, TRUE));

    frame->SetStatusBar(MakeStatusBar());
    frame->SetCaptionBar(MakeCaptionBar());
    for (UINT view : {ID_VIEW_STATUS_BAR, ID_VIEW_CAPTION_BAR}) {
        EXPECT_TRUE(router.QueryState(view).enabled);
        EXPECT_TRUE(router.QueryState(view).checked);
        EXPECT_TRUE(frame->OnCommand(view));
        EXPECT_FALSE(router.QueryState(view).checked);
        EXPECT_FALSE(frame->IsFrameBarVisible(view));
        EXPECT_TRUE(frame->OnCommand(view));
        EXPECT_TRUE(frame->IsFrameBarVisible(view));
    }
    // The frame's own commands never reach the program's sink.
    EXPECT_TRUE(chosen.isEmpty());
}

TEST_F(UIFFrameBarsTest, TheBarsVisibilityGoesThroughTheWorkspace)
{
    CUIFWorkspace ws;
    frame->SetStatusBar(MakeStatusBar());
    frame->SetCaptionBar(MakeCaptionBar());
    frame->ShowFrameBar(ID_VIEW_STATUS_BAR, FALSE);
    frame->close(); // saves the bars' state

    CUIFFrameWnd other;
    other.SetStatusBar(MakeStatusBar());
    other.SetCaptionBar(MakeCaptionBar());
    other.LoadFrame(kFrameMenuId, FrameMenu());
    EXPECT_FALSE(other.IsFrameBarVisible(ID_VIEW_STATUS_BAR));
    EXPECT_TRUE(other.IsFrameBarVisible(ID_VIEW_CAPTION_BAR));
}

TEST_F(UIFFrameBarsTest, ANewStatusBarReplacesTheOldOne)
{
    frame->SetStatusBar(MakeStatusBar());
    QPointer<CUIFStatusBar> old = frame->GetStatusBar();
    frame->SetStatusBar(MakeStatusBar());
    EXPECT_TRUE(old.isNull());
    frame->SetStatusBar(nullptr);
    EXPECT_EQ(frame->GetStatusBar(), nullptr);
    Settle(*frame);
    EXPECT_EQ(frame->ClientAreaRect().bottom() + 1, frame->height());
    EXPECT_EQ(content->geometry(), frame->ClientAreaRect());
}

} // namespace
