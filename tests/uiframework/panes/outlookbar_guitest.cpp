// The outlook bar as a widget: pages and their buttons, the sliding page
// switch on the environment's clock, scrolling by whole buttons, page
// windows, shortcut clicks and the splitter, with real mouse events.

#include "uiframework/foundation/FakeEnvironment.h"
#include "uiframework/panes/OutlookBar.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct Bar {
    explicit Bar(int height = 300)
    {
        bar.resize(120, height);
        first = bar.AddPage(QStringLiteral("Mail"));
        second = bar.AddPage(QStringLiteral("Calendar"));
        third = bar.AddPage(QStringLiteral("Notes"));
        for (int i = 0; i < 8; ++i)
            bar.AddButton(first, 100 + i, QStringLiteral("Item %1").arg(i));
        bar.AddButton(second, 200, QStringLiteral("Today"));
        bar.commandSink = [this](UINT command) { commands.append(command); };
    }
    CUIFFakeEnvironment env;
    CUIFScopedEnvironment scoped{env};
    CUIFOutlookBar bar;
    int first = 0, second = 0, third = 0;
    QList<UINT> commands;
};

// A bar of 120 x 300 on the left of a parent window of the given width, with
// one page.
struct HostedBar {
    explicit HostedBar(int hostWidth)
    {
        host.resize(hostWidth, 300);
        bar.setGeometry(0, 0, 120, 300);
        page = bar.AddPage(QStringLiteral("Mail"));
    }
    CUIFFakeEnvironment env;
    CUIFScopedEnvironment scoped{env};
    QWidget host;
    CUIFOutlookBar bar{&host};
    int page = 0;
};

} // namespace

TEST(OutlookBar, TheFirstPageIsActiveAndOnlyItsButtonsCount)
{
    Bar b;
    EXPECT_EQ(b.bar.windowTitle(), QStringLiteral("Shortcuts"));
    EXPECT_EQ(b.bar.GetActivePage(), b.first);
    EXPECT_EQ(b.bar.GetShortcutCount(), 8);
    EXPECT_EQ(b.bar.GetShortcut(7)->nID, 107u);
    EXPECT_EQ(b.bar.GetShortcut(8), nullptr);
    b.bar.SetActivePage(b.second);
    EXPECT_EQ(b.bar.GetShortcutCount(), 1);
    EXPECT_EQ(b.bar.GetShortcut(0)->nID, 200u);
    b.bar.SetActivePage(99);
    EXPECT_EQ(b.bar.GetActivePage(), b.second) << "an unknown page changes nothing";
    EXPECT_EQ(b.bar.FindPage(99), nullptr);
}

TEST(OutlookBar, ThePageButtonSlidesOneStepPerTenMillisecondsOfTheClock)
{
    Bar b;
    CUIFOutlookBarPage* target = b.bar.FindPage(b.third);
    const QRect bottom = target->rect;
    b.bar.SetActivePage(b.third, TRUE);
    ASSERT_TRUE(b.bar.IsAnimating());
    const QRect end = b.bar.Layout().pageRects[2];
    ASSERT_LT(end.top(), bottom.top()) << "the third page's button goes up";
    EXPECT_EQ(target->rect, bottom) << "it starts where it was";
    const int step = end.height();

    b.env.Advance(9);
    b.bar.OnAnimationTick();
    EXPECT_EQ(target->rect.top(), bottom.top()) << "no step before 10 ms";
    b.env.Advance(1);
    b.bar.OnAnimationTick();
    EXPECT_EQ(target->rect.top(), bottom.top() - step);
    b.env.Advance(20);
    b.bar.OnAnimationTick();
    EXPECT_EQ(target->rect.top(), std::max(end.top(), bottom.top() - 3 * step));
    b.env.Advance(10000);
    b.bar.OnAnimationTick();
    EXPECT_FALSE(b.bar.IsAnimating());
    EXPECT_EQ(target->rect, end);
    EXPECT_EQ(target->button->geometry(), end);
}

TEST(OutlookBar, WithoutAnimationThePageChangesAtOnce)
{
    Bar b;
    b.bar.animatePages = FALSE;
    QSignalSpy changed(&b.bar, &CUIFOutlookBar::activePageChanged);
    b.bar.SetActivePage(b.third, TRUE);
    EXPECT_FALSE(b.bar.IsAnimating());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(b.bar.FindPage(b.third)->rect, b.bar.Layout().pageRects[2]);
}

