#pragma once
// The pan-and-zoom work record that the renderer, the pan-and-zoom editors and
// the program-wide copy buffer of positions exchange. Its first fields keep the
// offsets the callers write (flags at 4, 8, 12; output size at 16 and 20; step
// count at 24; background at 28; the source picture at 104), and the structure
// size that callers put in the first field is sizeof(_tagPanZoomWorkParamEx).

#include "datamodel/DataModelTypes.h"

struct _tagPanZoomWorkParamEx {
    std::int32_t cbSize;        // 0: sizeof(_tagPanZoomWorkParamEx)
    std::int32_t nFlag1;        // 4: the editors set 1, the renderer 0
    std::int32_t nFlag2;        // 8
    std::int32_t nFlag3;        // 12: the renderer's anti-flicker switch; the editors set 0
    std::int32_t nWidth;        // 16: output width
    std::int32_t nHeight;       // 20: output height
    std::int32_t nSteps;        // 24: frames of the motion
    COLORREF clrBackground;     // 28
    PanZoomPosition start;      // 32: position at frame 0
    PanZoomPosition end;        // 64: position at the last frame
    std::int32_t nPresetIndex;  // 96: the preset that filled the motion, -1 custom
    std::int32_t nReserved;     // 100
    CxImage* pSource;           // 104: the source picture (not owned)
    std::int32_t nReserved2[2]; // 112

    // A record with zero flags, no picture, 120 steps and a still full-frame
    // motion, as the editors expect a fresh one.
    _tagPanZoomWorkParamEx();
};

static_assert(offsetof(_tagPanZoomWorkParamEx, nFlag1) == 4);
static_assert(offsetof(_tagPanZoomWorkParamEx, nFlag3) == 12);
static_assert(offsetof(_tagPanZoomWorkParamEx, nWidth) == 16);
static_assert(offsetof(_tagPanZoomWorkParamEx, nHeight) == 20);
static_assert(offsetof(_tagPanZoomWorkParamEx, nSteps) == 24);
static_assert(offsetof(_tagPanZoomWorkParamEx, clrBackground) == 28);
static_assert(offsetof(_tagPanZoomWorkParamEx, start) == 32);
static_assert(offsetof(_tagPanZoomWorkParamEx, end) == 64);
static_assert(offsetof(_tagPanZoomWorkParamEx, pSource) == 104);
static_assert(sizeof(_tagPanZoomWorkParamEx) == 120);
