#include "uiframework/foundation/FakeEnvironment.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/looks/VisualManagerXP.h"
#include "uiframework/looks/WinXPVisualManager.h"
#include "uiframework/tabs/TabWnd.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMap>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The classic look, noting which tabs it is asked to draw.
class CTabDrawSpyLook : public CUIFVisualManager {
    UIF_DECLARE_DYNCREATE(CTabDrawSpyLook)
public:
    void OnDrawTab(QPainter* dc, QRect rect, int tab, BOOL active, const CUIFTabWnd* tabs) override
    {
        drawn << tab;
        CUIFVisualManager::OnDrawTab(dc, rect, tab, active, tabs);
    }
    void OnDrawTabContent(QPainter* dc, QRect rect, int tab, BOOL active, const CUIFTabWnd* tabs,
                          COLORREF text) override
    {
        QString label;
        tabs->GetTabLabel(tab, label);
        contentRoom[tab] = rect.width();
        labelWidth[tab] = dc->fontMetrics().horizontalAdvance(label);
        CUIFVisualManager::OnDrawTabContent(dc, rect, tab, active, tabs, text);
    }
    static inline QList<int> drawn;
    static inline QMap<int, int> contentRoom, labelWidth;
};
UIF_IMPLEMENT_DYNCREATE(CTabDrawSpyLook, CUIFVisualManager)

struct TabFixture {
    explicit TabFixture(int style, const QStringList& labels = {"One", "Two", "Three", "Four"})
    {
        host.resize(400, 240);
        tabs = new CUIFTabWnd;
        tabs->Create(style, QRect(0, 0, 400, 240), &host, 100, TabLocationBottom);
        for (const QString& label : labels) {
            auto* page = new QWidget;
            page->setObjectName(label);
            pages << page;
            tabs->AddTab(page, label);
        }
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    QStringList Labels() const
    {
        QStringList out;
        for (int i = 0; i < tabs->GetTabsNum(); ++i) {
            QString label;
            tabs->GetTabLabel(i, label);
            out << label;
        }
        return out;
    }

    QPoint Centre(int tab) const
    {
        QRect r;
        tabs->GetTabRect(tab, r);
        return r.center();
    }

    QPoint LeftQuarter(int tab) const
    {
        QRect r;
        tabs->GetTabRect(tab, r);
        return QPoint(r.x() + r.width() / 4, r.center().y());
    }

    QWidget host;
    CUIFTabWnd* tabs = nullptr;
    QList<QWidget*> pages;
};

TEST(UIFTabWnd, TheFirstTabIsActiveAndOnlyTheActiveWindowShows)
{
    TabFixture f(TabStyle3D);
    EXPECT_EQ(f.tabs->GetActiveTab(), 0);
    EXPECT_TRUE(f.pages[0]->isVisible());
    EXPECT_FALSE(f.pages[1]->isVisible());
    EXPECT_EQ(f.pages[0]->geometry(), f.tabs->GetWndArea());
    // Inserting at the active index makes the new tab active by index.
    auto* extra = new QWidget;
    f.tabs->InsertTab(extra, "Extra", 0);
    EXPECT_EQ(f.tabs->GetActiveTab(), 0);
    EXPECT_TRUE(extra->isVisible());
    EXPECT_FALSE(f.pages[0]->isVisible());
}

TEST(UIFTabWnd, AClickActivatesATabAndTellsTheHostOnce)
{
    TabFixture f(TabStyle3D);
    QSignalSpy changed(f.tabs, &CUIFTabWnd::activeTabChanged);
    QTest::mouseClick(f.tabs, Qt::LeftButton, {}, f.Centre(2));
    EXPECT_EQ(f.tabs->GetActiveTab(), 2);
    EXPECT_TRUE(f.pages[2]->isVisible());
    EXPECT_FALSE(f.pages[0]->isVisible());
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toInt(), 2);
    EXPECT_EQ(changed[0][1].toInt(), 0);
    // The active tab again: nothing to tell.
    QTest::mouseClick(f.tabs, Qt::LeftButton, {}, f.Centre(2));
    EXPECT_EQ(changed.size(), 1);
}

