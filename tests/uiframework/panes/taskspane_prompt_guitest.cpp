// A tasks pane in a frame: the task under the mouse shows its command's
// prompt in the frame's status bar; a label, the empty part of the pane and
// leaving the pane bring the text from before back.

#include "../frames/FrameFixture.h"

#include "uiframework/bars/StatusBar.h"
#include "uiframework/panes/TasksPane.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

constexpr UINT kPromptAddPhotos = 0x9201;

class TasksPanePrompt : public UIFFrameFixture<CUIFFrameWnd> {
protected:
    void Populate() override
    {
        pane = new CUIFTasksPane;
        pane->animateGroups = FALSE;
        group = pane->AddGroup(0, QStringLiteral("Album tasks"));
        pane->AddTask(group, QStringLiteral("Add photos"), -1, kPromptAddPhotos);
        pane->AddLabel(group, QStringLiteral("Nothing selected"));
        frame->SetCentralWidget(pane);
        status = new CUIFStatusBar;
        status->SetIndicators({0});
        status->SetText(QStringLiteral("Ready"));
        frame->SetStatusBar(status);
        frame->commandPrompt = [](UINT id) {
            return id == kPromptAddPhotos ? QStringLiteral("Adds photos to the album\nAdd photos") : QString();
        };
    }
    void Hover(QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(pane->mapToGlobal(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pane, &move);
    }
    QPoint TaskCentre(int task) { return pane->GetGroup(group)->tasks[size_t(task)]->rect.center(); }

    CUIFTasksPane* pane = nullptr;
    CUIFStatusBar* status = nullptr;
    int group = -1;
};

TEST_F(TasksPanePrompt, TheTaskUnderTheMouseShowsItsCommandsPromptUntilTheMouseLeavesIt)
{
    QApplication::processEvents();
    Hover(TaskCentre(0));
    ASSERT_EQ(pane->HotTask(), pane->GetGroup(group)->tasks[0].get());
    EXPECT_EQ(status->GetText(), QStringLiteral("Adds photos to the album"));
    Hover(TaskCentre(1)); // a label: no command
    EXPECT_EQ(status->GetText(), QStringLiteral("Ready"));
    Hover(TaskCentre(0));
    EXPECT_EQ(status->GetText(), QStringLiteral("Adds photos to the album"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(pane, &leave);
    EXPECT_EQ(status->GetText(), QStringLiteral("Ready"));
}

} // namespace
