// The outlook bar's page tools: the embedded small toolbar with its chevron
// and the page-button count (splitter and commands 0xF200 and 0xF201),
// renaming a page in place, and the background image; real mouse and key
// events on the real widgets.

#include "uiframework/bars/PopupMenu.h"
#include "uiframework/bars/PopupMenuBar.h"
#include "uiframework/foundation/FakeEnvironment.h"
#include "uiframework/panes/OutlookBar.h"
#include "uiframework/panes/OutlookBarToolBar.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct PagesBar {
    PagesBar()
    {
        bar.resize(140, 400);
        bar.animatePages = FALSE;
        for (const char* name : {"Mail", "Calendar", "Contacts", "Notes"})
            pages << bar.AddPage(QString::fromLatin1(name));
        bar.AddButton(pages[0], 100, QStringLiteral("Inbox"));
        bar.AddButton(pages[2], 300, QStringLiteral("People"));
    }
    // The page toolbar on with `visible` page buttons, the bar on screen.
    bool ShowPageToolBar(int visible)
    {
        bar.EnablePageToolBar(TRUE);
        bar.SetVisiblePageButtons(visible);
        bar.show();
        return QTest::qWaitForWindowExposed(&bar);
    }
    CUIFFakeEnvironment env;
    CUIFScopedEnvironment scoped{env};
    CUIFOutlookBar bar;
    QList<int> pages;
};

QList<UINT> SmallCommands(CUIFOutlookBar& bar)
{
    QList<UINT> ids;
    CUIFOutlookBarToolBar* small = bar.GetSmallToolBar();
    for (int i = 0; i < small->GetCount(); ++i)
        if (small->GetButton(i) != small->GetCustomizeButton())
            ids << small->GetButton(i)->nID;
    return ids;
}

} // namespace

TEST(OutlookBarPages, PagesBeyondTheCountGoToTheSmallToolBar)
{
    PagesBar b;
    b.bar.EnablePageToolBar(TRUE);
    ASSERT_NE(b.bar.GetSmallToolBar(), nullptr);
    EXPECT_EQ(b.bar.GetVisiblePageButtons(), 4);
    EXPECT_TRUE(SmallCommands(b.bar).isEmpty());
    EXPECT_FALSE(b.bar.CanShowMorePageButtons());
    EXPECT_TRUE(b.bar.CanShowFewerPageButtons());

    EXPECT_TRUE(b.bar.OnOutlookCommand(kOutlookShowFewerButtons));
    EXPECT_TRUE(b.bar.OnOutlookCommand(kOutlookShowFewerButtons));
    EXPECT_EQ(b.bar.GetVisiblePageButtons(), 2);
    EXPECT_EQ(SmallCommands(b.bar), (QList<UINT>{0xF204, 0xF205}));
    EXPECT_TRUE(b.bar.FindPage(b.pages[2])->rect.isEmpty());
    EXPECT_FALSE(b.bar.FindPage(b.pages[2])->button->isVisibleTo(&b.bar));
    const CUIFOutlookBarLayout& layout = b.bar.Layout();
    EXPECT_EQ(layout.toolBarRect.bottom(), b.bar.rect().bottom());
    EXPECT_EQ(layout.pageSplitterRect.bottom() + 1, layout.pageRects[1].top());
    EXPECT_EQ(layout.workArea.bottom() + 1, layout.pageSplitterRect.top());

    // The small button of a page makes it active and shows checked.
    b.bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b.bar));
    CUIFOutlookBarToolBar* small = b.bar.GetSmallToolBar();
    const int index = small->CommandToIndex(0xF204);
    QTest::mouseClick(small, Qt::LeftButton, {}, small->GetButton(index)->rect.center());
    EXPECT_EQ(b.bar.GetActivePage(), b.pages[2]);
    EXPECT_TRUE(small->GetButton(small->CommandToIndex(0xF204))->nStyle & TBBS_CHECKED);
    EXPECT_EQ(b.bar.GetShortcut(0)->nID, 300u);
    EXPECT_EQ(layout.pageSplitterRect.bottom() + 1, layout.pageRects[0].top())
        << "with the active page on the small toolbar every page button is in the lower stack";
    EXPECT_EQ(layout.pageRects[1].top(), layout.pageRects[0].bottom() + 1);

    EXPECT_TRUE(b.bar.OnOutlookCommand(kOutlookShowMoreButtons));
    EXPECT_EQ(b.bar.GetVisiblePageButtons(), 3);
    EXPECT_FALSE(b.bar.OnOutlookCommand(0xF20B)) << "not one of the bar's commands";
    b.bar.maxPageButtons = 3;
    EXPECT_FALSE(b.bar.CanShowMorePageButtons()) << "no more than the most page buttons";
}

