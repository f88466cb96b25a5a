#include "uiframework/foundation/CommandUsageCounter.h"
#include <gtest/gtest.h>
#include "uiframework/bars/ToolBar.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/CommandRouting.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/KeyboardManager.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/looks/VisualManagerXP.h"
#include "uiframework/looks/WinXPVisualManager.h"
#include "uiframework/foundation/Workspace.h"
#include "uiframework/bars/ToolbarMenuButton.h"

#include "../foundation/TempStore.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// A bar of image buttons (23 x 22 in the classic look) and separators (8 wide).
std::unique_ptr<CUIFToolBar> MakeBar(const QList<UINT>& ids)
{
    auto bar = std::make_unique<CUIFToolBar>(nullptr, 0xE801);
    bar->SetButtons(ids);
    bar->UpdateLayout();
    return bar;
}

QList<QRect> Rects(const CUIFToolBar& bar)
{
    QList<QRect> out;
    for (int i = 0; i < bar.GetCount(); ++i)
        out << bar.GetButton(i)->rect;
    return out;
}

TEST(UIFToolBarLayout, RowsColumnsAndWrapping)
{
    struct Row {
        const char* name;
        BOOL horizontal;
        int wrapWidth;
        QList<QRect> expected;
    };
    const int row = 22 + 5; // a wrapped row starts a row height and a gap lower
    const QList<Row> rows = {
        {"one row", TRUE, 32767,
         {QRect(1, 0, 23, 22), QRect(24, 0, 23, 22), QRect(47, 0, 8, 22), QRect(55, 0, 23, 22), QRect(78, 0, 23, 22)}},
        {"wrapped", TRUE, 50,
         {QRect(1, 0, 23, 22), QRect(24, 0, 23, 22), QRect(47, 0, 8, 22), QRect(1, row, 23, 22),
          QRect(24, row, 23, 22)}},
        {"vertical", FALSE, 32767,
         {QRect(0, 1, 23, 22), QRect(0, 23, 23, 22), QRect(0, 45, 23, 8), QRect(0, 53, 23, 22), QRect(0, 75, 23, 22)}},
    };
    for (const Row& r : rows) {
        auto bar = MakeBar({101, 102, 0, 103, 104});
        bar->SetHorizontal(r.horizontal);
        bar->SetWrapWidth(r.wrapWidth);
        EXPECT_EQ(Rects(*bar), r.expected) << r.name;
        // Every button is found at its centre; the separator is no button.
        for (int i = 0; i < bar->GetCount(); ++i)
            EXPECT_EQ(bar->HitTest(r.expected[i].center()), i == 2 ? -1 : i) << r.name << " " << i;
        EXPECT_EQ(bar->HitTest(QPoint(500, 500)), -1) << r.name;
    }
}

TEST(UIFToolBarLayout, LargeIconsAndTextLabels)
{
    auto bar = MakeBar({101, 102});
    CUIFToolBar::SwitchLargeIcons(TRUE);
    EXPECT_EQ(bar->GetButton(1)->rect, QRect(47, 0, 46, 44));
    CUIFToolBar::SwitchLargeIcons(FALSE);
    EXPECT_EQ(bar->GetButton(1)->rect, QRect(24, 0, 23, 22));

    // Text labels go under the images and make the row taller.
    bar->GetButton(0)->strText = QStringLiteral("&Open");
    bar->GetButton(1)->strText = QStringLiteral("Save && close");
    bar->ShowTextLabels(TRUE);
    const QRect first = bar->GetButton(0)->rect;
    EXPECT_GT(first.height(), 22);
    EXPECT_EQ(bar->GetButton(1)->rect.height(), first.height());
    EXPECT_EQ(bar->GetButton(1)->rect.left(), first.right() + 1);
    EXPECT_EQ(bar->HitTest(first.center()), 0);

    // A button showing its text beside no image is as wide as text and margins.
    auto textBar = MakeBar({201});
    textBar->GetButton(0)->showImage = FALSE;
    textBar->GetButton(0)->showText = TRUE;
    textBar->GetButton(0)->strText = QStringLiteral("&Print");
    textBar->UpdateLayout();
    const QFontMetrics fm(theGlobalState.regularFont);
    EXPECT_EQ(textBar->GetButton(0)->rect.width(), fm.horizontalAdvance(QStringLiteral("Print")) + 9);
}

class UIFToolBarState : public UIFTempStoreTest {};

