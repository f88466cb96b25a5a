// How far a drag may move the selected menu texts: they stay on the picture.

#include "authoring/ui/menu/MenuDragLimit.h"

#include <gtest/gtest.h>

TEST(MenuDragLimit, TheTextsStayOnThePicture)
{
    const QRect picture(0, 0, 768, 576);
    const struct {
        const char* what;
        QRect texts;
        QPoint asked;
        QPoint moved;
    } cases[] = {
        {"inside: as asked", QRect(100, 100, 200, 50), QPoint(30, -40), QPoint(30, -40)},
        {"to the right edge, no farther", QRect(100, 100, 200, 50), QPoint(900, 0), QPoint(468, 0)},
        {"to the left edge", QRect(100, 100, 200, 50), QPoint(-500, 0), QPoint(-100, 0)},
        {"up and down", QRect(100, 100, 200, 50), QPoint(0, -300), QPoint(0, -100)},
        {"to the bottom edge", QRect(100, 100, 200, 50), QPoint(0, 1000), QPoint(0, 426)},
        {"both ways at once", QRect(100, 100, 200, 50), QPoint(-999, 999), QPoint(-100, 426)},
        {"already at the edge: may not go out", QRect(568, 0, 200, 50), QPoint(5, -5), QPoint(0, 0)},
        // Partly off the picture (a template placed it so).
        {"partly off: the first move brings it whole on", QRect(700, 10, 200, 50), QPoint(-50, 0), QPoint(-132, 0)},
        // Wider than the picture: it may move as far as it still covers it.
        {"wider than the picture", QRect(-50, 10, 900, 50), QPoint(40, 0), QPoint(40, 0)},
        {"wider, too far", QRect(-50, 10, 900, 50), QPoint(100, 0), QPoint(50, 0)},
        {"wider, too far the other way", QRect(-50, 10, 900, 50), QPoint(-100, 0), QPoint(-82, 0)},
        {"nothing selected", QRect(), QPoint(1000, 1000), QPoint(1000, 1000)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LimitMenuDrag(picture, c.texts, c.asked), c.moved) << c.what;
}