TEST(OutlookBarPages, TheChevronOffersTheHiddenPagesAndBothCounts)
{
    PagesBar b;
    b.bar.EnablePageToolBar(TRUE);
    struct Row {
        int visible;
        bool moreEnabled, fewerEnabled;
    };
    const Row rows[] = {{4, false, true}, {2, true, true}, {0, true, false}};
    for (const Row& row : rows) {
        b.bar.SetVisiblePageButtons(row.visible);
        // The small toolbar is built anew with each count, its chevron too.
        auto* chevron = dynamic_cast<CUIFOutlookCustomizeButton*>(b.bar.GetSmallToolBar()->GetCustomizeButton());
        ASSERT_NE(chevron, nullptr);
        const CUIFMenu menu = chevron->BuildOutlookMenu();
        ASSERT_GE(menu.items.size(), 2);
        const CUIFMenuItem& more = menu.items[menu.items.size() - 2];
        const CUIFMenuItem& fewer = menu.items.last();
        EXPECT_EQ(more.id, kOutlookShowMoreButtons);
        EXPECT_EQ(fewer.id, kOutlookShowFewerButtons);
        EXPECT_EQ(!more.IsDisabled(), row.moreEnabled) << row.visible;
        EXPECT_EQ(!fewer.IsDisabled(), row.fewerEnabled) << row.visible;
        int fewerCount = 0;
        for (const CUIFMenuItem& item : menu.items)
            fewerCount += item.id == kOutlookShowFewerButtons;
        EXPECT_EQ(fewerCount, 1) << "the chevron's own command shows once";
        EXPECT_FALSE(menu.items.first().IsSeparator());
    }
}

// Choosing "Show fewer buttons" in the chevron's menu rebuilds the small
// toolbar, the chevron whose menu it was included: the menu closes and the
// old chevron goes without being touched again.
TEST(OutlookBarPages, TheChevronsMenuChangesTheCountWithTheMouse)
{
    PagesBar b;
    ASSERT_TRUE(b.ShowPageToolBar(2));
    for (const UINT command : {kOutlookShowFewerButtons, kOutlookShowMoreButtons}) {
        const int before = b.bar.GetVisiblePageButtons();
        CUIFOutlookBarToolBar* small = b.bar.GetSmallToolBar();
        auto* chevron = dynamic_cast<CUIFOutlookCustomizeButton*>(small->GetCustomizeButton());
        ASSERT_NE(chevron, nullptr);
        QTest::mouseClick(small, Qt::LeftButton, {}, chevron->rect.center());
        CUIFPopupMenu* popup = chevron->GetPopupMenu();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
        CUIFPopupMenuBar* items = popup->GetMenuBar();
        QRect at;
        for (int i = 0; i < items->GetCount(); ++i)
            if (items->GetButton(i)->nID == command)
                at = items->GetButton(i)->rect;
        ASSERT_FALSE(at.isEmpty()) << command;
        QTest::mouseMove(items, at.center());
        QTest::mouseClick(items, Qt::LeftButton, {}, at.center());
        EXPECT_TRUE(QTest::qWaitFor([] { return CUIFPopupMenu::GetOpenMenus().isEmpty(); }, 2000));
        QTest::qWait(20); // the closed menu's last events
        EXPECT_EQ(b.bar.GetVisiblePageButtons(), command == kOutlookShowFewerButtons ? before - 1 : before + 1);
    }
}

