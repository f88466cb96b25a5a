// The property sheet in its outlook look: a shortcut per page, the active
// page's checked and scrolled into the bar's pages area, a click on a
// shortcut showing its page.

#include "uiframework/bars/ToolbarButton.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/panes/OutlookBar.h"
#include "uiframework/panes/OutlookPropertySheet.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class UIFOutlookSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CUIFVisualManager::SetDefaultManager(nullptr);
        sheet = std::make_unique<CUIFOutlookPropertySheet>(QStringLiteral("Sheet"));
        QImage image(32, 32, QImage::Format_RGB32);
        image.fill(Qt::blue);
        sheet->SetIconsList({QIcon(QPixmap::fromImage(image))});
        for (int i = 0; i < kPages; ++i)
            sheet->AddPage(new QLabel(QStringLiteral("Page %1").arg(i)), QStringLiteral("Page %1").arg(i), 0);
        // Too low for every shortcut: the bar scrolls.
        sheet->resize(400, 220);
        sheet->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
        QApplication::processEvents();
    }
    void TearDown() override { sheet.reset(); }
    CUIFOutlookBar* Bar() const { return sheet->GetOutlookBar(); }
    bool Inside(int index) const
    {
        const QRect area = Bar()->GetPagesArea();
        const QRect r = Bar()->GetShortcut(index)->rect;
        return r.top() >= area.top() && r.bottom() <= area.bottom();
    }
    static constexpr int kPages = 8;
    std::unique_ptr<CUIFOutlookPropertySheet> sheet;
};

TEST_F(UIFOutlookSheetTest, EachPageHasAShortcutAndTheFirstIsChecked)
{
    EXPECT_FALSE(sheet->GetTree()->isVisible());
    EXPECT_TRUE(Bar()->isVisible());
    ASSERT_EQ(Bar()->GetShortcutCount(), kPages);
    EXPECT_EQ(Bar()->GetShortcut(3)->strText, QStringLiteral("Page 3"));
    EXPECT_EQ(sheet->GetRememberedPage(), 0);
    EXPECT_TRUE(Bar()->GetShortcut(0)->nStyle & TBBS_CHECKED);
    EXPECT_FALSE(Bar()->GetShortcut(1)->nStyle & TBBS_CHECKED);
    EXPECT_TRUE(Bar()->CanScrollDown());
}

TEST_F(UIFOutlookSheetTest, TheActivePagesShortcutIsScrolledIntoThePagesAreaBothWays)
{
    ASSERT_FALSE(Inside(kPages - 1));
    sheet->SetActivePage(sheet->GetPage(kPages - 1));
    // The sheet posts itself the message; the event loop delivers it.
    QApplication::processEvents();
    EXPECT_EQ(sheet->GetRememberedPage(), kPages - 1);
    EXPECT_TRUE(Bar()->GetShortcut(kPages - 1)->nStyle & TBBS_CHECKED);
    EXPECT_FALSE(Bar()->GetShortcut(0)->nStyle & TBBS_CHECKED);
    EXPECT_TRUE(Inside(kPages - 1));
    EXPECT_GT(Bar()->FirstVisibleButton(), 0);
    sheet->SetActivePage(sheet->GetPage(0));
    QApplication::processEvents();
    EXPECT_TRUE(Inside(0));
    EXPECT_EQ(Bar()->FirstVisibleButton(), 0);
}

TEST_F(UIFOutlookSheetTest, AClickOnAShortcutShowsItsPage)
{
    const QRect r = Bar()->GetShortcut(1)->rect;
    ASSERT_TRUE(Inside(1));
    QTest::mouseClick(Bar(), Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
    EXPECT_EQ(sheet->GetActivePage(), sheet->GetPage(1));
    EXPECT_TRUE(Bar()->GetShortcut(1)->nStyle & TBBS_CHECKED);
}

TEST_F(UIFOutlookSheetTest, NothingToShowWithoutARememberedPage)
{
    CUIFOutlookPropertySheet empty(QStringLiteral("Empty"));
    EXPECT_EQ(empty.GetRememberedPage(), -1);
    EXPECT_FALSE(empty.ShowPageButton());
    EXPECT_FALSE(Bar()->EnsureButtonVisible(kPages + 3));
}

} // namespace
