#pragma once
// The gallery's keyboard, mouse and user tools managers: its menu's shortcuts
// become the main window's table of keys (so the customisation sheet's
// Keyboard page edits them and menus and tooltips show what the user set),
// two kinds of view are registered for the Mouse page, up to ten user
// tools can be kept for the Tools page, and a context-menu manager holds the
// context menu the menus box registers (edited on the Menus page). Made before the window and the
// settings (which read and save what the pages change) and kept until after
// both are gone.

#include "uiframework/foundation/AccelText.h"
#include "uiframework/foundation/MenuModel.h"
#include "platform/core/WinTypes.h"

#include <QList>
#include <QString>

#include <memory>

class CUIFContextMenuManager;
class CUIFFrameWnd;
class CUIFKeyboardManager;
class CUIFMouseManager;
class CUIFUserToolsManager;
class QWidget;

// "Ctrl+Shift+F", "F5", "Ctrl+0" (the modifiers named in English or in the
// framework's language, then a letter, a digit or a function key) as an
// entry; false for anything else.
bool ParseGalleryShortcut(const QString& text, UIFAccel& entry);
// Such a shortcut as the framework names its keys in the user's language
// ("Strg+Umschalt+F" in German); any other text as it is.
QString GalleryShortcutText(const QString& text);

// The kinds of view the Mouse page lists: the menu glyphs are a picture
// view, the album pages' text a text view.
constexpr UINT kGalleryPictureView = 1, kGalleryTextView = 2;
// Makes view a view of that kind: a left double click in it runs the command
// the Mouse page gave the kind (RunGalleryViewDoubleClick).
void MakeGalleryView(QWidget* view, UINT viewId);
// Runs the kind's double-click command through the frame the view belongs to,
// as the frame's menus do (a user tool's command starts the tool); a kind
// without a command beeps. FALSE when nothing ran.
bool RunGalleryViewDoubleClick(QWidget* view, UINT viewId);

class GalleryInput {
public:
    GalleryInput();
    ~GalleryInput();
    // Takes the shortcuts shown in the frame's menu, and in the other menus
    // given, as the table of keys (the frame runs their commands).
    void TakeShortcuts(const CUIFFrameWnd& frame, const QList<CUIFMenu>& others = {});

private:
    std::unique_ptr<CUIFKeyboardManager> m_keys;
    std::unique_ptr<CUIFMouseManager> m_mouse;
    std::unique_ptr<CUIFUserToolsManager> m_tools;
    std::unique_ptr<CUIFContextMenuManager> m_contextMenus;
};
