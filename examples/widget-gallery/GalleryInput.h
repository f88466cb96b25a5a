#pragma once
// The gallery's keyboard, mouse and user tools managers: its menu's shortcuts
// become the main window's table of keys (so the customisation sheet's
// Keyboard page edits them and menus and tooltips show what the user set),
// two kinds of view are registered for the Mouse page, up to ten user
// tools can be kept for the Tools page, and a context-menu manager holds the
// context menu the menus box registers (edited on the Menus page). Made before the window and the
// settings (which read and save what the pages change) and kept until after
// both are gone.

#include <memory>

class CUIFContextMenuManager;
class CUIFFrameWnd;
class CUIFKeyboardManager;
class CUIFMouseManager;
class CUIFUserToolsManager;

class GalleryInput {
public:
    GalleryInput();
    ~GalleryInput();
    // Takes the shortcuts shown in the frame's menu as the table of keys.
    void TakeShortcuts(const CUIFFrameWnd& frame);

private:
    std::unique_ptr<CUIFKeyboardManager> m_keys;
    std::unique_ptr<CUIFMouseManager> m_mouse;
    std::unique_ptr<CUIFUserToolsManager> m_tools;
    std::unique_ptr<CUIFContextMenuManager> m_contextMenus;
};