TEST(OutlookBar, ScrollingGoesByWholeButtonsAndBackToExactlyZero)
{
    Bar b;
    ASSERT_TRUE(b.bar.CanScrollDown());
    const int firstTop = b.bar.GetShortcut(0)->rect.top();
    b.bar.ScrollDown();
    EXPECT_EQ(b.bar.FirstVisibleButton(), 1);
    EXPECT_EQ(b.bar.GetShortcut(1)->rect.top(), firstTop) << "the second button takes the first one's place";
    b.bar.ScrollDown();
    EXPECT_EQ(b.bar.FirstVisibleButton(), 2);
    b.bar.ScrollUp();
    b.bar.ScrollUp();
    EXPECT_EQ(b.bar.FirstVisibleButton(), 0);
    EXPECT_EQ(b.bar.ScrollOffset(), 0);
    b.bar.ScrollUp();
    EXPECT_EQ(b.bar.ScrollOffset(), 0) << "nothing above the first button";

    while (b.bar.CanScrollDown())
        b.bar.ScrollDown();
    const int last = b.bar.FirstVisibleButton();
    b.bar.ScrollDown();
    EXPECT_EQ(b.bar.FirstVisibleButton(), last) << "no step once the last button shows";
    b.bar.SetActivePage(b.second);
    EXPECT_EQ(b.bar.ScrollOffset(), 0) << "a page change resets scrolling";
}

TEST(OutlookBar, EnlargingTheBarScrollsBackSoNoRoomIsLeftBelowTheButtons)
{
    Bar b;
    b.bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b.bar));
    while (b.bar.CanScrollDown())
        b.bar.ScrollDown();
    ASSERT_GT(b.bar.ScrollOffset(), 0);
    b.bar.resize(120, 2000);
    EXPECT_EQ(b.bar.ScrollOffset(), 0);
}

TEST(OutlookBar, AClickedScrollArrowTakesNoFocusSoNoFrameCoversItsGlyph)
{
    HostedBar h(260);
    QWidget& host = h.host;
    CUIFOutlookBar& bar = h.bar;
    QLineEdit edit(&host);
    edit.setGeometry(140, 10, 100, 24);
    for (int i = 0; i < 8; ++i)
        bar.AddButton(h.page, 100 + i, QStringLiteral("Item %1").arg(i));
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    edit.setFocus();
    ASSERT_TRUE(edit.hasFocus());

    auto* arrow = qobject_cast<CUIFButton*>(bar.childAt(bar.Layout().scrollDownRect.center()));
    ASSERT_NE(arrow, nullptr);
    const QImage before = arrow->grab().toImage();
    QTest::mouseClick(arrow, Qt::LeftButton, {}, arrow->rect().center());
    EXPECT_EQ(bar.FirstVisibleButton(), 1) << "the click scrolled";
    EXPECT_FALSE(arrow->hasFocus());
    EXPECT_TRUE(edit.hasFocus()) << "the keyboard stays where it was";

    // A focused widget going away hands the focus on along the chain.
    edit.hide();
    EXPECT_FALSE(arrow->hasFocus());
    if (bar.CanScrollDown()) {
        QTest::mouseMove(&host, QPoint(200, 200));
        EXPECT_TRUE(arrow->grab().toImage() == before) << "drawn as before the click, without a focus frame";
    }
}

TEST(OutlookBar, APageWindowShowsInTheWorkAreaWhileItsPageIsActive)
{
    Bar b;
    QWidget notes;
    const int page = b.bar.AddPage(QStringLiteral("Folders"), &notes);
    b.bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b.bar));
    EXPECT_FALSE(notes.isVisible());
    b.bar.SetActivePage(page);
    EXPECT_TRUE(notes.isVisible());
    EXPECT_EQ(notes.geometry(), b.bar.WorkArea());
    EXPECT_EQ(b.bar.ShortcutFromPoint(b.bar.WorkArea().center()), -1);
    b.bar.SetActivePage(b.first);
    EXPECT_FALSE(notes.isVisible());
    notes.setParent(nullptr);
}

