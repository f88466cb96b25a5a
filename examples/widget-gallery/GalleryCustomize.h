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
class QApplication;

// The open (or newly opened) sheet; null when it could not be opened.
CUIFToolbarCustomize* OpenGalleryCustomize(CUIFFrameWnd& frame, const std::function<void(const QString&)>& report);
// The window with the sheet open beside it (for the screenshots); the sheet
// is closed again.
QImage GalleryCustomizeScreenshot(CUIFFrameWnd& frame);

// The gallery's settings: a store in a folder of its own
// (~/.config/glennary-widget-gallery, never the program's) with a framework
// workspace over it, so the bars, menus and user toolbars the user changes
// are there when the gallery starts again. Made before the window (its
// menus take their tear-off ids from the settings' pool), kept until after
// it closed (the frame saves its state as it closes).
class GallerySettings {
public:
    // section: where the state is kept (empty: the workspace's default
    // one); every load and save, the window's own too, uses it.
    explicit GallerySettings(const QString& section = QString());
    ~GallerySettings();
    // Gives the frame its user toolbar ids and reads the stored bars (the
    // frame's toolbar joins it after the frame loaded, so it is read here).
    void Restore(CUIFFrameWnd& frame);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

// The restart test mode: the gallery as a person runs it (its settings are
// read and kept), shown at the top-left, answering lines on its standard
// input so a test can drive the customisation sheet with the real mouse and
// keyboard: "WHERE <name>" gets "AT <name> <x> <y>" (the global centre of a
// named control of the frame or the open sheet; "AT <name> -" when it is not
// showing), "DRAGGING" gets "DRAGGING 1" while a command of the sheet or a
// bar's button is dragged, "DROP <bar id in hex>" where a drag over that bar would drop
// ("DROP <id> -1": nowhere), "STATUS" the gallery's line at the bottom as
// "STATUS <text>", "FOCUS" the global rectangle of the control keys typed
// now reach ("FOCUS <x> <y> <w> <h>"; "FOCUS -" before its window has the
// focus), and "STATE" the customised state (bars, keys, tools, the
// context menu, menu options, with the album tabs and torn-off bars) as lines
// ending with "STATE end", and "POPUPPIXELS" the open menu's place and a
// digest of the screen there. "WHERE" also knows the window's other areas
// (GalleryDrive.h). It ends when the window closes.
int RunGalleryCustomizeTest(QApplication& app, CUIFFrameWnd& frame);
