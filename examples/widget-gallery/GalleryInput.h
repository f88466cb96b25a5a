#pragma once
// The gallery's keyboard and mouse managers: its menu's shortcuts become the
// main window's table of keys (so the customisation sheet's Keyboard page
// edits them and menus and tooltips show what the user set), and two kinds
// of view are registered for the Mouse page. Made before the window and the
// settings (which read and save what the pages change) and kept until after
// both are gone.

#include <memory>

class CUIFFrameWnd;
class CUIFKeyboardManager;
class CUIFMouseManager;

class GalleryInput {
public:
    GalleryInput();
    ~GalleryInput();
    // Takes the shortcuts shown in the frame's menu as the table of keys.
    void TakeShortcuts(const CUIFFrameWnd& frame);

private:
    std::unique_ptr<CUIFKeyboardManager> m_keys;
    std::unique_ptr<CUIFMouseManager> m_mouse;
};
