#pragma once
// The gallery's toolbar and menus: a framework toolbar (images, text labels
// on demand, a "Menu" button that drops the main menu with sub-menus, check
// marks, shortcut texts, a tear-off sub-menu and the show-all item, and a
// zoom button with a drop arrow), a menu push button, and a context menu on
// a right-click. Every command reports to the gallery's status line.

#include "uiframework/foundation/CommandRouting.h"
#include "uiframework/foundation/MenuModel.h"

#include <QWidget>

#include <functional>

class CUIFButton;
class GalleryColours;
class CUIFMenuButton;
class CUIFToolBar;

// The id the context menu is registered under with the context-menu manager.
inline constexpr UINT kGalleryContextMenuId = 1;

// What a gallery command does, in the gallery's language, for the status
// bar (empty for a command without one).
QString GalleryCommandPrompt(UINT id);

class GalleryMenus : public QWidget {
public:
    // report: the status line's text for a command.
    GalleryMenus(std::function<void(const QString&)> report, QWidget* parent = nullptr);
    ~GalleryMenus() override;

    CUIFToolBar* ToolBar() const { return m_bar; }
    // The drop arrow of the zoom button, in global coordinates.
    QPoint DropArrowCentre() const;
    // Opens the main menu (for the screenshots).
    void OpenMainMenu();
    GalleryColours* Colours() const { return m_colours; }
    // Called with every command chosen (after the status line).
    std::function<void(UINT)> onCommand;
    // The commands and the main menu, for the frame's menu bar.
    const CUIFCommandRouter* Router() const { return &m_router; }
    CUIFMenu MainMenu() const;
    // The "Slide show" button's menu (its shortcuts are the frame's too).
    CUIFMenu ShowMenu() const;
    // The context menu as the gallery builds it (registered with the
    // context-menu manager when there is one; shown as the user customised it).
    CUIFMenu ContextMenu() const;
    // The View menu's Customize command.
    std::function<void()> onCustomize;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The frame toolbar's reset hook: labels for the buttons built from the
    // commands, then the menu buttons and the colour button.
    void AddOwnButtons(CUIFToolBar* bar);
    CUIFMenu ZoomMenu() const;
    void Run(UINT id);

    std::function<void(const QString&)> m_report;
    CUIFCommandTarget m_target;
    CUIFCommandRouter m_router;
    CUIFToolBar* m_bar = nullptr;
    CUIFMenuButton* m_showButton = nullptr;
    CUIFButton* m_labels = nullptr; // the "Text labels" box
    GalleryColours* m_colours = nullptr;
    BOOL m_grid = TRUE;
    BOOL m_rulers = FALSE;
    int m_zoom = 100;
    // The Arrange sub-menu's tear-off id (0 without a tear-off id pool): the
    // menu bar's Arrange and the "Menu" button's are one menu, torn off as
    // one bar, kept and restored under this id.
    UINT m_arrangeTearOffId = 0;
};
