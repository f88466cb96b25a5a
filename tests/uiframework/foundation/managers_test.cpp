#include "uiframework/foundation/MenuStateCache.h"
#include "uiframework/foundation/CommandManager.h"
#include "uiframework/foundation/ContextMenuManager.h"
#include "uiframework/foundation/MouseManager.h"
#include "uiframework/foundation/TearOffIdPool.h"
#include "uiframework/foundation/UserTools.h"

#include "TempStore.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace {

const QString kBase = "SOFTWARE\\Maker\\Prog\\WS\\";

class UIFManagersTest : public UIFTempStoreTest {};

TEST_F(UIFManagersTest, MouseCommandsRoundTrip)
{
    {
        CUIFMouseManager mouse;
        mouse.AddView("Photos", 3, 501);
        mouse.SetDoubleClickCommand(3, 0x8001);
        mouse.SetDoubleClickCommand(9, 0x8002); // a view no name refers to
        mouse.SetDoubleClickCommand(4, 0);      // nothing assigned: no change
        EXPECT_TRUE(mouse.SaveState(kBase));
    }
    EXPECT_EQ(Stored(kBase, "Mouse"), QByteArray::fromHex("02000000" "03000000" "01800000" "09000000" "02800000"));
    CUIFMouseManager mouse;
    mouse.SetDoubleClickCommand(5, 77); // replaced by the load
    EXPECT_TRUE(mouse.LoadState(kBase));
    EXPECT_EQ(mouse.GetViewDblClickCommand(3), 0x8001u);
    EXPECT_EQ(mouse.GetViewDblClickCommand(9), 0x8002u);
    EXPECT_EQ(mouse.GetViewDblClickCommand(5), 0u);
    EXPECT_EQ(mouse.GetViewIdByName("Photos"), -1); // names are not stored
    mouse.AddView("Photos", 3, 501);
    EXPECT_EQ(mouse.GetViewIdByName("Photos"), 3);
    EXPECT_EQ(mouse.GetViewIdByName("photos"), -1);
    EXPECT_EQ(mouse.GetViewIconId(3), 501u);

    CUIFMouseManager empty;
    EXPECT_TRUE(empty.SaveState(kBase));
    EXPECT_EQ(Stored(kBase, "Mouse"), QByteArray::fromHex("00000000"));
    EXPECT_TRUE(mouse.LoadState(kBase));
    EXPECT_EQ(mouse.GetViewDblClickCommand(3), 0u);
    EXPECT_FALSE(mouse.LoadState("SOFTWARE\\Nothing\\"));
}

TEST_F(UIFManagersTest, ContextMenuLayoutsRoundTripThroughTheCache)
{
    CUIFMenu popup;
    popup.AddCommand(10, "&Cut", "Ctrl+X");
    popup.AddSeparator();
    popup.AddSubMenu("More").AddCommand(11, "Paste");
    CUIFMenu customised = popup;
    customised.items.removeAt(1);
    {
        CUIFContextMenuManager menus;
        const CUIFMenu* registered = menus.AddMenu("Edit", 0x1A, popup);
        menus.AddMenu("Other", 0x20, popup); // no customised layout: not stored
        ASSERT_TRUE(GetMenuStateCache().SaveMenuBar(registered, customised));
        EXPECT_TRUE(menus.SaveState(kBase));
    }
    EXPECT_FALSE(Stored(kBase + "VOVToolBar-01a", "Buttons").isEmpty());
    EXPECT_TRUE(Stored(kBase + "VOVToolBar-020", "Buttons").isEmpty());

    CUIFContextMenuManager menus;
    EXPECT_TRUE(menus.LoadState(kBase)); // nothing registered yet: reads nothing
    const CUIFMenu* edit = menus.AddMenu("Edit", 0x1A, popup);
    EXPECT_TRUE(menus.LoadState(kBase));
    CUIFMenu shown;
    ASSERT_TRUE(GetMenuStateCache().LoadMenuBar(edit, shown));
    EXPECT_TRUE(shown == customised);
    // What a program shows: the customised content, the registered menu
    // while nothing was customised, nothing for an unknown id.
    CUIFMenu toShow;
    ASSERT_TRUE(menus.GetCustomizedMenu(0x1A, toShow));
    EXPECT_TRUE(toShow == customised);
    const CUIFMenu* other = menus.AddMenu("Other", 0x20, popup);
    GetMenuStateCache().RemoveMenu(other);
    ASSERT_TRUE(menus.GetCustomizedMenu(0x20, toShow));
    EXPECT_TRUE(toShow == popup);
    EXPECT_FALSE(menus.GetCustomizedMenu(0x21, toShow));
    GetMenuStateCache().RemoveMenu(other);

    UINT id = 99;
    EXPECT_EQ(menus.GetMenuByName("Edit", &id), edit);
    EXPECT_EQ(id, 0x1Au);
    EXPECT_EQ(menus.GetMenuByName("edit", &id), nullptr);
    EXPECT_EQ(id, 0u);
    QStringList names{"stale"};
    menus.GetMenuNames(names);
    EXPECT_EQ(names, (QStringList{"Edit", "Other"}));
}

