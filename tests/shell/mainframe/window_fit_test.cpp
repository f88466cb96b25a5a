// The main window's least size and its remembered place, fitted to the
// screen's free area.

#include "shell/mainframe/WindowFit.h"

#include <gtest/gtest.h>

TEST(WindowFit, TheLeastSizeNeverExceedsTheScreen)
{
    const QSize least(790, 590);
    const struct {
        QRect available;
        QSize expected;
    } table[] = {
        {QRect(0, 0, 1600, 1000), QSize(790, 590)},
        {QRect(0, 0, 800, 500), QSize(790, 500)}, // 1600 x 1000 at a scale factor of 2
        {QRect(0, 0, 683, 384), QSize(683, 384)}, // 1366 x 768 at 2
        {QRect(), QSize(790, 590)},               // no screen known
    };
    for (const auto& row : table)
        EXPECT_EQ(FitMinimumSize(least, row.available), row.expected) << row.available.width();
}

TEST(WindowFit, TheRememberedPlaceIsMovedAndCutOntoTheScreen)
{
    const QRect screen(0, 0, 800, 500);
    const struct {
        QRect wanted;
        QRect expected;
    } table[] = {
        {QRect(10, 20, 300, 200), QRect(10, 20, 300, 200)},    // fits: kept
        {QRect(700, 400, 300, 200), QRect(500, 300, 300, 200)}, // off the right and bottom: moved in
        {QRect(-50, -30, 300, 200), QRect(0, 0, 300, 200)},     // off the left and top
        {QRect(100, 100, 1000, 700), QRect(0, 0, 800, 500)},    // too big: cut to the screen
    };
    for (const auto& row : table)
        EXPECT_EQ(FitOnScreen(row.wanted, screen), row.expected) << row.wanted.x() << "," << row.wanted.y();
}

TEST(WindowFit, ARememberedSizeBelowTheLeastIsRaisedBeforeItIsPlaced)
{
    // A window remembered small (saved at a larger scale) opens at its least
    // size; placed as remembered it would reach past the screen's edge.
    const QRect screen(0, 0, 1280, 1024);
    const QSize least(790, 590);
    const struct {
        QRect wanted;
        QRect expected;
    } table[] = {
        {QRect(1000, 900, 300, 200), QRect(490, 434, 790, 590)}, // raised, then moved in
        {QRect(10, 20, 300, 200), QRect(10, 20, 790, 590)},      // raised where it stands
        {QRect(10, 20, 900, 700), QRect(10, 20, 900, 700)},      // large enough: kept
    };
    for (const auto& row : table)
        EXPECT_EQ(FitOnScreen(row.wanted, screen, least), row.expected) << row.wanted.x() << "," << row.wanted.y();
    // A screen smaller than the least size cuts the raised size to it.
    EXPECT_EQ(FitOnScreen(QRect(500, 400, 300, 200), QRect(0, 0, 640, 512), QSize(640, 512)), QRect(0, 0, 640, 512));
}

// The window manager's frame (title bar above, borders around) stays on the
// free area too: the client is moved below the title bar and cut by the frame.
TEST(WindowFit, TheFrameIsKeptOnTheScreen)
{
    const QRect screen(0, 0, 800, 500); // 1600 x 1000 at a scale factor of 2
    const QMargins frame(1, 12, 1, 1);
    const QSize least(790, 590);
    const struct {
        QRect wanted;
        QRect expected;
    } table[] = {
        {QRect(0, 0, 791, 501), QRect(1, 12, 791, 487)},     // title bar off the screen: moved in and cut
        {QRect(100, 100, 300, 200), QRect(9, 12, 790, 487)}, // raised to the least size that fits
        {QRect(1, 12, 798, 487), QRect(1, 12, 798, 487)},    // exactly on the screen: kept
        {QRect(-40, -5, 1200, 900), QRect(1, 12, 798, 487)}, // too big: the free area less the frame
    };
    for (const auto& row : table)
        EXPECT_EQ(FitFrameOnScreen(row.wanted, frame, screen, least), row.expected)
            << row.wanted.x() << "," << row.wanted.y() << " " << row.wanted.width() << "x" << row.wanted.height();
    // On a large screen a window that lies on it is kept.
    EXPECT_EQ(FitFrameOnScreen(QRect(50, 60, 1000, 700), frame, QRect(0, 0, 1600, 1000), least),
              QRect(50, 60, 1000, 700));
}
