#pragma once
// The gallery as framework frames: the menu bar's menu (the toolbar's main
// menu with recent files and a reset of the menu bar; a Window menu in the
// MDI frame), the frame's own commands, and the MDI window with two album
// windows that `--mdi` opens.

#include "uiframework/foundation/Environment.h"
#include "uiframework/foundation/MenuModel.h"
#include "uiframework/frames/MDIFrameWnd.h"

#include <functional>

class CUIFStatusBar;
class GalleryMenus;

// The id the gallery's frame menu is known by (what Reset restores).
constexpr UINT kGalleryMenuId = 128;
// The MDI frame's status pane with the last action ("Last action: ...").
constexpr UINT kGalleryLastActionPane = 40300;

// The menu bar's menu built from the toolbar's main menu.
CUIFMenu GalleryFrameMenu(const GalleryMenus& menus, bool mdi);
// Binds a frame to the gallery's commands: the menu bar from the menu, the
// toolbar docked in the frame, recent files, the reset command; report
// tells the status line.
void SetUpGalleryFrame(CUIFFrameWnd& frame, GalleryMenus& menus, bool mdi, std::function<void(const QString&)> report);
// The bars menu a right click on the frame's bars opens: each toolbar of the
// frame with a check mark while it shows (choosing it shows or hides it),
// then "Customize...".
void AddGalleryBarsMenu(CUIFFrameWnd& frame);

// The screen as the screenshots see it: the window's own picture at its
// place (offscreen there is no desktop to read), so popups' shadows fall on
// the window's pixels.
class GalleryScreen : public CUIFQtEnvironment {
public:
    GalleryScreen(const QImage& picture, QPoint origin);
    QRgb PixelAt(QPoint global) const override;
    QImage GrabRect(const QRect& global) const override;

private:
    QImage m_picture;
    QPoint m_origin;
};

// Draws the open popup menus over the window's picture.
void DrawOpenMenus(QImage& picture, QWidget* window);
// The widget's window pictured with the open popup menus over it, grown to
// hold them and cut to the widget and the menus.
QImage PictureWithOpenMenus(QWidget* widget);

class GalleryMdiWindow : public CUIFMDIFrameWnd {
public:
    explicit GalleryMdiWindow(QWidget* parent = nullptr);
    // One picture per look: the second album maximised (its buttons on the
    // menu bar) and the Window menu open; widget-gallery-mdi-<look>[-de].png.
    bool TakeScreenshots(const QString& dir);

private:
    GalleryMenus* m_menus;
    CUIFStatusBar* m_status;
};