TEST_F(UIFToolBarState, KeyNamesBarAndExtraId)
{
    EXPECT_TRUE(CUIFToolBar::StateKey(QString(), 0xE801, 0x1A).endsWith(QStringLiteral("VOVToolBar-593931a")));
    EXPECT_TRUE(CUIFToolBar::StateKey(QString(), 0xE801, UINT(-1)).endsWith(QStringLiteral("VOVToolBar-59393")));
    auto bar = MakeBar({101, 0, 102});
    bar->GetButton(2)->strText = QStringLiteral("Print");
    ASSERT_TRUE(bar->SaveState(QString(), -1, 0x1A));
    EXPECT_FALSE(Stored(CUIFToolBar::StateKey(QString(), 0xE801, 0x1A), QStringLiteral("Buttons")).isEmpty());

    auto loaded = std::make_unique<CUIFToolBar>(nullptr, 0xE801);
    ASSERT_TRUE(loaded->LoadState(QString(), -1, 0x1A));
    ASSERT_EQ(loaded->GetCount(), 3);
    EXPECT_TRUE(loaded->GetButton(1)->IsSeparator());
    EXPECT_EQ(loaded->GetButton(2)->nID, 102u);
    EXPECT_EQ(loaded->GetButton(2)->strText, QStringLiteral("Print"));
}

TEST_F(UIFToolBarState, ChangedResourceMergesOnLoad)
{
    CUIFWorkspace workspace(TRUE); // keeps the original items
    auto saved = MakeBar({101, 102, 103});
    ASSERT_TRUE(saved->SaveState());
    // The next build's resource lost 102 and gained 104 after 103.
    auto bar = MakeBar({101, 103, 104});
    ASSERT_TRUE(bar->LoadState());
    QList<UINT> ids;
    for (int i = 0; i < bar->GetCount(); ++i)
        ids << bar->GetButton(i)->nID;
    EXPECT_EQ(ids, (QList<UINT>{101, 103, 104}));
    EXPECT_TRUE(bar->IsResourceChanged());

    auto same = MakeBar({101, 102, 103});
    ASSERT_TRUE(same->LoadState());
    EXPECT_FALSE(same->IsResourceChanged());
}

TEST_F(UIFToolBarState, MenuButtonsKeepTheirClassAndMenu)
{
    CUIFMenu menu;
    menu.AddCommand(301, QStringLiteral("&Fit"), QStringLiteral("Ctrl+F"));
    menu.AddSubMenu(QStringLiteral("&More")).AddCommand(302, QStringLiteral("&All"));
    auto bar = MakeBar({101});
    auto* drop = new CUIFToolbarMenuButton(300, menu, -1, QStringLiteral("&Zoom"));
    drop->dropDownArrow = TRUE;
    bar->InsertButton(drop);
    auto loaded = std::make_unique<CUIFToolBar>(nullptr, 0xE801);
    ASSERT_TRUE(loaded->LoadFromBytes(bar->SaveToBytes()));
    ASSERT_EQ(loaded->GetCount(), 2);
    auto* again = dynamic_cast<CUIFToolbarMenuButton*>(loaded->GetButton(1));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->dropDownArrow);
    EXPECT_EQ(again->GetMenu(), menu);
    EXPECT_EQ(again->strText, QStringLiteral("&Zoom"));
}

TEST_F(UIFToolBarState, CorruptStateFallsBackToTheResource)
{
    auto bar = MakeBar({101, 102});
    EXPECT_FALSE(bar->LoadFromBytes(QByteArray("\x05\x00\xff\xff\x01\x00", 6)));
    EXPECT_EQ(bar->GetCount(), 2);
}

TEST_F(UIFToolBarState, UsageImageRoundTrips)
{
    CUIFCommandUsageCounter& counter = GetCommandUsageCounter();
    counter.Reset();
    for (int i = 0; i < 3; ++i)
        counter.AddCommand(32771);
    ASSERT_TRUE(SaveToolbarParameters());
    const QByteArray image = Stored(BuildRegistryPath(QStringLiteral("VOVToolBars")) + "VOVToolbarParameters",
                                    QStringLiteral("CommandsUsage"));
    EXPECT_TRUE(image.endsWith(QByteArray::fromHex("03000000" "0100" "03800000" "03000000"))) << image.toHex().constData();
    counter.Reset();
    ASSERT_TRUE(LoadToolbarParameters());
    EXPECT_EQ(counter.GetCount(32771), 3u);
    EXPECT_EQ(counter.GetTotal(), 3u);
    counter.Reset();
}

