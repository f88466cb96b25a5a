#pragma once

// The scroll codes the grid's vertical scrolling takes (OnVScroll), shared by
// its mouse and keyboard handling.
enum PropListScrollCode {
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_BOTTOM = 7
};
