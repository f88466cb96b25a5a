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

#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/CommandManager.h"
#include "uiframework/foundation/CommandRouting.h"
#include "uiframework/foundation/FakeEnvironment.h"
#include "uiframework/foundation/KeyboardManager.h"
#include "uiframework/foundation/MouseManager.h"
#include "uiframework/foundation/UserTools.h"

#include "TempStore.h"

namespace {

class UIFWorkspaceStateTest : public UIFTempStoreTest {};

// A workspace that notes the stored version its readers see during a load.
class CVersionWatcher : public CUIFWorkspace {
public:
    int seen = 0;
    void Store(int major, int minor)
    {
        CUIFRegistry reg(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(GetRegSectionPath("VOVControlBarVersion")));
        reg.Write("Major", major);
        if (minor >= 0)
            reg.Write("Minor", minor);
    }

protected:
    void OnAfterLoadState() override { seen = GetStoredVersion(); }
};

TEST_F(UIFWorkspaceStateTest, SavesAndLoadsTheWholeState)
{
    {
        CUIFWorkspace ws;
        ws.InitKeyboardManager();
        ws.InitMouseManager();
        GetKeyboardManager()->UpdateAcceleratorTable(0, {{FVIRTKEY | FCONTROL, 'P', 300}});
        GetMouseManager()->SetDoubleClickCommand(2, 300);
        GetToolbarOptions().menuAnimation = 2;
        GetCommandManager()->EnableMenuItemImage(300, FALSE);
        EXPECT_TRUE(ws.SaveState("Gallery"));
        EXPECT_TRUE(ws.StoreWindowPlacement(QRect(10, 20, 640, 480), 2, 3));
    }
    GetToolbarOptions().menuAnimation = 0;
    GetCommandManager()->ClearAllCmdImages();

    CVersionWatcher ws;
    ws.InitKeyboardManager();
    ws.InitMouseManager();
    GetKeyboardManager()->UpdateAcceleratorTable(0, {{FVIRTKEY, 'Q', 1}});
    EXPECT_TRUE(ws.LoadState("Gallery"));
    EXPECT_EQ(ws.seen, 0x70100);
    EXPECT_EQ(*GetKeyboardManager()->Table(0), (UIFAccelTable{{FVIRTKEY | FCONTROL, 'P', 300}}));
    EXPECT_EQ(GetMouseManager()->GetViewDblClickCommand(2), 300u);
    EXPECT_EQ(GetToolbarOptions().menuAnimation, 2);
    EXPECT_EQ(GetCommandManager()->CommandsWithoutImages(), QList<UINT>{300});
    QRect rect;
    int flags = 0, show = 0;
    EXPECT_TRUE(ws.ReloadWindowPlacement(rect, flags, show));
    EXPECT_EQ(rect, QRect(10, 20, 640, 480));
    EXPECT_EQ(flags, 2);
    EXPECT_EQ(show, 3);

    EXPECT_TRUE(ws.CleanState());
    EXPECT_FALSE(ws.ReloadWindowPlacement(rect, flags, show));
    EXPECT_FALSE(ws.CleanState()); // nothing left
    GetToolbarOptions().menuAnimation = 0;
    GetCommandManager()->ClearAllCmdImages();
}

// Readers see the stored version while the load runs; afterwards it is this
// build's. A newer build's state reads as the newest format; a version
// without its minor part, or with a part no version has, counts as none.
TEST_F(UIFWorkspaceStateTest, StoredVersions)
{
    struct Row {
        int major, minor, seen;
    };
    for (const Row& row : {Row{7, 10, 0x70100}, Row{7, 5, 0x70500}, Row{4, 71, 0x40710}, Row{8, 2, 0x80200},
                           Row{7, -1, -1}, Row{0x12345, 1, -1}, Row{7, 100, -1}}) {
        CVersionWatcher ws;
        ws.Store(row.major, row.minor);
        EXPECT_TRUE(ws.LoadState());
        EXPECT_EQ(ws.seen, row.seen) << row.major << "." << row.minor;
        EXPECT_EQ(ws.GetStoredVersion(), 0x70100);
        EXPECT_TRUE(ws.CleanState());
    }
    // The next save writes this build's version over a newer one.
    CVersionWatcher ws;
    ws.Store(9, 0);
    EXPECT_TRUE(ws.SaveState());
    CVersionWatcher again;
    EXPECT_TRUE(again.LoadState());
    EXPECT_EQ(again.seen, 0x70100);
}

TEST_F(UIFWorkspaceStateTest, SaveWhileDisabledWritesNothing)
{
    CUIFWorkspace ws;
    ws.saveEnabled = FALSE;
    EXPECT_FALSE(ws.SaveState());
    CUIFRegistry reg(FALSE, TRUE);
    EXPECT_FALSE(reg.VerifyKey(ws.GetRegSectionPath()));
}

TEST_F(UIFWorkspaceStateTest, PlacementWithoutFlagsIsNotRead)
{
    CUIFWorkspace ws;
    CUIFRegistry reg(FALSE, FALSE);
    ASSERT_TRUE(reg.CreateKey(ws.GetRegSectionPath("WindowPlacement")));
    reg.Write("MainWindowRect", QRect(1, 2, 3, 4));
    QRect rect;
    int flags = 7, show = 8;
    EXPECT_FALSE(ws.ReloadWindowPlacement(rect, flags, show));
    EXPECT_EQ(rect, QRect(1, 2, 3, 4)); // filled before the missing value
    EXPECT_EQ(flags, 7);
    EXPECT_EQ(show, 8);
}

TEST_F(UIFWorkspaceStateTest, ViewDoubleClickRunsAToolOrTheCommand)
{
    CUIFFakeEnvironment fake;
    CUIFScopedEnvironment scope(fake);
    CUIFWorkspace ws;
    CUIFCommandTarget frame;
    QList<UINT> ran;
    frame.OnCommand(0x8100, [&] { ran << 0x8100; });
    CUIFCommandRouter router;
    router.chain = {&frame};
    EXPECT_FALSE(ws.OnViewDoubleClick(1, &router)); // no mouse manager

    ws.InitMouseManager();
    ws.InitUserToolsManager(0x9000, 0x9009, 0x8FFF);
    int launched = 0;
    GetUserToolsManager()->launcher = [&](const QString&, const QStringList&, const QString&) {
        return ++launched, true;
    };
    GetUserToolsManager()->CreateNewTool()->SetCommand("tool");
    GetMouseManager()->SetDoubleClickCommand(1, 0x8100);
    GetMouseManager()->SetDoubleClickCommand(2, 0x9000);
    EXPECT_TRUE(ws.OnViewDoubleClick(1, &router));
    EXPECT_EQ(ran, QList<UINT>{0x8100});
    EXPECT_TRUE(ws.OnViewDoubleClick(2, &router));
    EXPECT_EQ(launched, 1);
    EXPECT_EQ(ran.size(), 1); // the tool ran instead of a command
    EXPECT_FALSE(ws.OnViewDoubleClick(3, &router));
    EXPECT_EQ(fake.Sounds(), std::vector<UIFSound>{UIFSound::Beep});
}

} // namespace
