#pragma once
// The gallery's Customize command (View > Customize..., and the chevrons'
// menus): opens the customisation sheet over the gallery's frame, or brings
// the open one to the front. While it is open the frame's bars are in
// customise mode; the status line says when it starts and ends.

#include <QImage>
#include <QString>

#include <functional>

class CUIFFrameWnd;
class CUIFToolbarCustomize;

// The open (or newly opened) sheet; null when it could not be opened.
CUIFToolbarCustomize* OpenGalleryCustomize(CUIFFrameWnd& frame, const std::function<void(const QString&)>& report);
// The window with the sheet open beside it (for the screenshots); the sheet
// is closed again.
QImage GalleryCustomizeScreenshot(CUIFFrameWnd& frame);