TEST(UIFToolBarCommands, StatesFollowUpdateHandlersAndClickFiresOnce)
{
    int runs = 0;
    BOOL enabled = TRUE, checked = FALSE;
    CUIFCommandTarget target;
    target.OnCommand(101, [&] { ++runs; });
    target.OnUpdate(101, [&](CUIFCommandState& s) {
        s.enabled = enabled;
        s.checked = checked;
    });
    CUIFCommandRouter router;
    router.chain << &target;
    auto bar = MakeBar({101, 102});
    bar->SetCommandRouter(&router);
    bar->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bar.get()));

    bar->OnUpdateCmdUI();
    EXPECT_FALSE(bar->GetButton(0)->nStyle & TBBS_DISABLED);
    EXPECT_TRUE(bar->GetButton(1)->nStyle & TBBS_DISABLED); // nobody handles 102
    QTest::mouseClick(bar.get(), Qt::LeftButton, {}, bar->GetButton(0)->rect.center());
    EXPECT_EQ(runs, 1);

    enabled = FALSE;
    checked = TRUE;
    bar->OnUpdateCmdUI();
    EXPECT_TRUE(bar->GetButton(0)->nStyle & TBBS_DISABLED);
    EXPECT_TRUE(bar->GetButton(0)->nStyle & TBBS_CHECKED);
    QTest::mouseClick(bar.get(), Qt::LeftButton, {}, bar->GetButton(0)->rect.center());
    EXPECT_EQ(runs, 1);

    // A press released away from the button fires nothing.
    enabled = TRUE;
    bar->OnUpdateCmdUI();
    QTest::mousePress(bar.get(), Qt::LeftButton, {}, bar->GetButton(0)->rect.center());
    QTest::mouseRelease(bar.get(), Qt::LeftButton, {}, QPoint(300, 5));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(bar->GetButton(0)->nStyle & TBBS_PRESSED);
}

TEST(UIFToolBarTooltips, LabelAndShortcutKey)
{
    auto bar = MakeBar({101, 102});
    bar->GetButton(0)->strText = QStringLiteral("&Save && close");
    CUIFKeyboardManager keys;
    ASSERT_TRUE(keys.UpdateAcceleratorTable(0, {{FVIRTKEY | FCONTROL, 'S', 101}}));
    CUIFToolbarOptions& options = GetToolbarOptions();
    struct Row {
        BOOL tooltips, shortcutKeys;
        const char* expected;
    };
    for (const Row r : {Row{TRUE, TRUE, "Save & close (Ctrl+S)"}, Row{TRUE, FALSE, "Save & close"}, Row{FALSE, TRUE, ""}}) {
        options.tooltips = r.tooltips;
        options.shortcutKeys = r.shortcutKeys;
        EXPECT_EQ(bar->TooltipFor(0), QString::fromUtf8(r.expected));
    }
    options.tooltips = options.shortcutKeys = TRUE;
    EXPECT_EQ(bar->TooltipFor(1), QString()); // no label, no tip
}

// The pixels inside `area` that differ from its first corner, as their bounding box.
QRect PaintedBox(const QImage& image, const QRect& area)
{
    const QRgb back = image.pixel(area.topLeft());
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != back)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(UIFToolBarPaint, SeparatorRunsAcrossTheBarInEveryLook)
{
    const CUIFRuntimeClass* looks[] = {nullptr, UIF_RUNTIME_CLASS(CUIFVisualManagerXP),
                                       UIF_RUNTIME_CLASS(CUIFWinXPVisualManager)};
    for (const CUIFRuntimeClass* look : looks) {
        CUIFVisualManager::SetDefaultManager(look);
        for (const BOOL horizontal : {TRUE, FALSE}) {
            SCOPED_TRACE(testing::Message() << (look ? look->m_lpszClassName : "classic") << " horizontal "
                                            << horizontal);
            auto bar = MakeBar({101, 0, 102});
            bar->SetHorizontal(horizontal);
            bar->resize(bar->CalcSize(!horizontal));
            bar->UpdateLayout();
            const QRect sep = bar->GetButton(1)->rect;
            const QRect line = PaintedBox(bar->grab().toImage(), sep);
            ASSERT_FALSE(line.isEmpty());
            // An upright line in a horizontal bar, a level one in a vertical bar, not a dash.
            if (horizontal) {
                EXPECT_GE(line.height(), sep.height() * 2 / 3);
                EXPECT_LE(line.width(), 2);
            } else {
                EXPECT_GE(line.width(), sep.width() * 2 / 3);
                EXPECT_LE(line.height(), 2);
            }
        }
    }
    CUIFVisualManager::SetDefaultManager(nullptr);
}

} // namespace
