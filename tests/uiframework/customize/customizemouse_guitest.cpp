// The Mouse page of the customisation sheet: a double-click command per
// view kind, set and removed at once, and kept through a save and load.
#include "../frames/FrameFixture.h"

#include "uiframework/customize/CustomizePageMouse.h"
#include "uiframework/customize/CustomizeSheet.h"
#include "uiframework/foundation/MouseManager.h"
#include "uiframework/foundation/Workspace.h"

#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

using UIFMousePageTest = UIFFrameFixture<CUIFFrameWnd>;

int RowOf(QListWidget* list, const QString& text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text)
            return i;
    return -1;
}

TEST_F(UIFMousePageTest, WithoutAMouseManagerThereIsNoMousePage)
{
    CUIFToolbarCustomize sheet(frame.get());
    EXPECT_EQ(sheet.MousePage(), nullptr);
}

TEST_F(UIFMousePageTest, AViewGetsADoubleClickCommandThatSurvivesASaveAndLoad)
{
    CUIFWorkspace ws;
    ASSERT_TRUE(ws.InitMouseManager());
    GetMouseManager()->AddView(QStringLiteral("Slides"), 7);
    GetMouseManager()->AddView(QStringLiteral("Album"), 3);
    {
        CUIFToolbarCustomize sheet(frame.get());
        sheet.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
        CUIFMousePage* page = sheet.MousePage();
        ASSERT_NE(page, nullptr);
        sheet.Pages()->setCurrentWidget(page);
        ASSERT_EQ(page->Views()->count(), 2);
        EXPECT_EQ(page->Views()->item(0)->text(), QStringLiteral("Album")); // sorted
        EXPECT_TRUE(page->NoCommand()->isChecked());
        EXPECT_FALSE(page->Commands()->isEnabled());

        page->Views()->setCurrentRow(1); // Slides
        QTest::mouseClick(page->RunCommand(), Qt::LeftButton);
        EXPECT_TRUE(page->Commands()->isEnabled());
        // The page names the command as its menu does ("Grid", not "ViewGrid").
        const int grid = RowOf(page->Commands(), QStringLiteral("Grid"));
        ASSERT_GE(grid, 0);
        page->Commands()->setCurrentRow(grid);
        EXPECT_EQ(GetMouseManager()->GetViewDblClickCommand(7), kGrid);
        EXPECT_EQ(GetMouseManager()->GetViewDblClickCommand(3), 0u);

        // Back on the view, its command shows again.
        page->Views()->setCurrentRow(0);
        page->Views()->setCurrentRow(1);
        EXPECT_TRUE(page->RunCommand()->isChecked());
        EXPECT_EQ(page->Commands()->currentRow(), grid);
    }
    ASSERT_TRUE(ws.SaveState(QString(), &frame->Core()));
    GetMouseManager()->SetDoubleClickCommand(7, 0);
    ASSERT_TRUE(ws.LoadState(QString(), &frame->Core()));
    EXPECT_EQ(GetMouseManager()->GetViewDblClickCommand(7), kGrid);

    CUIFToolbarCustomize sheet(frame.get());
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    CUIFMousePage* page = sheet.MousePage();
    sheet.Pages()->setCurrentWidget(page);
    page->Views()->setCurrentRow(1);
    QTest::mouseClick(page->NoCommand(), Qt::LeftButton);
    EXPECT_EQ(GetMouseManager()->GetViewDblClickCommand(7), 0u);
    EXPECT_FALSE(page->Commands()->isEnabled());
}

} // namespace