TEST(OutlookBarPages, DraggingThePageSplitterShowsMoreOrFewerPageButtons)
{
    PagesBar b;
    ASSERT_TRUE(b.ShowPageToolBar(1));
    const int step = b.bar.Layout().pageButtonHeight;
    const QPoint grip = b.bar.PageSplitterRect().center();
    QTest::mousePress(&b.bar, Qt::LeftButton, {}, grip);
    QTest::mouseMove(&b.bar, grip - QPoint(0, step / 2));
    EXPECT_EQ(b.bar.GetVisiblePageButtons(), 1) << "less than a page button's height changes nothing";
    QTest::mouseMove(&b.bar, QPoint(grip.x(), b.bar.PageSplitterRect().top() - 2 * step - 1));
    EXPECT_EQ(b.bar.GetVisiblePageButtons(), 3);
    QTest::mouseRelease(&b.bar, Qt::LeftButton, {}, grip);
    QTest::mouseMove(&b.bar, QPoint(grip.x(), 5));
    EXPECT_EQ(b.bar.GetVisiblePageButtons(), 3) << "the drag ended with the release";

    QTest::mousePress(&b.bar, Qt::LeftButton, {}, b.bar.PageSplitterRect().center());
    QTest::mouseMove(&b.bar, QPoint(grip.x(), b.bar.rect().bottom() + 20 * step));
    EXPECT_EQ(b.bar.GetVisiblePageButtons(), 0) << "never fewer than none";
    QTest::mouseRelease(&b.bar, Qt::LeftButton, {}, grip);
}

