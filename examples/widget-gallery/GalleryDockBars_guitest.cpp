// The gallery's dock sides follow their bars: a drag of a docked bar's outer
// edge makes its side as thick as the bar's new width, whichever bar of the
// side was dragged. A drag of the "Tab options" bar's edge used to widen the
// bars inside a side that kept its width, so they ran on under the content
// (or off the window on the right side) and lost their caption buttons.

#include "GalleryWindow.h"
#include "uiframework/docking/DialogBar.h"
#include "uiframework/docking/DockBar.h"
#include "uiframework/docking/SizingControlBar.h"

#include <gtest/gtest.h>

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

} // namespace