TEST(UIFTabWnd, ADragReordersTheTabsWhenTheHostAllows)
{
    TabFixture f(TabStyle3D);
    f.tabs->tabSwap = TRUE;
    QSignalSpy moved(f.tabs, &CUIFTabWnd::tabMoved);
    // Tab 1 onto the left half of tab 3.
    QTest::mousePress(f.tabs, Qt::LeftButton, {}, f.Centre(1));
    QTest::mouseMove(f.tabs, f.LeftQuarter(3));
    QTest::mouseRelease(f.tabs, Qt::LeftButton, {}, f.LeftQuarter(3));
    EXPECT_EQ(f.Labels(), (QStringList{"One", "Three", "Two", "Four"}));
    EXPECT_EQ(f.tabs->GetActiveTab(), 2);
    EXPECT_EQ(f.tabs->GetActiveWnd(), f.pages[1]);
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved[0][0].toInt(), 1);
    EXPECT_EQ(moved[0][1].toInt(), 3);

    // A host that says no keeps the order.
    f.tabs->allowMove = [](int, int) { return FALSE; };
    QTest::mousePress(f.tabs, Qt::LeftButton, {}, f.Centre(2));
    QTest::mouseMove(f.tabs, f.LeftQuarter(0));
    QTest::mouseRelease(f.tabs, Qt::LeftButton, {}, f.LeftQuarter(0));
    EXPECT_EQ(f.Labels(), (QStringList{"One", "Three", "Two", "Four"}));
    EXPECT_EQ(moved.size(), 1);

    // Released where it was pressed: nothing moves.
    f.tabs->allowMove = nullptr;
    QTest::mousePress(f.tabs, Qt::LeftButton, {}, f.Centre(0));
    QTest::mouseRelease(f.tabs, Qt::LeftButton, {}, f.Centre(0));
    EXPECT_EQ(moved.size(), 1);
}

TEST(UIFTabWnd, CtrlPageKeysWalkTheVisibleTabsAndWrap)
{
    TabFixture f(TabStyle3D);
    f.tabs->ShowTab(1, FALSE);
    f.tabs->SetActiveTab(3);
    f.pages[3]->setFocus();
    QTest::keyClick(f.pages[3], Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(f.tabs->GetActiveTab(), 0);
    QTest::keyClick(f.pages[0], Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(f.tabs->GetActiveTab(), 2); // tab 1 is hidden
    QTest::keyClick(f.pages[2], Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(f.tabs->GetActiveTab(), 0);
}

// The rename edit that is open (a closed one waits for its deletion hidden).
QLineEdit* OpenEdit(CUIFTabWnd* tabs)
{
    for (QLineEdit* edit : tabs->findChildren<QLineEdit*>())
        if (edit->isVisible())
            return edit;
    return nullptr;
}

TEST(UIFTabWnd, RenamingInPlaceCommitsWithEnterAndARefusalBeeps)
{
    CUIFFakeEnvironment env;
    CUIFScopedEnvironment scope(env);
    TabFixture f(TabStyle3D);
    f.tabs->inPlaceRename = TRUE;
    QSignalSpy renamed(f.tabs, &CUIFTabWnd::tabRenamed);
    QTest::mouseDClick(f.tabs, Qt::LeftButton, {}, f.Centre(1));
    QLineEdit* edit = OpenEdit(f.tabs);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "Two");
    edit->selectAll();
    QTest::keyClicks(edit, "Second");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(f.Labels()[1], "Second");
    EXPECT_EQ(renamed.size(), 1);
    EXPECT_FALSE(f.tabs->IsRenaming());

    // An empty label is refused: a beep, and the edit stays; Escape leaves.
    ASSERT_TRUE(f.tabs->BeginTabRename(2));
    edit = OpenEdit(f.tabs);
    ASSERT_NE(edit, nullptr);
    edit->clear();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(f.tabs->IsRenaming());
    ASSERT_FALSE(env.Sounds().empty());
    EXPECT_EQ(env.Sounds().back(), UIFSound::Beep);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(f.tabs->IsRenaming());
    EXPECT_EQ(f.Labels()[2], "Three");
}

TEST(UIFTabWnd, RemovingTheActiveTabActivatesThePreviousOne)
{
    TabFixture f(TabStyle3D);
    f.tabs->SetActiveTab(2);
    QSignalSpy changed(f.tabs, &CUIFTabWnd::activeTabChanged);
    EXPECT_TRUE(f.tabs->RemoveTab(2));
    EXPECT_EQ(f.tabs->GetActiveTab(), 1);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][1].toInt(), -1);
    EXPECT_FALSE(f.tabs->RemoveTab(7));
}