TEST(OutlookBarPages, ADoubleClickRenamesThePageInPlace)
{
    PagesBar b;
    b.bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b.bar));
    QSignalSpy renamed(&b.bar, &CUIFOutlookBar::pageRenamed);
    CUIFOutlookBarPage* page = b.bar.FindPage(b.pages[1]);
    QTest::mouseDClick(page->button, Qt::LeftButton, {}, page->button->rect().center());
    QLineEdit* edit = b.bar.GetRenameEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->geometry(), page->rect);
    EXPECT_EQ(edit->text(), QStringLiteral("Calendar"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("Calendar"));
    QTest::keyClicks(edit, QStringLiteral("Termine"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(b.bar.GetRenameEdit(), nullptr);
    EXPECT_EQ(page->name, QStringLiteral("Termine"));
    EXPECT_EQ(page->button->text(), QStringLiteral("Termine"));
    ASSERT_EQ(renamed.count(), 1);
    EXPECT_EQ(renamed[0][1].toString(), QStringLiteral("Termine"));

    struct Row {
        const char* what;
        const char* typed;
        Qt::Key key;
    };
    const Row rows[] = {{"Escape keeps the name", "Other", Qt::Key_Escape},
                        {"an empty name is refused", "   ", Qt::Key_Return}};
    for (const Row& row : rows) {
        ASSERT_TRUE(b.bar.StartRenamePage(b.pages[1]));
        QLineEdit* again = b.bar.GetRenameEdit();
        again->selectAll();
        QTest::keyClicks(again, QString::fromLatin1(row.typed));
        QTest::keyClick(again, row.key);
        EXPECT_EQ(page->name, QStringLiteral("Termine")) << row.what;
        EXPECT_EQ(b.bar.GetRenameEdit(), nullptr) << row.what;
    }
    ASSERT_TRUE(b.bar.StartRenamePage(b.pages[1]));
    b.bar.SetActivePage(b.pages[3]);
    EXPECT_EQ(b.bar.GetRenameEdit(), nullptr) << "a page change cancels the edit";
    EXPECT_EQ(renamed.count(), 1);
    EXPECT_FALSE(b.bar.StartRenamePage(99));
}

TEST(OutlookBarPages, TheBackgroundImageFillsTheWorkArea)
{
    PagesBar b;
    QImage picture(20, 20, QImage::Format_ARGB32);
    picture.fill(QColor(10, 120, 200));
    struct Row {
        int depth;
        BOOL highColor;
    };
    for (const Row row : {Row{8, FALSE}, Row{24, TRUE}}) {
        b.env.colorDepth = row.depth;
        b.bar.SetBackgroundBitmap(picture);
        EXPECT_TRUE(b.bar.HasBackgroundImage());
        EXPECT_EQ(b.bar.HasHighColorBackground(), row.highColor) << row.depth;
    }
    const QImage shot = b.bar.grab().toImage();
    const QRect area = b.bar.WorkArea();
    EXPECT_EQ(shot.pixelColor(area.right() - 2, area.bottom() - 2), QColor(10, 120, 200))
        << "the image is stretched over the work area";

    b.bar.SetBackgroundImage(QStringLiteral("/nonexistent/picture.png"));
    EXPECT_FALSE(b.bar.HasBackgroundImage()) << "a failed load leaves no background image";
    EXPECT_FALSE(b.bar.HasHighColorBackground());
    b.bar.SetBackgroundBitmap(QImage());
    EXPECT_FALSE(b.bar.HasBackgroundImage());
}

TEST(OutlookBarPages, ADragWaitingOverAPageButtonOpensThatPageAndTheDropJoinsIt)
{
    PagesBar b;
    b.bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b.bar));
    std::unique_ptr<QMimeData> data(b.bar.GetShortcut(0)->PutOnMimeData());
    ASSERT_TRUE(data);
    CUIFOutlookBarPage* target = b.bar.FindPage(b.pages[2]);
    const QPoint over = target->rect.center();
    b.env.cursor = b.bar.mapToGlobal(over);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(b.bar.WorkArea().center(), actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&b.bar, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDragMoveEvent move(over, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&b.bar, &move);
    EXPECT_EQ(b.bar.GetPendingPage(), b.pages[2]);
    b.env.Advance(CUIFOutlookBar::kPageChangeDelayMs - 1);
    b.bar.OnPendingPageTick();
    EXPECT_EQ(b.bar.GetActivePage(), b.pages[0]) << "not before the delay";
    b.env.Advance(1);
    b.bar.OnPendingPageTick();
    EXPECT_EQ(b.bar.GetActivePage(), b.pages[2]);
    EXPECT_EQ(b.bar.GetPendingPage(), 0);

    // The pointer moved away before the delay: no page change.
    CUIFOutlookBarPage* other = b.bar.FindPage(b.pages[3]);
    QDragMoveEvent second(other->rect.center(), actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&b.bar, &second);
    b.env.cursor = b.bar.mapToGlobal(b.bar.WorkArea().center());
    b.env.Advance(CUIFOutlookBar::kPageChangeDelayMs);
    b.bar.OnPendingPageTick();
    EXPECT_EQ(b.bar.GetActivePage(), b.pages[2]);

    // Dropped in the work area, the mail shortcut joins the active page.
    const QPoint below = QPoint(b.bar.WorkArea().center().x(), b.bar.GetShortcut(0)->rect.bottom() + 4);
    QDragMoveEvent third(below, actions, data.get(), Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(&b.bar, &third);
    QDropEvent drop(below, actions, data.get(), Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(&b.bar, &drop);
    ASSERT_EQ(b.bar.GetShortcutCount(), 2);
    EXPECT_EQ(b.bar.GetShortcut(1)->nID, 100u);
    EXPECT_EQ(b.bar.GetShortcut(1)->pageId, b.pages[2]);

    // A button of another toolbar comes in as a shortcut.
    CUIFToolbarButton plain(500, QStringLiteral("Print"));
    std::unique_ptr<QMimeData> plainData(plain.PutOnMimeData());
    QDragEnterEvent plainEnter(below, actions, plainData.get(), Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(&b.bar, &plainEnter);
    QDropEvent plainDrop(below, actions, plainData.get(), Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(&b.bar, &plainDrop);
    ASSERT_EQ(b.bar.GetShortcutCount(), 3);
    int found = -1;
    for (int i = 0; i < b.bar.GetShortcutCount(); ++i)
        if (b.bar.GetShortcut(i)->nID == 500u)
            found = i;
    ASSERT_GE(found, 0);
    EXPECT_EQ(b.bar.GetShortcut(found)->strText, QStringLiteral("Print"));
    EXPECT_EQ(b.bar.GetShortcut(found)->pageId, b.pages[2]);
}

TEST(OutlookBarPages, InCustomiseModeAShortcutDraggedToAnotherPageMovesThere)
{
    PagesBar b;
    b.bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b.bar));
    ASSERT_TRUE(CUIFToolBar::SetCustomizeMode(TRUE, {&b.bar}));
    CUIFOutlookBarPage* contacts = b.bar.FindPage(b.pages[2]);
    CUIFToolBar::dragRunner = [&](QDrag* drag) {
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        const QPoint over = contacts->rect.center();
        QDragEnterEvent enter(over, actions, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&b.bar, &enter);
        QDragMoveEvent move(over, actions, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&b.bar, &move);
        b.env.cursor = b.bar.mapToGlobal(over);
        b.env.Advance(CUIFOutlookBar::kPageChangeDelayMs);
        b.bar.OnPendingPageTick();
        // Before the contacts page's only shortcut.
        const QPoint at(b.bar.WorkArea().center().x(), b.bar.GetShortcut(0)->rect.top() + 2);
        QDragMoveEvent onto(at, actions, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&b.bar, &onto);
        QDropEvent drop(QPointF(at), actions, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&b.bar, &drop);
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    };
    const QRect r = b.bar.GetShortcut(0)->rect;
    QTest::mousePress(&b.bar, Qt::LeftButton, {}, r.center());
    const QPoint out = r.center() + QPoint(0, r.height());
    QMouseEvent move(QEvent::MouseMove, QPointF(out), QPointF(b.bar.mapToGlobal(out)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&b.bar, &move);
    QTest::mouseRelease(&b.bar, Qt::LeftButton, {}, r.center());
    CUIFToolBar::dragRunner = nullptr;
    CUIFToolBar::SetCustomizeMode(FALSE);

    EXPECT_EQ(b.bar.GetActivePage(), b.pages[2]);
    ASSERT_EQ(b.bar.GetShortcutCount(), 2);
    EXPECT_EQ(b.bar.GetShortcut(0)->nID, 100u);
    EXPECT_EQ(b.bar.GetShortcut(1)->nID, 300u);
    EXPECT_EQ(b.bar.GetCount(), 2) << "moved, not copied";
    b.bar.SetActivePage(b.pages[0]);
    EXPECT_EQ(b.bar.GetShortcutCount(), 0);
}

TEST(OutlookBarPages, NoDropWithoutPagesOrShortcutsOrOnAPageWindow)
{
    CUIFFakeEnvironment env;
    CUIFScopedEnvironment scoped{env};
    CUIFToolbarButton plain(500, QStringLiteral("Print"));
    std::unique_ptr<QMimeData> data(plain.PutOnMimeData());
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;

    CUIFOutlookBar empty; // as a tasks pane uses it: neither pages nor shortcuts
    empty.resize(140, 300);
    QDragEnterEvent enter(QPoint(50, 50), actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&empty, &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&empty, &drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(empty.GetCount(), 0);

    CUIFOutlookBar bar;
    bar.resize(140, 300);
    QWidget notes;
    bar.SetActivePage(bar.AddPage(QStringLiteral("Notes"), &notes));
    QDropEvent onWindow(QPointF(bar.WorkArea().center()), actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&bar, &onWindow);
    EXPECT_FALSE(onWindow.isAccepted());
    EXPECT_EQ(bar.GetCount(), 0);
    notes.setParent(nullptr);
}
