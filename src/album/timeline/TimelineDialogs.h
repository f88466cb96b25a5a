#pragma once
// What the timeline opens from its items: the Photo Options and Transition
// Options dialogs and the photo configuration dialog. The program installs the
// real dialogs; tests install a fake. A dialog that is not there (none
// installed) leaves its hot spot inert.

#include "platform/core/WinTypes.h"

class CDVDImage;
class QWidget;

class ITimelineDialogs {
public:
    virtual ~ITimelineDialogs() = default;
    // IDOK when the user changed the picture.
    virtual int RunPhotoOptions(CDVDImage* picture, QWidget* parent) = 0;
    // Non-zero when the user changed the picture.
    virtual int RunTransitionOptions(CDVDImage* picture, QWidget* parent) = 0;
    // The photo configuration dialog starting at picture, opened from the
    // timeline; returns the picture current when it closed, or null when the
    // dialog is not available.
    virtual CDVDImage* RunPhotoConfig(CDVDImage* picture, QWidget* timeline) = 0;
};

// The dialogs in use (the program's own unless a test installed others).
ITimelineDialogs& TimelineDialogs();
// Installs dialogs (null: the program's own); returns the previous ones.
ITimelineDialogs* SetTimelineDialogs(ITimelineDialogs* dialogs);