TEST(OutlookBar, ClickingAPageButtonAndAShortcut)
{
    Bar b;
    b.bar.animatePages = FALSE;
    b.bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b.bar));
    CUIFOutlookBarPage* page = b.bar.FindPage(b.second);
    QTest::mouseClick(page->button, Qt::LeftButton, {}, page->button->rect().center());
    EXPECT_EQ(b.bar.GetActivePage(), b.second);

    const QPoint centre = b.bar.GetShortcut(0)->rect.center();
    QTest::mouseClick(&b.bar, Qt::LeftButton, {}, centre);
    EXPECT_EQ(b.commands, QList<UINT>{200});
    QTest::mousePress(&b.bar, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(&b.bar, Qt::LeftButton, {}, QPoint(2, b.bar.WorkArea().bottom() - 1));
    EXPECT_EQ(b.commands.size(), 1) << "a release elsewhere runs nothing";
}

TEST(OutlookBar, TheSplitterSetsTheBarSizeButNeverBelowThreePixels)
{
    Bar b;
    b.bar.SetResizable(TRUE);
    b.bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b.bar));
    QSignalSpy sized(&b.bar, &CUIFOutlookBar::barSizeChanged);
    const QRect splitter = b.bar.SplitterRect();
    ASSERT_EQ(splitter, QRect(117, 0, 3, 300));
    QTest::mousePress(&b.bar, Qt::LeftButton, {}, splitter.center());
    QTest::mouseMove(&b.bar, QPoint(80, 100));
    QTest::mouseRelease(&b.bar, Qt::LeftButton, {}, QPoint(80, 100));
    ASSERT_EQ(sized.count(), 1);
    EXPECT_EQ(b.bar.BarSize(), 83);

    QTest::mousePress(&b.bar, Qt::LeftButton, {}, splitter.center());
    QTest::mouseMove(&b.bar, QPoint(-50, 100));
    QTest::mouseRelease(&b.bar, Qt::LeftButton, {}, QPoint(-50, 100));
    EXPECT_EQ(b.bar.BarSize(), 3);
}

TEST(OutlookBar, PageScrollingGoesByAsManyButtonsAsTheWorkAreaShows)
{
    Bar b;
    b.bar.pageScrollMode = TRUE;
    const int step = b.bar.GetPageStep();
    const int length = b.bar.GetShortcut(0)->rect.height() + b.bar.Layout().buttonSpacing;
    EXPECT_EQ(step, std::max(1, b.bar.WorkArea().height() / length));
    ASSERT_LT(step, b.bar.GetShortcutCount());
    const int firstTop = b.bar.GetShortcut(0)->rect.top();
    b.bar.ScrollPageDown();
    EXPECT_EQ(b.bar.FirstVisibleButton(), step);
    EXPECT_EQ(b.bar.GetShortcut(step)->rect.top(), firstTop) << "the next page of buttons starts at the top";
    while (b.bar.CanScrollDown() && b.bar.FirstVisibleButton() + step < b.bar.GetShortcutCount())
        b.bar.ScrollPageDown();
    const int last = b.bar.FirstVisibleButton();
    b.bar.ScrollPageDown();
    EXPECT_EQ(b.bar.FirstVisibleButton(), last) << "no step past the last button";
    b.bar.ScrollPageUp();
    b.bar.ScrollPageUp();
    b.bar.ScrollPageUp();
    b.bar.ScrollPageUp();
    EXPECT_EQ(b.bar.FirstVisibleButton(), 0);
    EXPECT_EQ(b.bar.ScrollOffset(), 0) << "back at exactly the first button";

    // The arrow's click takes a page step in this mode.
    b.bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b.bar));
    CUIFButton* down = nullptr;
    for (CUIFButton* child : b.bar.findChildren<CUIFButton*>())
        if (child->isVisible() && child->geometry() == b.bar.Layout().scrollDownRect)
            down = child;
    ASSERT_NE(down, nullptr);
    QTest::mouseClick(down, Qt::LeftButton, {}, down->rect().center());
    EXPECT_EQ(b.bar.FirstVisibleButton(), step);
}

TEST(OutlookBar, TheSplitterTrackerStaysInTheParentsClientArea)
{
    HostedBar h(400);
    QWidget& holder = h.host;
    CUIFOutlookBar& bar = h.bar;
    bar.SetResizable(TRUE);
    holder.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&holder));
    const QPoint grip = bar.SplitterRect().center();
    QTest::mousePress(&bar, Qt::LeftButton, {}, grip);
    QTest::mouseMove(&bar, QPoint(900, grip.y()));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(900, grip.y()));
    EXPECT_EQ(bar.BarSize(), 399 + 3) << "no wider than the parent allows";
}