TEST_F(UIFManagersTest, UserToolsRoundTripAndTakeTheLowestFreeId)
{
    QStringList launched;
    {
        CUIFUserToolsManager tools(0x9000, 0x9002, 0x8FFF);
        CUIFUserTool* a = tools.CreateNewTool();
        CUIFUserTool* b = tools.CreateNewTool();
        CUIFUserTool* c = tools.CreateNewTool();
        ASSERT_TRUE(a && b && c);
        EXPECT_EQ(tools.CreateNewTool(), nullptr); // the range is full
        EXPECT_TRUE(tools.RemoveTool(b));
        EXPECT_EQ(tools.CreateNewTool()->commandId, 0x9001u); // the gap is reused
        a->name = "Editor";
        a->SetCommand("no-such-program-here");
        a->arguments = "--line 3 \"my file\" \"\" \"say \"\"hi\"\"\"";
        a->initialDirectory = "/tmp";
        EXPECT_TRUE(tools.MoveToolDown(a));
        EXPECT_FALSE(tools.MoveToolUp(tools.Tools().first())); // already first
        EXPECT_TRUE(tools.SaveState(kBase));
    }
    CUIFUserToolsManager tools(0x9000, 0x9002, 0x8FFF);
    tools.launcher = [&](const QString& program, const QStringList& args, const QString& folder) {
        launched << program << args << folder;
        return true;
    };
    ASSERT_TRUE(tools.LoadState(kBase));
    ASSERT_EQ(tools.Tools().size(), 3);
    CUIFUserTool* editor = tools.FindToolByCommand(0x9000);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->name, "Editor");
    EXPECT_EQ(editor->GetCommand(), "no-such-program-here");
    EXPECT_EQ(tools.Tools().indexOf(editor), 1);
    EXPECT_TRUE(tools.RunToolByCommand(0x9000));
    EXPECT_EQ(launched, (QStringList{"no-such-program-here", "--line", "3", "my file", "", "say \"hi\"", "/tmp"}));
    EXPECT_FALSE(tools.RunToolByCommand(0x9003));   // outside the range
    EXPECT_FALSE(tools.RunToolByCommand(0x9001));   // a tool without a program
    EXPECT_EQ(tools.FindToolByCommand(0x8FFF), nullptr);

    // A stored list whose ids do not fit this range is not used.
    CUIFUserToolsManager smaller(0x9000, 0x9000, 0);
    EXPECT_FALSE(smaller.LoadState(kBase));
    EXPECT_TRUE(smaller.Tools().isEmpty());
}

// The program's macros expand in each argument after the split, so a
// folder with blanks stays one argument, and in the folder.
TEST_F(UIFManagersTest, AUserToolsMacrosExpandPerArgumentAndInTheFolder)
{
    QStringList launched;
    CUIFUserToolsManager tools(0x9000, 0x9002, 0x8FFF);
    tools.launcher = [&](const QString& program, const QStringList& args, const QString& folder) {
        launched << program << args << folder;
        return true;
    };
    tools.expandMacros = [](QString text) { return text.replace(QStringLiteral("$(Home)"), QStringLiteral("/my home")); };
    CUIFUserTool* tool = tools.CreateNewTool();
    ASSERT_TRUE(tool);
    tool->SetCommand("viewer");
    tool->arguments = "--in=$(Home)/a $(Home)";
    tool->initialDirectory = "$(Home)/b";
    EXPECT_TRUE(tools.RunToolByCommand(tool->commandId));
    EXPECT_EQ(launched, (QStringList{"viewer", "--in=/my home/a", "/my home", "/my home/b"}));
}

// A tool the user added really starts, with its arguments, in its folder.
TEST_F(UIFManagersTest, AUserToolStartsItsProgramByDefault)
{
    const QString folder = qfutest::freshDir(QStringLiteral("user-tool"));
    CUIFUserToolsManager tools(0x9000, 0x9002, 0x8FFF);
    CUIFUserTool* tool = tools.CreateNewTool();
    ASSERT_TRUE(tool);
    tool->SetCommand("touch");
    tool->arguments = "\"made by a tool\"";
    tool->initialDirectory = folder;
    ASSERT_TRUE(tools.RunToolByCommand(tool->commandId));
    const QString made = QDir(folder).filePath(QStringLiteral("made by a tool"));
    for (int i = 0; i < 500 && !QFileInfo::exists(made); ++i)
        QTest::qWait(10);
    EXPECT_TRUE(QFileInfo::exists(made));

    tool->SetCommand("no-such-program-here");
    EXPECT_FALSE(tools.RunToolByCommand(tool->commandId));
}

