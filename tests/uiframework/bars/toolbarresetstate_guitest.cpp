// A toolbar's reset items and the large image strip: the reset hook puts a
// combo box in, the bar keeps copies of its buttons as they were then, a
// reset brings the combo box back as a combo box (also when the reset items
// come from the settings store, with no hook run), and large-icon mode draws
// with large images made from the shared ones, kept in step with them; the
// stored large-icon and Look 2000 options take effect when they are loaded.

#include "uiframework/bars/ToolBar.h"
#include "uiframework/bars/ToolbarComboBoxButton.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/support/KnownColours.h"

#include "../foundation/TempStore.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {
constexpr UINT kResetNew = 101, kResetOpen = 102, kResetZoom = 103;
const QString kProfile = QStringLiteral("SOFTWARE\\Maker\\Prog\\WS\\");

class UIFToolBarResetTest : public UIFTempStoreTest {
protected:
    void SetUp() override
    {
        UIFTempStoreTest::SetUp();
        UseKnownColours();
        CUIFToolBar::SetSizes(QSize(23, 22), QSize(16, 16));
    }
    // A bar whose reset hook puts a combo box in place of the zoom button.
    std::unique_ptr<CUIFToolBar> MakeBar(bool hook)
    {
        auto bar = std::make_unique<CUIFToolBar>(nullptr, 0xE820);
        if (hook)
            bar->onButtonsReset = [](CUIFToolBar* b) {
                const int at = b->CommandToIndex(kResetZoom);
                b->RemoveButtonAt(at);
                auto* combo = new CUIFToolbarComboBoxButton(kResetZoom, -1, 0x50200403u, 80);
                combo->AddItem("100 %");
                b->InsertButton(combo, at);
            };
        bar->SetButtons({kResetNew, kResetOpen, 0, kResetZoom});
        return bar;
    }
    static bool ZoomIsACombo(const CUIFToolBar& bar)
    {
        return dynamic_cast<CUIFToolbarComboBoxButton*>(bar.GetButton(bar.CommandToIndex(kResetZoom))) != nullptr;
    }
};

TEST_F(UIFToolBarResetTest, AResetBringsBackWhatTheResetHookPutIn)
{
    auto bar = MakeBar(true);
    ASSERT_TRUE(ZoomIsACombo(*bar));
    ASSERT_EQ(bar->GetResetItems().size(), 4);
    EXPECT_NE(dynamic_cast<CUIFToolbarComboBoxButton*>(bar->GetResetItems()[3]), nullptr);

    // The user takes the combo box and Open off the bar.
    bar->RemoveButtonAt(bar->CommandToIndex(kResetZoom));
    bar->RemoveButtonAt(bar->CommandToIndex(kResetOpen));
    ASSERT_EQ(bar->CommandToIndex(kResetZoom), -1);
    EXPECT_TRUE(bar->ReloadOriginalResource());
    EXPECT_EQ(bar->GetCount(), 4);
    EXPECT_EQ(bar->CommandToIndex(kResetOpen), 1);
    EXPECT_TRUE(ZoomIsACombo(*bar));
}

TEST_F(UIFToolBarResetTest, StoredResetItemsComeBackWithoutTheHook)
{
    {
        auto bar = MakeBar(true);
        bar->RemoveButtonAt(bar->CommandToIndex(kResetZoom));
        ASSERT_TRUE(bar->SaveState(kProfile));
    }
    EXPECT_FALSE(Stored(CUIFToolBar::StateKey(kProfile, 0xE820, UINT(-1)), "OrigResetItems").isEmpty());
    // The next run's bar has no hook: its own reset items hold a plain zoom
    // button until the stored ones are read.
    auto bar = MakeBar(false);
    ASSERT_FALSE(ZoomIsACombo(*bar));
    ASSERT_TRUE(bar->LoadState(kProfile));
    EXPECT_EQ(bar->CommandToIndex(kResetZoom), -1); // the stored buttons
    ASSERT_EQ(bar->GetResetItems().size(), 4);
    EXPECT_TRUE(bar->ReloadOriginalResource());
    EXPECT_TRUE(ZoomIsACombo(*bar));
}

