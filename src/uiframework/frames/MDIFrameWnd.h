#pragma once
// The framework's frame window for several documents: a frame whose content
// is an MDI area of child windows. Each child belongs to a document kind
// whose menu (registered with AddDocumentMenu) the menu bar shows while the
// child is active, the frame's own menu when none is. A maximised child's
// icon and caption buttons sit on the menu bar; the Window menu (a sub-menu
// holding one of the window commands 0xE130 to 0xE13F) lists the children
// after a separator, the active one checked, and its entries (0xFF00 + n)
// activate them. UI thread only.

#include "uiframework/frames/FrameWnd.h"
#include "uiframework/frames/MDIClientArea.h"

#include <QMdiArea>

class QMdiSubWindow;

// The window commands.
constexpr UINT ID_WINDOW_NEW = 0xE130;
constexpr UINT ID_WINDOW_ARRANGE = 0xE131;
constexpr UINT ID_WINDOW_CASCADE = 0xE132;
constexpr UINT ID_WINDOW_TILE_HORZ = 0xE133;
constexpr UINT ID_WINDOW_TILE_VERT = 0xE134;
constexpr UINT ID_WINDOW_LAST = 0xE13F;
// The first child window's entry in the Window menu.
constexpr UINT AFX_IDM_FIRST_MDICHILD = 0xFF00;

class CUIFMDIFrameWnd : public CUIFFrameWnd {
    Q_OBJECT
public:
    explicit CUIFMDIFrameWnd(QWidget* parent = nullptr);
    ~CUIFMDIFrameWnd() override;

    BOOL LoadFrame(UINT resourceId, const CUIFMenu& menu) override;
    // A document kind's menu, by its id; call after LoadFrame.
    void AddDocumentMenu(UINT resourceId, const CUIFMenu& menu);
    // Adds a child window showing the widget, of the document kind (0: none,
    // the frame's menu applies). The frame owns it.
    QMdiSubWindow* AddChild(QWidget* view, const QString& title, UINT documentMenuId = 0);
    QMdiArea* MdiArea() const { return m_area; }
    // The client holding the area and the MDI tabs.
    CUIFMDIClientArea* ClientArea() const { return m_client; }
    // Shows the children as tabs at the bottom or top (TabLocation), or not.
    void EnableMDITabs(BOOL enable = TRUE, int location = 0) { m_client->EnableMDITabs(enable, location); }
    BOOL AreMDITabs() const { return m_client->AreMDITabs(); }
    QMdiSubWindow* ActiveChild() const;

    // Makes the nth child (in the order they came) the active one.
    BOOL ActivateChild(int n);
    // A system command (minimise, restore, maximise, close) for the active child.
    BOOL OnSystemCommand(UINT command);
    // The shortcuts, then Ctrl+F4, which closes the active child as its
    // window menu's Close does.
    BOOL TranslateAccelerator(int key, int modifiers) override;

    // Shows the menu on the menu bar (null: the frame's own). FALSE without a menu bar.
    BOOL AttachMenuToMenuBar(CUIFMenu* menu);
    // The Window menu's list of children, brought up to date.
    void RefreshWindowList();
    // The child buttons on the menu bar follow the active child's state.
    void UpdateChildButtons();

    // The MDI tabs' setting (shown, location) goes through the workspace
    // with the bars, under its path + "MDITabs" ("Enabled", "Location").
    void LoadFrameSettings() override;
    BOOL SaveFrameSettings() override;
    static QString MDITabsKey();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnChildActivated(QMdiSubWindow* child);

    QMdiArea* m_area;
    CUIFMDIClientArea* m_client;
};
