#include "uiframework/foundation/Archive.h"
#include "uiframework/foundation/CommandRouting.h"
#include "uiframework/foundation/MenuModel.h"

#include <gtest/gtest.h>

namespace {

CUIFMenu SampleMenu()
{
    CUIFMenu menu;
    menu.AddCommand(1, "&Open", "Ctrl+O");
    menu.AddSeparator();
    CUIFMenu& view = menu.AddSubMenu("&View");
    view.AddCommand(2, "Grid");
    view.AddCommand(3, "List");
    view.AddCommand(4, "Tiles");
    menu.AddCommand(5, "E&xit");
    return menu;
}

TEST(UIFMenuModel, CopiesAreDeepAndRoundTrip)
{
    const CUIFMenu menu = SampleMenu();
    CUIFMenu copy = menu;
    copy.SubMenu(2)->items[0].text = "Changed";
    EXPECT_EQ(menu.SubMenu(2)->items[0].text, "Grid");
    EXPECT_EQ(menu.Commands(), (QList<UINT>{1, 2, 3, 4, 5}));

    CUIFArchive out;
    const_cast<CUIFMenu&>(menu).Serialize(out);
    CUIFMenu back;
    ASSERT_TRUE(UIFSerializeFromBytes(back, out.Bytes()));
    EXPECT_TRUE(back == menu);
    EXPECT_FALSE(back == copy);

    // Truncated or absurd images are refused whole.
    CUIFMenu bad;
    EXPECT_FALSE(UIFSerializeFromBytes(bad, out.Bytes().left(out.Bytes().size() - 1)));
    EXPECT_FALSE(UIFSerializeFromBytes(bad, QByteArray::fromHex("ffff00000001")));
}

// Update handlers decide a command's state before a menu shows it; commands
// nobody handles are shown disabled and do not run.
TEST(UIFCommandRouting, StatesAndExecutionAlongTheChain)
{
    CUIFCommandTarget view, frame;
    QList<UINT> ran;
    int mode = 3;
    view.OnCommandRange(2, 4, [&](UINT id) { mode = int(id); });
    view.OnUpdate(2, [&](CUIFCommandState& s) { s.radio = s.checked = mode == 2; });
    view.OnUpdate(3, [&](CUIFCommandState& s) { s.radio = s.checked = mode == 3; });
    frame.OnCommand(1, [&] { ran << 1; });
    frame.OnUpdate(1, [&](CUIFCommandState& s) { s.text = QStringLiteral("&Open %1").arg(mode); });
    frame.OnCommand(5, [&] { ran << 5; });
    frame.OnUpdate(5, [&](CUIFCommandState& s) { s.enabled = FALSE; });

    CUIFCommandRouter router;
    router.chain = {&view, &frame};
    CUIFMenu menu = SampleMenu();
    router.UpdateMenu(menu);
    EXPECT_EQ(menu.items[0].text, "&Open 3");
    const CUIFMenu& v = *menu.SubMenu(2);
    EXPECT_FALSE(v.items[0].IsChecked());
    EXPECT_TRUE(v.items[1].IsChecked());
    EXPECT_FALSE(v.items[2].IsChecked()); // handled, no update handler: enabled, unchecked
    EXPECT_FALSE(v.items[2].IsDisabled());
    EXPECT_TRUE(menu.items[3].IsDisabled());

    EXPECT_TRUE(router.Execute(2));
    EXPECT_EQ(mode, 2);
    EXPECT_TRUE(router.Execute(1));
    EXPECT_FALSE(router.Execute(5)); // disabled
    EXPECT_FALSE(router.Execute(99)); // nobody handles it
    EXPECT_EQ(ran, QList<UINT>{1});
    EXPECT_FALSE(router.QueryState(99).enabled);
    router.disableUnhandled = false;
    EXPECT_TRUE(router.QueryState(99).enabled);

    router.UpdateMenu(menu);
    EXPECT_TRUE(menu.SubMenu(2)->items[0].IsChecked());
    EXPECT_FALSE(menu.SubMenu(2)->items[1].IsChecked());
}

} // namespace
