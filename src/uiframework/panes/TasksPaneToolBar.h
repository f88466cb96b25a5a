#pragma once
// The tasks pane's navigation row: Back and Forward (each with a drop-down
// list of the history entries on that side, nearest first), Home, and the
// page button showing the current page's name that drops the list of every
// page (the current one checked). The row is a framework toolbar inside the
// pane; its commands, and the items its drop-downs list, go to the pane.
//
// A chosen list item is told by its command: the items carry ids from a
// range of their own per list (entry i of Back's list is
// kTasksBackEntryFirst + i), so the pane knows which entry was picked
// without asking the popup afterwards.

#include "platform/core/WinTypes.h"
#include "uiframework/bars/ToolBar.h"
#include "uiframework/bars/ToolbarMenuButton.h"

class CUIFTasksPane;

// The navigation commands.
constexpr int kTasksPictureWidth = 20; // the picture part of Back, Forward and Home
constexpr UINT ID_TASKS_BACK = 17016;
constexpr UINT ID_TASKS_FORWARD = 17017;
constexpr UINT ID_TASKS_HOME = 17018;
// The fourth navigation command: its button is always hidden; the pane runs
// it as OnOtherNavigation.
constexpr UINT ID_TASKS_OTHER = 17019;
// The items of the drop-down lists (at most kTasksListMax each).
constexpr int kTasksListMax = 256;
constexpr UINT kTasksBackEntryFirst = 0xF300;
constexpr UINT kTasksForwardEntryFirst = kTasksBackEntryFirst + kTasksListMax;
constexpr UINT kTasksPageEntryFirst = kTasksForwardEntryFirst + kTasksListMax;

// Back or Forward: a command button with a drop arrow listing the history
// entries before (Back) or after (Forward) the one shown. It shows a left or
// right arrow; its text is its tooltip.
class CUIFTasksPaneHistoryButton : public CUIFToolbarMenuButton {
    UIF_DECLARE_SERIAL(CUIFTasksPaneHistoryButton)
public:
    CUIFTasksPaneHistoryButton() = default;
    CUIFTasksPaneHistoryButton(UINT id, const QString& text, CUIFTasksPane* pane);

    QSize OnCalculateSize(const QFontMetrics& fm, QSize sizeDefault, BOOL horizontal) override;
    void OnDraw(QPainter* dc, const QRect& rect, CUIFImageStrip* images, BOOL horizontal, BOOL customizeMode,
                BOOL highlighted, BOOL drawBorder = TRUE, BOOL grayDisabledButtons = TRUE) override;

    // The list again from the pane's history (empty without a pane).
    void RefreshEntries();
    BOOL OpenPopupMenu() override;
    CUIFPopupMenu* CreatePopupMenu() override;
    void OnChangeParentWnd(CUIFToolBar* bar) override;
    CUIFTasksPane* Pane() const { return m_pane; }

private:
    CUIFTasksPane* m_pane = nullptr;
};

// The page button: the current page's name, dropping the pages list.
class CUIFTasksPaneToolbarMenuButton : public CUIFToolbarMenuButton {
    UIF_DECLARE_SERIAL(CUIFTasksPaneToolbarMenuButton)
public:
    CUIFTasksPaneToolbarMenuButton() = default;
    explicit CUIFTasksPaneToolbarMenuButton(CUIFTasksPane* pane);

    BOOL OpenPopupMenu() override;
    CUIFPopupMenu* CreatePopupMenu() override;
    void OnChangeParentWnd(CUIFToolBar* bar) override;
    QString GetTooltipText() const override;
    CUIFTasksPane* Pane() const { return m_pane; }

private:
    CUIFTasksPane* m_pane = nullptr;
};

class CUIFTasksPaneToolBar : public CUIFToolBar {
    Q_OBJECT
public:
    explicit CUIFTasksPaneToolBar(CUIFTasksPane* pane);

    // The buttons again, with the pane's texts (Back, Forward, Home, the page).
    void Build();
    // Button states and texts from the pane's history and current page.
    void UpdateFromPane();
    // The page button reaches the bar's right edge (at least three heights wide).
    void ArrangeButtons() override;
    // As wide as the pane's navigation row, so a layout pass keeps the row.
    QSize CalcSize(BOOL vertDock) override;
    QString TooltipFor(int index) const override;

    CUIFTasksPaneHistoryButton* BackButton() const;
    CUIFTasksPaneHistoryButton* ForwardButton() const;
    CUIFTasksPaneToolbarMenuButton* PageButton() const;

private:
    CUIFTasksPane* m_pane;
};