TEST_F(UIFManagersTest, CommandManagerImagesAndImagelessCommands)
{
    CUIFCommandManager commands;
    commands.SetCmdImage(5, 2, FALSE);
    commands.SetCmdImage(5, 9, TRUE); // has a standard image: no user image
    commands.SetCmdImage(0, 1, FALSE);
    commands.SetCmdImage(6, 3, TRUE);
    EXPECT_EQ(commands.GetCmdImage(5, FALSE), 2);
    EXPECT_EQ(commands.GetCmdImage(5, TRUE), -1);
    EXPECT_EQ(commands.GetCmdImage(6, TRUE), 3);
    EXPECT_EQ(commands.GetCmdImage(0, FALSE), -1);
    commands.ClearCmdImage(6);
    EXPECT_EQ(commands.GetCmdImage(6, TRUE), -1);

    commands.EnableMenuItemImage(40, FALSE);
    commands.EnableMenuItemImage(40, FALSE);
    commands.EnableMenuItemImage(0x12345, FALSE);
    EXPECT_EQ(commands.CommandsWithoutImages(), (QList<UINT>{40, 0x12345}));
    EXPECT_TRUE(commands.SaveState(kBase));
    EXPECT_EQ(Stored(kBase + "VOVCommandManager", "CommandsWithoutImages"),
              QByteArray::fromHex("0200" "28000000" "45230100"));

    CUIFCommandManager loaded;
    EXPECT_TRUE(loaded.LoadState(kBase));
    EXPECT_TRUE(loaded.LoadState(kBase)); // a second load appends again
    EXPECT_EQ(loaded.CommandsWithoutImages(), (QList<UINT>{40, 0x12345, 40, 0x12345}));
    loaded.ClearAllCmdImages();
    EXPECT_TRUE(loaded.CommandsWithoutImages().isEmpty());
}

TEST(UIFTearOff, TagsParseAndBuild)
{
    QString text = "Tools";
    BuildTearOffTag(123, text);
    EXPECT_EQ(text, QString(QChar(1)) + "123" + QChar(1) + "Tools");
    EXPECT_EQ(ParseTearOffTag(text), 123u);
    EXPECT_EQ(text, "Tools");
    EXPECT_EQ(ParseTearOffTag(text), 0u); // untagged: unchanged
    EXPECT_EQ(text, "Tools");
    QString half = QString(QChar(1)) + "45View";
    EXPECT_EQ(ParseTearOffTag(half), 45u);
    EXPECT_EQ(half, "45View");
}

TEST(UIFTearOff, IdsAreHandedOutAndFreed)
{
    CUIFTearOffIdPool none(0, 10);
    EXPECT_EQ(none.GetFreeId(), 0u);

    CUIFTearOffIdPool pool(100, 102);
    EXPECT_EQ(pool.GetFreeId(), 100u);
    EXPECT_EQ(pool.GetFreeId(), 101u);
    pool.SetInUse(101, TRUE); // shared by a torn-off bar
    pool.SetInUse(101, FALSE);
    EXPECT_EQ(pool.UseCount(101), 1);
    pool.SetInUse(102, FALSE); // never below 0
    EXPECT_EQ(pool.UseCount(102), 0);
    pool.SetInUse(500, TRUE);  // outside: ignored
    EXPECT_EQ(pool.GetFreeId(), 102u);
    EXPECT_EQ(pool.GetFreeId(), 0u); // all in use

    CUIFMenu menu;
    CUIFMenu& view = menu.AddSubMenu("View");
    menu.items.last().flags |= CUIFMenuItem::MenuBarBreak;
    view.AddSubMenu("Zoom").AddCommand(1, "In");
    view.items.last().flags |= CUIFMenuItem::MenuBarBreak;
    menu.AddSubMenu("Plain");
    pool.Reset(nullptr);
    pool.SetupTearOffMenus(menu);
    pool.SetupTearOffMenus(menu); // already tagged: no second id
    QString viewText = menu.items[0].text, zoomText = view.items[0].text, plain = menu.items[1].text;
    EXPECT_EQ(ParseTearOffTag(viewText), 100u);
    EXPECT_EQ(ParseTearOffTag(zoomText), 101u);
    EXPECT_EQ(ParseTearOffTag(plain), 0u);
    EXPECT_EQ(pool.UseCount(102), 0);

    pool.Reset(&menu);
    EXPECT_EQ(pool.UseCount(100), 0);
    EXPECT_EQ(pool.UseCount(101), 0);

    // With one id left only the first tear-off popup gets a tag.
    CUIFTearOffIdPool one(7, 7);
    CUIFMenu fresh;
    for (const char* name : {"A", "B"}) {
        fresh.AddSubMenu(name);
        fresh.items.last().flags |= CUIFMenuItem::MenuBarBreak;
    }
    one.SetupTearOffMenus(fresh);
    QString a = fresh.items[0].text, b = fresh.items[1].text;
    EXPECT_EQ(ParseTearOffTag(a), 7u);
    EXPECT_EQ(ParseTearOffTag(b), 0u);
}

} // namespace

