#pragma once
// The work records that callers hand to the transition and pan-and-zoom
// engines. Their sizes and field offsets are part of the engines' contract
// (callers fill them field by field), so each layout is pinned by asserts.

#include "platform/core/WinTypes.h"

#include <cstddef>

// Work parameters of one transition: seven 32-bit fields.
struct _tagTransWorkParam {
    int nStructSize = 28;     // always 28
    int nFlag = 0;            // 0 from every caller; unused
    int nWidth = 0;           // picture width in pixels
    int nHeight = 0;          // picture height in pixels
    int nSteps = 0;           // number of steps from the outgoing to the incoming picture
    int nFlag2 = 0;           // 0 or 10 from callers; unused
    COLORREF clrBackground = 0; // colour a transition may pass through (0x00BBGGRR)
};
static_assert(sizeof(_tagTransWorkParam) == 28);

// The pan-and-zoom work record and its positions belong to the data model
// (the program-wide copy buffer of positions is one of them); the engines here
// read it. What the engines make of its fields:
//  nFlag1 (byte 4): 1 from the photo editor's still previews, 0 from the
//      slideshow renderers; the engines draw the same either way.
//  nFlag2 (byte 8): not used.
//  nFlag3 (byte 12): anti-flicker: the picture is softened vertically so that
//      fine horizontal detail does not flicker on an interlaced TV.
//  start, end: PanZoomPosition. Pan X and Y put the view's centre in percent of
//      half the picture's width (height) from the picture's centre: -100 is the
//      left (top) edge, 100 the right (bottom) edge. Zoom in percent: 100 shows
//      the whole picture, 200 half of its width and height; below 100 the
//      picture is smaller than the frame, on the background colour. Rotate:
//      degrees the picture turns clockwise on screen.
//  pSource: the picture that moves; its aspect ratio is the frame's display
//      aspect ratio (the photo fitted into the photo load size, with bars).
#include "datamodel/PanZoomParams.h"

// The record a transition library's info function receives (zero-filled by the
// catalogue, read by nobody).
struct TransitionInfoRecord {
    unsigned char bytes[156];
};
static_assert(sizeof(TransitionInfoRecord) == 156);
