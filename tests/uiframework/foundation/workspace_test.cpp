#include "uiframework/foundation/ContextMenuManager.h"
#include "uiframework/foundation/ShellManager.h"
#include "uiframework/foundation/Workspace.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace {

// An application that keeps no framework state: its three state operations
// do nothing and succeed.
class CStatelessApp : public CUIFWorkspace {
public:
    BOOL LoadState(const QString&, CUIFFrameCore*) override { return ++calls, TRUE; }
    BOOL CleanState(const QString&) override { return ++calls, TRUE; }
    BOOL SaveState(const QString&, CUIFFrameCore*) override { return ++calls, TRUE; }
    int calls = 0;
};

// A workspace that records the hooks of the state sequence.
class CRecordingWorkspace : public CUIFWorkspace {
public:
    QStringList hooks;
    void SetStoredVersion(int major, int minor)
    {
        storedMajorVersion = major;
        storedMinorVersion = minor;
    }

protected:
    void OnBeforeLoadState() override { hooks << "before load"; }
    void OnAfterLoadState() override { hooks << "after load"; }
    void OnBeforeSaveState() override { hooks << "before save"; }
    void OnAfterSaveState() override { hooks << "after save"; }
};

} // namespace

TEST(Workspace, IsTheProcessWorkspaceWhileItLives)
{
    EXPECT_EQ(GetActiveWorkspace(), nullptr);
    {
        CUIFWorkspace ws;
        EXPECT_EQ(GetActiveWorkspace(), &ws);
        EXPECT_FALSE(ws.resetImages);
        EXPECT_EQ(ws.GetSectionName(), "VOVWorkspace");
        EXPECT_EQ(ws.GetStoredVersion(), -1);
    }
    EXPECT_EQ(GetActiveWorkspace(), nullptr);
}

TEST(Workspace, MakesEachManagerOnceAndDeletesWhatItMade)
{
    {
        CUIFWorkspace ws(FALSE);
        EXPECT_TRUE(ws.InitContextMenuManager());
        CUIFContextMenuManager* menus = GetContextMenuManager();
        ASSERT_NE(menus, nullptr);
        EXPECT_FALSE(ws.InitContextMenuManager());
        EXPECT_EQ(GetContextMenuManager(), menus); // the first one stays

        EXPECT_TRUE(ws.InitShellManager());
        CUIFShellHelper* shell = GetShellManager();
        ASSERT_NE(shell, nullptr);
        EXPECT_FALSE(ws.InitShellManager());
        EXPECT_EQ(GetShellManager(), shell);
    }
    EXPECT_EQ(GetContextMenuManager(), nullptr);
    EXPECT_EQ(GetShellManager(), nullptr);
}

TEST(Workspace, LeavesAManagerItDidNotMake)
{
    auto shell = std::make_unique<CUIFShellHelper>();
    {
        CUIFWorkspace ws;
        EXPECT_FALSE(ws.InitShellManager());
    }
    EXPECT_EQ(GetShellManager(), shell.get());
}

TEST(Workspace, ApplicationOverridesAreCalledThroughTheBase)
{
    CStatelessApp app;
    CUIFWorkspace& ws = app;
    EXPECT_TRUE(ws.LoadState());
    EXPECT_TRUE(ws.CleanState());
    EXPECT_TRUE(ws.SaveState(QStringLiteral("Other")));
    EXPECT_EQ(app.calls, 3);
    // The framework's own sequence never ran.
    EXPECT_EQ(ws.GetStoredVersion(), -1);
    EXPECT_EQ(ws.GetSectionName(), "VOVWorkspace");
}

TEST(Workspace, LoadRunsItsHooksAndLeavesTheCurrentVersion)
{
    CRecordingWorkspace ws;
    EXPECT_TRUE(ws.LoadState(QStringLiteral("Custom")));
    EXPECT_EQ(ws.hooks, QStringList({"before load", "after load"}));
    EXPECT_EQ(ws.GetStoredVersion(), 0x70100);
    EXPECT_EQ(ws.GetSectionName(), "Custom");

    EXPECT_TRUE(ws.LoadState()); // no section given: it stays
    EXPECT_EQ(ws.GetSectionName(), "Custom");
}

TEST(Workspace, SaveWhileDisabledDoesNothing)
{
    CRecordingWorkspace ws;
    ws.saveEnabled = FALSE;
    EXPECT_FALSE(ws.SaveState(QStringLiteral("Elsewhere")));
    EXPECT_TRUE(ws.hooks.isEmpty());
    EXPECT_EQ(ws.GetSectionName(), "VOVWorkspace");

    ws.saveEnabled = TRUE;
    EXPECT_TRUE(ws.SaveState(QStringLiteral("Elsewhere")));
    EXPECT_EQ(ws.hooks, QStringList({"before save", "after save"}));
    EXPECT_EQ(ws.GetSectionName(), "Elsewhere");
}

TEST(Workspace, CleanWithNothingStoredReportsNothingDeleted)
{
    CUIFWorkspace ws;
    EXPECT_FALSE(ws.CleanState(QStringLiteral("Gone")));
    EXPECT_EQ(ws.GetSectionName(), "Gone");
}

TEST(Workspace, StoredVersionPacksTheMinorAsDecimalDigits)
{
    const struct {
        int major, minor, packed;
    } cases[] = {
        {7, 10, 0x70100}, {7, 5, 0x70500}, {7, 50, 0x70500}, {4, 71, 0x40710},
        {6, 40, 0x60400}, {7, -1, -1},     {-1, 10, -1},
    };
    for (const auto& c : cases) {
        CRecordingWorkspace ws;
        ws.SetStoredVersion(c.major, c.minor);
        EXPECT_EQ(ws.GetStoredVersion(), c.packed) << c.major << "." << c.minor;
    }
}