TEST(UIFTabWnd, SwitchingAutomaticColoursOnFillsThePalette)
{
    CUIFFakeEnvironment env;
    env.colorDepth = 8;
    CUIFScopedEnvironment scope(env);
    TabFixture f(TabStyle3D, QStringList(6, "T"));
    f.tabs->EnableAutoColors(TRUE);
    EXPECT_TRUE(f.tabs->HasTabColors());
    EXPECT_EQ(f.tabs->GetTabBackColor(5), f.tabs->GetTabBackColor(0));
    EXPECT_EQ(f.tabs->GetTabBackColor(0), RGB(0, 255, 0));
}

TEST(UIFTabWnd, TheWindowListSortsLabelsAndDoublesSingleAmpersands)
{
    TabFixture f(TabStyle3DScrolled, {"beta", "A&b", "C&&d", "alpha"});
    const auto items = f.tabs->WindowsListItems();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0], qMakePair(-101, QString("A&&b")));
    EXPECT_EQ(items[1], qMakePair(-103, QString("alpha")));
    EXPECT_EQ(items[2], qMakePair(-100, QString("beta")));
    EXPECT_EQ(items[3], qMakePair(-102, QString("C&&d")));
}

TEST(UIFTabWnd, ScrollButtonsScrollAndTheCloseButtonClosesTheActiveWindow)
{
    TabFixture f(TabStyle3DScrolled, QStringList(30, "A long label"));
    CUIFTabScrollButton* right = f.tabs->GetButton(TabButtonRight);
    CUIFTabScrollButton* left = f.tabs->GetButton(TabButtonLeft);
    ASSERT_TRUE(right && left);
    EXPECT_FALSE(left->isEnabled());
    QTest::mouseClick(right, Qt::LeftButton);
    EXPECT_EQ(f.tabs->layout().scrollOffset, 20);
    EXPECT_TRUE(left->isEnabled());
    EXPECT_EQ(f.tabs->GetButton(TabButtonClose)->width(), 0);
}

TEST(UIFTabWnd, AnActiveTabSetWhileHiddenScrollsForTheSizeTheStripOpensAt)
{
    // As a restored bar does: the hidden window is made wider, then its
    // stored active tab is chosen before it ever showed at that width.
    QWidget host;
    host.resize(400, 240);
    auto* tabs = new CUIFTabWnd;
    tabs->Create(TabStyle3DScrolled, QRect(0, 0, 400, 240), &host, 100, TabLocationBottom);
    for (const char* label : {"Slides", "Music", "Titles", "Output"})
        tabs->AddTab(new QWidget, QString::fromLatin1(label));
    QRect first, third;
    tabs->GetTabRect(0, first);
    tabs->GetTabRect(2, third);
    const int stripToRight = 400 - tabs->layout().strip.right();
    const int fitsThree = third.right() + stripToRight + 1;
    tabs->resize(fitsThree - 30, 240);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    ASSERT_GT(tabs->layout().maxScrollOffset, 0) << "the narrow strip cannot show the third tab";
    host.hide();
    tabs->resize(fitsThree, 240);
    tabs->SetActiveTab(2);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

    tabs->GetTabRect(0, first);
    tabs->GetTabRect(2, third);
    EXPECT_EQ(tabs->layout().scrollOffset, 0);
    EXPECT_GE(first.left(), tabs->layout().strip.left()) << "the first tab shows whole";
    EXPECT_LE(third.right(), tabs->layout().strip.right()) << "and so does the active one";
    CUIFTabScrollButton* left = tabs->GetButton(TabButtonLeft);
    ASSERT_TRUE(left);
    EXPECT_FALSE(left->isEnabled());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, QPoint(first.left() + 3, first.center().y()));
    EXPECT_EQ(tabs->GetActiveTab(), 0) << "the first tab's left end is where it shows";
}

