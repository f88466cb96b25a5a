// The gallery's dock sides follow their bars: a drag of a docked bar's outer
// edge makes its side as thick as the bar's new width, whichever bar of the
// side was dragged. A drag of the "Tab options" bar's edge used to widen the
// bars inside a side that kept its width, so they ran on under the content
// (or off the window on the right side) and lost their caption buttons.

#include "GalleryTabs.h"
#include "GalleryWindow.h"
#include "uiframework/docking/DialogBar.h"
#include "uiframework/docking/DockBar.h"
#include "uiframework/docking/SizingControlBar.h"
#include "uiframework/foundation/Button.h"
#include "uiframework/tabs/TabWnd.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>

namespace {

// The gallery's sizing bars by their ids.
constexpr UINT kAlbumPages = 0xE820, kTabOptions = 0xE821, kTasks = 0xE823;

CUIFSizingControlBar* BarById(QWidget& window, UINT id)
{
    for (CUIFSizingControlBar* bar : window.findChildren<CUIFSizingControlBar*>())
        if (bar->GetDlgCtrlID() == id)
            return bar;
    return nullptr;
}

TEST(GalleryDockBars, AnOuterEdgeDragOfAnyDockedBarSizesItsSide)
{
    GalleryWindow window;
    window.resize(1200, 900);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The left column's two bars and the right side's bar; the outer edge
    // faces the content.
    const struct {
        UINT id;
        int edge;
        int by;
    } rows[] = {
        {kAlbumPages, HTRIGHT, 40},
        {kTabOptions, HTRIGHT, 50},
        {kTabOptions, HTRIGHT, -30},
        {kTasks, HTLEFT, 30},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.id) + " by " + std::to_string(row.by));
        CUIFSizingControlBar* bar = BarById(window, row.id);
        ASSERT_NE(bar, nullptr);
        ASSERT_FALSE(bar->IsFloating());
        auto* side = qobject_cast<CUIFDockBar*>(bar->parentWidget());
        ASSERT_NE(side, nullptr);
        const int sideBefore = side->width(), barBefore = bar->width();

        const QPoint edge = bar->GetEdgeRect(row.edge, bar->rect()).center();
        const QPoint to = edge + QPoint(row.edge == HTRIGHT ? row.by : -row.by, 0);
        QTest::mousePress(bar, Qt::LeftButton, {}, edge);
        QTest::mouseMove(bar, to);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, to);
        QCoreApplication::processEvents();

        EXPECT_EQ(bar->width(), barBefore + row.by);
        EXPECT_EQ(side->width(), sideBefore + row.by);
        // Every bar of the side lies inside it, caption buttons and all.
        for (CUIFSizingControlBar* other : side->findChildren<CUIFSizingControlBar*>(Qt::FindDirectChildrenOnly)) {
            if (other->isVisible()) {
                EXPECT_TRUE(side->rect().contains(other->geometry()))
                    << other->windowTitle().toStdString() << " " << other->geometry().width() << " in "
                    << side->width();
            }
        }
    }
}

GalleryDockBars* DockBarsOf(QWidget& window)
{
    for (QWidget* w : window.findChildren<QWidget*>())
        if (auto* bars = dynamic_cast<GalleryDockBars*>(w))
            return bars;
    return nullptr;
}

// The album pages keep their pictures through a flat tab style, which shows
// none: a 3-D style chosen after it showed the tabs without them, and a page
// added while the tabs were flat never got one.
TEST(GalleryDockBars, TabPicturesComeBackAfterAFlatStyle)
{
    GalleryWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    GalleryDockBars* bars = DockBarsOf(window);
    ASSERT_NE(bars, nullptr);
    QComboBox* styles = bars->OptionsBar()->findChild<QComboBox*>();
    ASSERT_NE(styles, nullptr);
    CUIFButton* addPage = bars->OptionsBar()->findChild<CUIFButton*>();
    ASSERT_NE(addPage, nullptr);
    // The style box: Home, then Down to the style, as a person types.
    const auto chooseStyle = [&](int style) {
        styles->setFocus();
        QTest::keyClick(styles, Qt::Key_Home);
        for (int i = 0; i < style; ++i)
            QTest::keyClick(styles, Qt::Key_Down);
        QCoreApplication::processEvents();
        ASSERT_EQ(bars->Tabs()->GetStyle(), style);
    };

    // Flat (1), flat with a scroll bar (2), then 3-D styles; a page is added
    // while the tabs are flat.
    const struct {
        int flat;
        int back;
    } rows[] = {{1, 3}, {2, 0}, {1, 6}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.flat) + " then " + std::to_string(row.back));
        chooseStyle(row.flat);
        QTest::mouseClick(addPage, Qt::LeftButton, {}, addPage->rect().center());
        chooseStyle(row.back);
        CUIFTabWnd* tabs = bars->Tabs();
        ASSERT_GE(tabs->GetTabsNum(), 5);
        for (int i = 0; i < tabs->GetTabsNum(); ++i)
            EXPECT_EQ(tabs->GetTabImage(i), i % 4) << "tab " << i;
    }
}

} // namespace
