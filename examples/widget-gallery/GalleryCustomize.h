#pragma once
// The gallery's Customize command (View > Customize..., and the chevrons'
// menus): opens the customisation sheet over the gallery's frame, or brings
// the open one to the front. While it is open the frame's bars are in
// customise mode; the status line says when it starts and ends.

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

class CUIFFrameWnd;
class CUIFToolbarCustomize;

// The open (or newly opened) sheet; null when it could not be opened.
CUIFToolbarCustomize* OpenGalleryCustomize(CUIFFrameWnd& frame, const std::function<void(const QString&)>& report);
// The window with the sheet open beside it (for the screenshots); the sheet
// is closed again.
QImage GalleryCustomizeScreenshot(CUIFFrameWnd& frame);

// The gallery's settings: a store in a folder of its own
// (~/.config/glennary-widget-gallery, never the program's) with a framework
// workspace over it, so the bars, menus and user toolbars the user changes
// are there when the gallery starts again. Made before the window, kept
// until after it closed (the frame saves its state as it closes).
class GallerySettings {
public:
    GallerySettings();
    ~GallerySettings();
    // Gives the frame its user toolbar ids and reads the stored bars (the
    // frame's toolbar joins it after the frame loaded, so it is read here),
    // from the workspace's section (empty: the default one).
    void Restore(CUIFFrameWnd& frame, const QString& section = QString());

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