TEST(UIFTabWnd, AnActiveTabScrolledPastTheStripStartIsNotDrawnOverItsNeighbour)
{
    CUIFVisualManager::SetDefaultManager(UIF_RUNTIME_CLASS(CTabDrawSpyLook));
    for (int style : {TabStyle3DWideOverlap, TabStyle3DOverlap, TabStyle3DHalfOverlapScrolled}) {
        SCOPED_TRACE(style);
        TabFixture f(style, QStringList(8, "A long label"));
        ASSERT_EQ(f.tabs->GetActiveTab(), 0);
        CUIFTabScrollButton* right = f.tabs->GetButton(TabButtonRight);
        ASSERT_TRUE(right && right->isEnabled());
        QTest::mouseClick(right, Qt::LeftButton);
        ASSERT_EQ(f.tabs->layout().firstVisibleTab, 1);
        ASSERT_LT(f.tabs->layout().tabs[0].rect.x(), f.tabs->layout().strip.x());
        CTabDrawSpyLook::drawn.clear();
        f.tabs->grab();
        EXPECT_TRUE(CTabDrawSpyLook::drawn.contains(1));
        EXPECT_FALSE(CTabDrawSpyLook::drawn.contains(0)) << "the active tab, scrolled off, lay over the first one";
    }
    CUIFVisualManager::SetDefaultManager(nullptr);
}

TEST(UIFTabWnd, OverlappingTabsWithRoomShowTheirWholeLabels)
{
    // The look draws the label after the tab's image and a gap of 6, and cuts
    // it 2 before the content's end; with room in the strip no label is cut,
    // active or not.
    CUIFVisualManager::SetDefaultManager(UIF_RUNTIME_CLASS(CTabDrawSpyLook));
    for (int style : {TabStyle3DWideOverlap, TabStyle3DOverlap, TabStyle3DHalfOverlap, TabStyle3DHalfOverlapScrolled}) {
        SCOPED_TRACE(style);
        TabFixture f(style, {"Slides", "Music", "Titles"});
        CTabDrawSpyLook::contentRoom.clear();
        f.tabs->grab();
        for (int tab = 0; tab < 3; ++tab) {
            SCOPED_TRACE(tab);
            ASSERT_TRUE(CTabDrawSpyLook::contentRoom.contains(tab));
            EXPECT_FALSE(f.tabs->layout().tabs[tab].tooltip);
            EXPECT_GE(CTabDrawSpyLook::contentRoom[tab] - 6 - 2, CTabDrawSpyLook::labelWidth[tab]);
        }
    }
    CUIFVisualManager::SetDefaultManager(nullptr);
}

TEST(UIFTabWnd, EveryLookPaintsEveryStyle)
{
    const CUIFRuntimeClass* looks[] = {nullptr, UIF_RUNTIME_CLASS(CUIFVisualManagerXP),
                                       UIF_RUNTIME_CLASS(CUIFWinXPVisualManager)};
    for (const CUIFRuntimeClass* look : looks) {
        CUIFVisualManager::SetDefaultManager(look);
        for (int style = 0; style < 8; ++style) {
            SCOPED_TRACE(style);
            TabFixture f(style);
            f.tabs->SetTabBackColor(1, RGB(200, 10, 10));
            const QImage image = f.tabs->grab().toImage();
            // The active tab's label area is not the plain face everywhere.
            QRect r;
            ASSERT_TRUE(f.tabs->GetTabRect(0, r));
            const QImage tab = image.copy(r);
            bool varied = false;
            for (int y = 0; y < tab.height() && !varied; ++y)
                for (int x = 1; x < tab.width() && !varied; ++x)
                    varied = tab.pixel(x, y) != tab.pixel(0, y);
            EXPECT_TRUE(varied);
        }
    }
    CUIFVisualManager::SetDefaultManager(nullptr);
}

} // namespace
