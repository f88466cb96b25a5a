#pragma once
// The work records that callers hand to the transition and pan-and-zoom
// engines. Their sizes and field offsets are part of the engines' contract
// (callers fill them field by field), so each layout is pinned by asserts.

#include "core/WinTypes.h"

#include <cstddef>

class CxImage;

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

// One camera position over a picture.
//  dPanX, dPanY: where the view's centre sits, in percent of half the picture's
//      width (height) from the picture's centre: -100 is the left (top) edge,
//      100 the right (bottom) edge.
//  dZoom: percent; 100 shows the whole picture, 200 half of its width and height;
//      below 100 the picture is smaller than the frame, on the background colour.
//  dRotate: degrees the view turns around its centre (positive: clockwise
//      picture turn as seen by the viewer).
struct _tagPanZoomPosition {
    double dPanX = 0.0;
    double dPanY = 0.0;
    double dZoom = 100.0;
    double dRotate = 0.0;
};
static_assert(sizeof(_tagPanZoomPosition) == 32);

// Work parameters of one pan-and-zoom movement (120 bytes).
//  byte 4  nPreview: 1 from the photo editor's still previews (draw at once, no
//          pre-scaled copy kept), 0 from the slideshow renderers.
//  byte 8  nReserved: 0.
//  byte 12 nAntiFlicker: 1 softens the picture vertically so that fine horizontal
//          detail does not flicker on an interlaced TV.
//  byte 96 nPresetIndex: the preset that filled the positions (-1: custom).
//  byte 104 pSource: the picture that moves; its aspect ratio is the frame's
//          display aspect ratio (the photo fitted into the photo load size).
struct _tagPanZoomWorkParamEx {
    int nStructSize = 120;
    int nPreview = 0;
    int nReserved = 0;
    int nAntiFlicker = 0;
    int nWidth = 0;
    int nHeight = 0;
    int nSteps = 0;
    COLORREF clrBackground = 0;
    _tagPanZoomPosition start;
    _tagPanZoomPosition end;
    int nPresetIndex = -1;
    int nReserved2 = 0;
    const CxImage* pSource = nullptr;
    void* pReserved3 = nullptr;
};
static_assert(offsetof(_tagPanZoomWorkParamEx, nAntiFlicker) == 12);
static_assert(offsetof(_tagPanZoomWorkParamEx, nWidth) == 16);
static_assert(offsetof(_tagPanZoomWorkParamEx, nSteps) == 24);
static_assert(offsetof(_tagPanZoomWorkParamEx, clrBackground) == 28);
static_assert(offsetof(_tagPanZoomWorkParamEx, start) == 32);
static_assert(offsetof(_tagPanZoomWorkParamEx, end) == 64);
static_assert(offsetof(_tagPanZoomWorkParamEx, pSource) == 104);
static_assert(sizeof(_tagPanZoomWorkParamEx) == 120);

// The record a transition library's info function receives (zero-filled by the
// catalogue, read by nobody).
struct TransitionInfoRecord {
    unsigned char bytes[156];
};
static_assert(sizeof(TransitionInfoRecord) == 156);
