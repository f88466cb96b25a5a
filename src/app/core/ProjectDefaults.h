#pragma once
// What every new album and every new project gets from the settings.

#include "platform/core/WinTypes.h"

#include <QString>

class CDVDAlbumBase;

// A photo album gets the Transition settings (durations, colour, pan and
// zoom, fade, default music); every album gets the SubtitleFont settings'
// font. TRUE.
BOOL ApplyAlbumDefaults(CDVDAlbumBase* album);

// One of the four default menu templates at random.
QString PickDefaultMenuTemplateName();
