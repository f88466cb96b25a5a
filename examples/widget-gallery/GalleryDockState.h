#pragma once
// What the restart test mode tells of the gallery's docking: where its
// docking controls are, and the dock arrangement as lines (each dock side's
// rows, the bars floating in mini frames and where, the torn-off bars and
// their places), so a test sees that a restart brings it all back.

#include <QPoint>
#include <QStringList>

#include <optional>

class CUIFFrameWnd;

// "caption:<bar id in hex>" (a docked sizing bar's caption), "grip:<bar id
// in hex>" (a docked toolbar's gripper), "float:<bar id in hex>" (the caption
// of the mini frame a bar floats in), "popup.tearoff" (the tear-off caption
// of the open popup), "content" (a point in the content, clear of the
// sides); nothing when it is not showing (or the name is another's).
std::optional<QPoint> GalleryDockWhere(CUIFFrameWnd& frame, const QString& name);
// "DOCK side <id> <rows>", "DOCK float <id> <x> <y> <shown>" (sorted) and
// "DOCK torn <id> <place>"; "SIZES side <id> <bar>=<w>x<h>,..." (the shown
// bars of each side) and "WINDOW <w>x<h>" (the frame's size).
QStringList GalleryDockState(CUIFFrameWnd& frame);

// A docking drag runs: a toolbar dragged by its gripper on a dock side, or
// a floating frame dragged by its caption (also right after a drag off the
// frame's bar rows floated its bar).
bool GalleryDockDragging(CUIFFrameWnd& frame);