TEST_F(UIFToolBarResetTest, ResetItemsThatDoNotReadLeaveTheBarsOwn)
{
    auto bar = MakeBar(true);
    ASSERT_TRUE(bar->SaveState(kProfile));
    CUIFRegistry reg(FALSE, FALSE);
    ASSERT_TRUE(reg.Open(CUIFToolBar::StateKey(kProfile, 0xE820, UINT(-1))));
    ASSERT_TRUE(reg.WriteBinary("OrigResetItems", QByteArray::fromHex("0100ffff0100")));
    auto again = MakeBar(true);
    EXPECT_TRUE(again->LoadState(kProfile));
    EXPECT_EQ(again->GetResetItems().size(), 4);
    EXPECT_TRUE(again->ReloadOriginalResource());
    EXPECT_TRUE(ZoomIsACombo(*again));
}

TEST_F(UIFToolBarResetTest, LargeIconsDrawWithTheSharedImagesDoubledAndFollowThem)
{
    CUIFImageStrip& images = CUIFToolBar::GetImages();
    images.Clear();
    images.SetImageSize(QSize(16, 16));
    images.SetTransparentColor(RGB(192, 192, 192));
    QImage cell(16, 16, QImage::Format_ARGB32);
    cell.fill(qRgb(192, 192, 192));
    cell.setPixel(3, 5, qRgb(255, 0, 0));
    images.AddImage(cell);
    CUIFToolBar::ForgetDerivedLargeImages();

    CUIFImageStrip& large = CUIFToolBar::GetDrawingLargeImages();
    ASSERT_EQ(large.GetCount(), 1);
    EXPECT_EQ(large.GetImageSize(), QSize(32, 32));
    // Each pixel doubled: the red one covers 6..7 x 10..11.
    EXPECT_EQ(large.GetImage().pixel(6, 10), qRgb(255, 0, 0));
    EXPECT_EQ(large.GetImage().pixel(7, 11), qRgb(255, 0, 0));
    EXPECT_NE(large.GetImage().pixel(8, 10), qRgb(255, 0, 0));

    // A shared image added later is there too.
    cell.setPixel(0, 0, qRgb(0, 0, 255));
    images.AddImage(cell);
    EXPECT_EQ(CUIFToolBar::GetDrawingLargeImages().GetCount(), 2);
    EXPECT_EQ(CUIFToolBar::GetDrawingLargeImages().GetImage().pixel(33, 1), qRgb(0, 0, 255));
    CUIFToolBar::CleanUpImages();
}

TEST_F(UIFToolBarResetTest, StoredLargeIconsAndLook2000TakeEffectWhenLoaded)
{
    CUIFToolbarOptions& o = GetToolbarOptions();
    const CUIFToolbarOptions saved = o;
    auto bar = MakeBar(false);
    CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
    const BOOL lookBefore = look->look2000;
    o.largeIcons = TRUE;
    o.look2000 = !lookBefore;
    ASSERT_TRUE(SaveToolbarParameters(kProfile));
    o.largeIcons = FALSE;
    o.look2000 = lookBefore;
    ASSERT_TRUE(LoadToolbarParameters(kProfile));
    EXPECT_TRUE(o.largeIcons);
    EXPECT_EQ(bar->GetButtonSize(), QSize(46, 44)); // the bars switched
    EXPECT_EQ(CUIFVisualManager::GetActiveManager()->look2000, !lookBefore);
    CUIFToolBar::SwitchLargeIcons(FALSE);
    EXPECT_FALSE(o.largeIcons);
    CUIFVisualManager::GetActiveManager()->SetLook2000(lookBefore);
    o = saved;
}

} // namespace
