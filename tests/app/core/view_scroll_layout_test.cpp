#include "app/core/ViewScroller.h"

#include <gtest/gtest.h>

TEST(ViewScrollLayout, TheContentIsWhatTheAreaShowsOrTheViewsLeastSize)
{
    const struct {
        QSize viewport, least, content;
    } cases[] = {
        {{1000, 700}, {760, 470}, {1000, 700}}, // room enough: the area's size
        {{796, 330}, {760, 470}, {796, 470}},   // scale 2: scrolls down only
        {{700, 330}, {760, 600}, {760, 600}},   // smaller both ways
        {{796, 330}, {}, {796, 330}},           // a view without a least size
        {{0, 0}, {760, 600}, {760, 600}},       // before the first layout
    };
    for (const auto& c : cases)
        EXPECT_EQ(ViewScrollLayout::ContentSize(c.viewport, c.least), c.content)
            << c.viewport.width() << "x" << c.viewport.height();
}
