// The customisation sheet over a frame: customise mode for the frame's bars
// while it is open, the frame's other windows disabled, and everything back
// when it closes (Close, Escape or the window's close button).
#include "../frames/FrameFixture.h"

#include "uiframework/customize/CustomizePageCommands.h"
#include "uiframework/customize/CustomizeSheet.h"
#include "uiframework/foundation/UserTools.h"

#include <QDrag>
#include <QDropEvent>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class UIFCustomizeSheetTest : public UIFFrameFixture<CUIFFrameWnd> {
protected:
    void Populate() override
    {
        UIFFrameFixture::Populate();
        bar = new CUIFToolBar(nullptr, 0xE801);
        bar->SetButtons({kNew, kOpen});
        frame->AddControlBar(bar);
    }
    CUIFToolBar* bar = nullptr;
};

class RefusingSheet : public CUIFToolbarCustomize {
public:
    using CUIFToolbarCustomize::CUIFToolbarCustomize;
    BOOL ValidateTools(const QList<CUIFUserTool*>&) override { return refuse ? FALSE : TRUE; }
    BOOL refuse = TRUE;
};

TEST_F(UIFCustomizeSheetTest, OpenSheetCustomisesTheBarsAndDisablesTheContentUntilClosed)
{
    QPointer<CUIFToolbarCustomize> sheet = new CUIFToolbarCustomize(frame.get());
    ASSERT_TRUE(sheet->Create());
    EXPECT_EQ(CUIFToolbarCustomize::Current(), sheet.data());
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(CUIFToolBar::IsCustomizeMode());
    EXPECT_TRUE(bar->IsCustomizing());
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(frame->OnCommand(kNew)); // commands wait while customising
    // A second sheet does not open over the first.
    CUIFToolbarCustomize second(frame.get());
    EXPECT_FALSE(second.Create());

    QTest::mouseClick(sheet->CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(CUIFToolBar::IsCustomizeMode());
    EXPECT_FALSE(bar->IsCustomizing());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_EQ(CUIFToolbarCustomize::Current(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sheet.isNull()); // the open sheet owned itself
    EXPECT_TRUE(frame->OnCommand(kNew));
}

TEST_F(UIFCustomizeSheetTest, EscapeAndTheWindowCloseButtonCloseLikeClose)
{
    for (bool escape : {true, false}) {
        QPointer<CUIFToolbarCustomize> sheet = new CUIFToolbarCustomize(frame.get());
        ASSERT_TRUE(sheet->Create());
        if (escape)
            QTest::keyClick(sheet.data(), Qt::Key_Escape);
        else
            sheet->close();
        EXPECT_FALSE(CUIFToolBar::IsCustomizeMode()) << escape;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(sheet.isNull()) << escape;
    }
}

// Closed (Close or Escape), the sheet gives the keys back to the control
// that had them, not to the frame itself, from where a keyboard user had to
// find the way again.
TEST_F(UIFCustomizeSheetTest, ClosingGivesTheKeysBackToTheControlThatHadThem)
{
    for (bool escape : {true, false}) {
        FocusContent();
        ASSERT_EQ(frame->focusWidget(), edit);
        QPointer<CUIFToolbarCustomize> sheet = new CUIFToolbarCustomize(frame.get());
        ASSERT_TRUE(sheet->Create());
        if (escape)
            QTest::keyClick(sheet.data(), Qt::Key_Escape);
        else
            QTest::mouseClick(sheet->CloseButton(), Qt::LeftButton);
        EXPECT_EQ(frame->focusWidget(), edit) << escape;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(UIFCustomizeSheetTest, AWindowDisabledBeforeStaysDisabledAfter)
{
    edit->setEnabled(false);
    auto* sheet = new CUIFToolbarCustomize(frame.get());
    ASSERT_TRUE(sheet->Create());
    sheet->OnClose();
    EXPECT_FALSE(edit->isEnabled());
}

TEST_F(UIFCustomizeSheetTest, RefusedToolsKeepTheSheetOpen)
{
    CUIFUserToolsManager tools(0x8000, 0x8010, 0x8011);
    QPointer<RefusingSheet> sheet = new RefusingSheet(frame.get());
    ASSERT_TRUE(sheet->Create());
    sheet->OnClose();
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(CUIFToolBar::IsCustomizeMode());
    sheet->refuse = FALSE;
    sheet->OnClose();
    EXPECT_FALSE(CUIFToolBar::IsCustomizeMode());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(UIFCustomizeSheetTest, TheSheetSortsTheFrameMenusAndAddsTheNewMenuEntry)
{
    CUIFToolbarCustomize sheet(frame.get()); // only constructed: no customise mode
    EXPECT_FALSE(CUIFToolBar::IsCustomizeMode());
    const QString all = sheet.Categories().AllCommandsName();
    EXPECT_EQ(sheet.Categories().CategoryNames(), (QStringList{"File", "View", "Window", "New menu", all}));
    EXPECT_EQ(sheet.Categories().CategoryNames(FALSE), (QStringList{"File", "View", "Window", all}));
    EXPECT_EQ(sheet.FindButton(kOpen), QStringLiteral("Open"));
    EXPECT_EQ(sheet.FindButton(kCascade), QStringLiteral("Cascade"));
}

TEST_F(UIFCustomizeSheetTest, ClosingTheFrameWithTheSheetOpenLeavesCustomiseMode)
{
    auto* sheet = new CUIFToolbarCustomize(frame.get());
    ASSERT_TRUE(sheet->Create());
    frame.reset();
    EXPECT_FALSE(CUIFToolBar::IsCustomizeMode());
    EXPECT_EQ(CUIFToolbarCustomize::Current(), nullptr);
}

TEST_F(UIFCustomizeSheetTest, TheCommandsPageListsACategoryAndAllCommandsSortedByPathName)
{
    CUIFToolbarCustomize sheet(frame.get());
    CUIFCustomizePage* page = sheet.CommandsPage();
    ASSERT_NE(page, nullptr);
    QStringList categories;
    for (int i = 0; i < page->CategoriesList()->count(); ++i)
        categories << page->CategoriesList()->item(i)->text();
    EXPECT_EQ(categories, sheet.Categories().CategoryNames(TRUE));
    auto rows = [&] {
        QStringList texts;
        for (int i = 0; i < page->CommandsList()->count(); ++i)
            texts << page->CommandsList()->item(i)->text();
        return texts;
    };
    EXPECT_EQ(rows(), (QStringList{"New", "Open"})); // File, the first category
    page->CategoriesList()->setCurrentRow(page->CategoriesList()->count() - 1);
    EXPECT_EQ(rows(), (QStringList{"FileNew", "FileOpen", "New menu", "ViewGrid", "WindowCascade"}));
}

TEST_F(UIFCustomizeSheetTest, ACommandDraggedFromTheCommandsPageLandsOnTheToolbar)
{
    QPointer<CUIFToolbarCustomize> sheet = new CUIFToolbarCustomize(frame.get());
    ASSERT_TRUE(sheet->Create());
    CUIFCustomizePage* page = sheet->CommandsPage();
    page->CategoriesList()->setCurrentRow(1); // View
    ASSERT_EQ(page->CommandsList()->item(0)->text(), QStringLiteral("Grid"));
    page->CommandsList()->setCurrentRow(0);

    const QPoint at = bar->GetButton(bar->GetCount() - 1)->rect.center() + QPoint(20, 0);
    bool dragged = false;
    CUIFToolBar::dragRunner = [&](QDrag* drag) {
        dragged = true;
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, actions, drag->mimeData(), Qt::LeftButton, {});
        QApplication::sendEvent(bar, &enter);
        QDragMoveEvent move(at, actions, drag->mimeData(), Qt::LeftButton, {});
        QApplication::sendEvent(bar, &move);
        QDropEvent drop(QPointF(at), actions, drag->mimeData(), Qt::LeftButton, {});
        QApplication::sendEvent(bar, &drop);
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    };
    // A press and a move beyond the drag distance start the drag.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.data()));
    page->CommandsList()->doItemsLayout();
    QWidget* viewport = page->CommandsList()->viewport();
    const QPoint from = page->CommandsList()->visualItemRect(page->CommandsList()->item(0)).center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    // The view takes the first move as the start of a drag, a later one runs it.
    for (int dx : {10, 40}) {
        const QPointF to(from + QPoint(dx, 0));
        QMouseEvent moved(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &moved);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, from + QPoint(40, 0));
    CUIFToolBar::dragRunner = nullptr;
    EXPECT_TRUE(dragged);

    QList<UINT> ids;
    for (int i = 0; i < bar->GetCount(); ++i)
        ids << bar->GetButton(i)->nID;
    EXPECT_EQ(ids, (QList<UINT>{kNew, kOpen, kGrid}));
    EXPECT_EQ(page->CommandsList()->count(), 1); // the list keeps its entry
    sheet->OnClose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
