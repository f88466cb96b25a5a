#pragma once
// A menu torn off a second time: the bar it became comes to the pointer
// again (one bar per tear-off id) rather than a second bar under the same
// id, and goes back where it was (docked, floating, closed) when that drag
// is cancelled. Installed as the tear-off drag's hooks by the frame.

#include "platform/core/WinTypes.h"

class CUIFFrameWnd;
class CUIFTearOffDrag;
class CUIFToolBar;
class QWidget;

// The bar torn off before under the id, kept by the frame that is the host
// or holds it (a floating bar's frame); null when there is none.
CUIFToolBar* TornOffBarOf(QWidget* host, UINT id);
// Floats that bar of the frame for the drag (shown, in front); the
// floating frame it moves in.
QWidget* FloatTornOffBarAgain(CUIFFrameWnd& frame, CUIFToolBar* bar, CUIFTearOffDrag* drag);