#include "uiframework/bars/MenuSounds.h"
#include "uiframework/workspace/CleanUp.h"
#include "uiframework/foundation/KeyboardManager.h"

namespace {

// The clean-up releases the caches and images the managers hold, and may run twice.
TEST(UIFCleanUp, ReleasesTheManagersCaches)
{
    CUIFMenu key, bar;
    bar.AddCommand(1, "One");
    ASSERT_TRUE(GetMenuStateCache().SaveMenuBar(&key, bar));
    GetCommandManager()->SetCmdImage(10, 1, FALSE);
    GetCommandManager()->EnableMenuItemImage(11, FALSE);
    auto table = std::make_shared<const UIFAccelTable>(UIFAccelTable{{FVIRTKEY, 'A', 1}});
    EXPECT_TRUE(CUIFKeyboardManager::IsKeyHandled('A', FVIRTKEY, table, true));
    const int copies = CUIFKeyboardManager::CacheCopies();

    CleanUpUILibrary();
    CleanUpUILibrary();
    EXPECT_EQ(GetMenuStateCache().Size(), 0u);
    EXPECT_EQ(GetCommandManager()->GetCmdImage(10, FALSE), -1);
    EXPECT_TRUE(GetCommandManager()->CommandsWithoutImages().isEmpty());
    EXPECT_FALSE(GetMenuSounds().HasWorker());
    EXPECT_TRUE(CUIFKeyboardManager::IsKeyHandled('A', FVIRTKEY, table, true));
    EXPECT_EQ(CUIFKeyboardManager::CacheCopies(), copies + 1); // the freed cache copies anew
}

} // namespace

#include "uiframework/foundation/RebarState.h"

#include <gtest/gtest.h>

namespace {

// A rebar of plain band records.
class CTestRebar : public CUIFRebarLayout {
public:
    explicit CTestRebar(UINT id) : id(id) {}
    UINT RebarId() const override { return id; }
    int BandCount() const override { return int(bands.size()); }
    CUIFRebarBand Band(int index) const override { return bands[index]; }
    void MoveBand(int from, int to) override { bands.move(from, to); }
    void SetBand(int index, const CUIFRebarBand& band) override
    {
        const UINT child = bands[index].childId;
        bands[index] = band;
        bands[index].childId = child;
    }
    UINT id;
    QList<CUIFRebarBand> bands;
};

TEST_F(UIFManagersTest, RebarLayoutsAreRestoredInTheStoredOrder)
{
    CTestRebar saved(59392);
    saved.bands = {{0, 50, 22, 300, 1001, 280, 8}, {CUIFRebarBand::kFixedSize, 40, 22, 120, 1002, 0, 8}};
    ASSERT_TRUE(SaveRebarState(kBase, {&saved}));

    CTestRebar moved(59392);
    moved.bands = {{0, 40, 22, 80, 1002, 0, 8}, {0, 10, 22, 90, 1001, 0, 8}};
    EXPECT_TRUE(LoadRebarState(kBase, {&moved}));
    ASSERT_EQ(moved.BandCount(), 2);
    EXPECT_EQ(moved.bands[0], saved.bands[0]);
    CUIFRebarBand fixed = saved.bands[1];
    fixed.minChildWidth += 4; // room for the gripper
    EXPECT_EQ(moved.bands[1], fixed);

    CTestRebar grown(59392);
    grown.bands = {{0, 1, 1, 1, 1002, 0, 0}, {0, 1, 1, 1, 1001, 0, 0}, {0, 1, 1, 1, 1003, 0, 0}};
    const auto before = grown.bands;
    EXPECT_TRUE(LoadRebarState(kBase, {&grown}));
    EXPECT_EQ(grown.bands, before); // a band more since the save: left as it is

    CTestRebar unknown(7);
    EXPECT_FALSE(LoadRebarState(kBase, {&unknown}));
}

} // namespace
