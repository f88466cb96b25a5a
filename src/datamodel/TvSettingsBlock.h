#pragma once
// The six TV values, in the order of the options record's first 24 bytes and
// of the settings values PAL, CropEnable, CropRatio, Correction, AntiFlick,
// PhotoScaleMode of the section "General": what the TV option page, the
// settings and a new project pass between them as one block.

#include "datamodel/ProjectOptions.h"

#include <cstdint>

struct TvSettingsBlock {
    std::int32_t bPAL = 0;
    std::int32_t bCropEnable = 0;
    std::int32_t nCropRatio = 0;
    std::int32_t nCorrection = 0;
    std::int32_t bAntiFlicker = 0;
    std::int32_t nPhotoScaleMode = 0;
    bool operator==(const TvSettingsBlock&) const = default;
};
static_assert(sizeof(TvSettingsBlock) == 24);

inline TvSettingsBlock TvBlockOf(const _PROJECT_OPTIONS_DATA& o)
{
    return {o.bPAL, o.bCropEnable, o.nCropRatio, o.nCorrection, o.bAntiFlicker, o.nPhotoScaleMode};
}

inline void SetTvBlock(_PROJECT_OPTIONS_DATA& o, const TvSettingsBlock& b)
{
    o.bPAL = b.bPAL;
    o.bCropEnable = b.bCropEnable;
    o.nCropRatio = b.nCropRatio;
    o.nCorrection = b.nCorrection;
    o.bAntiFlicker = b.bAntiFlicker;
    o.nPhotoScaleMode = b.nPhotoScaleMode;
}
