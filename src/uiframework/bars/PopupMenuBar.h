#pragma once
// The vertical bar of menu items inside a popup menu (CUIFPopupMenu): it
// builds its items from a menu (hiding rarely used commands of personalised
// menus), lays them out in columns, opens and closes sub-menus after the menu
// delay, walks its items with the menu keys and picks them by access
// character, and delivers the chosen command.
//
// The delays run on the framework environment's clock: the popup's tick
// (CUIFPopupMenu::OnTick) asks ProcessTimers, so a test that moves a fake
// clock sees exactly when a sub-menu opens or closes.

#include "uiframework/bars/ToolBar.h"
#include "uiframework/foundation/MenuModel.h"

#include <cstdint>

class CUIFPopupMenu;
class CUIFToolbarMenuButton;
class QKeyEvent;

class CUIFPopupMenuBar : public CUIFToolBar {
    Q_OBJECT
public:
    explicit CUIFPopupMenuBar(CUIFPopupMenu* popup);
    ~CUIFPopupMenuBar() override;

    // Rebuilds the items; showAll keeps rarely used commands too.
    BOOL ImportFromMenu(const CUIFMenu& menu, BOOL showAll);
    QSize CalcSize(BOOL vertDock) override;
    void ArrangeButtons() override;
    BOOL UsesButtonExtraSize() const override { return FALSE; }
    BOOL CanHighlightDisabled() const override { return FALSE; }
    int GetRowHeight() const override;
    void OnHotButtonChanged(int hot) override;
    // Menu items show no tooltips; the show-all item tells its key.
    QString TooltipFor(int index) const override;

    // Menu keys; TRUE when the key was used.
    virtual BOOL OnKey(QKeyEvent* event);
    // Selects the next (forward) or previous selectable item, wrapping.
    BOOL MoveSelection(BOOL forward, BOOL fromEnd);
    void SelectItem(int index);
    // Delivers the item's command (or opens what it opens); TRUE when done.
    BOOL OnSendCommand(CUIFToolbarButton* button);
    // Delivers a command (0: none) and closes the popup chain.
    void InvokeCommand(UINT id, CUIFToolbarButton* button);

    // Sub-menu delays.
    void StartPopupMenuTimer(CUIFToolbarMenuButton* item, int factor = 1);
    void CloseSubMenuNow();
    void CancelDelayedClose();
    // Runs the delayed open or close whose time has come.
    void ProcessTimers(std::int64_t now);
    CUIFToolbarMenuButton* DelayedOpenItem() const { return m_delayedOpen; }
    CUIFToolbarMenuButton* DelayedCloseItem() const { return m_delayedClose; }

    // The menu delay (ms): 500 until set, read once from the desktop
    // settings value "MenuShowDelay"; values above 5000 (or negative) are 5000.
    static int GetMenuShowDelay();
    static void SetMenuShowDelay(int ms);

    CUIFPopupMenu* GetPopup() const { return m_popup; }
    BOOL AllCommandsShown() const { return m_allCommandsShown; }
    int scrollOffset = 0;
    QList<int> columns; // right edge of each column
    int maxWidth = -1;
    UINT defaultCommand = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void DrawBackground(QPainter* dc) override;
    void DrawSeparator(QPainter* dc, const QRect& rect, BOOL horizontal) override;
    BOOL HandleButtonCommand(CUIFToolbarButton* button) override;

private:
    CUIFPopupMenu* m_popup;
    CUIFToolbarMenuButton* m_delayedOpen = nullptr;
    CUIFToolbarMenuButton* m_delayedClose = nullptr;
    std::int64_t m_openAt = -1;
    std::int64_t m_closeAt = -1;
    BOOL m_allCommandsShown = TRUE;
    QHash<QChar, UINT> m_hiddenMnemonics;
    BOOL m_ignoreNextMove = TRUE;
    BOOL m_inCommand = FALSE;
};
