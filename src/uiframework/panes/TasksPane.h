#pragma once
// A docking pane of task groups: each group has a caption and a list of
// tasks; a task is a clickable text line with an image (a link that runs a
// command), a plain label, or a widget hosted in the group. Groups belong
// to pages; one page shows at a time and the pane keeps a browser-like
// history of visited pages (Back and Forward with drop-down lists of the
// history, Home, and a button listing every page, on a small navigation
// toolbar shown while there is more than one page). Captions collapse and
// expand their group (collapsibleGroups), optionally animated on the
// environment's clock; tasks higher than the pane scroll by rows with a
// scroll bar, or (scrollAreas) while the cursor rests over a band at the top
// or bottom of the tasks, one row per 80 ms of the environment's clock.
//
// The history always holds at least the first page: the pane starts with
// page 0 at entry 0 and keeps at least one entry.

#include "platform/core/WinTypes.h"
#include "uiframework/foundation/LookOptions.h"
#include "uiframework/foundation/MenuModel.h"
#include "uiframework/panes/OutlookBar.h"
#include "uiframework/panes/TasksPaneHistory.h"
#include "uiframework/panes/TasksPaneLayout.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QPointer>

#include <memory>
#include <vector>

class CUIFTasksGroup;
class CUIFTasksPaneToolBar;
class QScrollBar;

struct CUIFTask {
    CUIFTasksGroup* group = nullptr;
    QString name;
    int image = -1;     // index in the pane's images, -1: none
    UINT command = 0;   // 0: a label
    DWORD userData = 0;
    QPointer<QWidget> window; // a hosted widget (not owned), null for a text task
    int windowHeight = 0;
    QRect rect;
    BOOL visible = TRUE;
    BOOL enabled = TRUE;
    BOOL separator = FALSE;
    BOOL minTen = FALSE; // a wrapped label gets at least 10 pixels
    COLORREF textColor = COLORREF(-1);
    COLORREF hotTextColor = COLORREF(-1);
    BOOL IsTrackable() const { return command != 0 && enabled && !separator && !window; }
};

class CUIFTasksGroup {
public:
    int page = 0;
    QString caption;
    std::vector<std::unique_ptr<CUIFTask>> tasks;
    BOOL special = FALSE;
    BOOL alignBottom = FALSE;
    BOOL collapsed = FALSE;
    QImage icon;
    QRect captionRect, groupRect;
    COLORREF captionColor = COLORREF(-1);
    COLORREF hotCaptionColor = COLORREF(-1);
};

class CUIFTasksPane : public CUIFOutlookBar {
    Q_OBJECT
public:
    explicit CUIFTasksPane(QWidget* parent = nullptr);
    ~CUIFTasksPane() override;

    // Pages: page 0 is made with the title; AddPage answers the new index.
    int AddPage(const QString& name);
    int GetPageCount() const { return int(m_pageNames.size()); }
    QString PageName(int index) const;
    void SetTitle(const QString& title);
    QString Title() const { return m_title; }

    // Groups and tasks; answers the group's or the task's index.
    int AddGroup(int page, const QString& caption, BOOL alignBottom = FALSE, BOOL special = FALSE);
    int AddTask(int group, const QString& name, int image = -1, UINT command = 0, DWORD userData = 0);
    int AddLabel(int group, const QString& name) { return AddTask(group, name); }
    // Hosts a widget in the group, windowHeight pixels high.
    int AddWindow(int group, QWidget* window, int windowHeight);
    CUIFTasksGroup* GetGroup(int index) const;
    int GetGroupCount() const { return int(m_groups.size()); }
    void CollapseGroup(CUIFTasksGroup* group, BOOL collapse);
    // The task images (a strip cut in square cells of the image height).
    void SetImages(const QImage& strip, int cellWidth);

    // History and pages (TasksPaneNavigation.cpp).
    void SetActivePage(int page);
    int GetActivePage() const { return m_history.ActivePage(); }
    void PushHistory(int page);
    BOOL CanGoBack() const { return m_history.CanGoBack(); }
    BOOL CanGoForward() const { return m_history.CanGoForward(); }
    void Back();
    void Forward();
    void Home();
    // The fourth navigation command (its button is always hidden): nothing
    // here; a pane of a program that has a use for it does it.
    virtual void OnOtherNavigation() {}
    // Moves steps entries back or forward in the history; FALSE (nothing
    // changes) for a move outside it.
    BOOL GoBack(int steps);
    BOOL GoForward(int steps);
    // One item per page in index order, the current page checked; each item
    // runs kTasksPageEntryFirst + its page index.
    CUIFMenu CreatePagesMenu() const;
    // The navigation toolbar's commands and the items of its lists
    // (TasksPaneToolBar.h); FALSE for an id that is none of them.
    BOOL OnNavigationCommand(UINT id);
    CUIFTasksPaneToolBar* NavigationBar() const { return m_navBar; }
    QStringList GetPreviousPages() const;
    QStringList GetNextPages() const;
    const QList<int>& History() const { return m_history.Entries(); }
    int HistoryIndex() const { return m_history.Index(); }
    // The largest number of history entries kept (at least 1).
    void SetMaxHistory(int count);
    int MaxHistory() const { return m_history.Max(); }

    // Layout: RecalcLayout places the navigation row and the scroll bar,
    // LayoutTasks the groups (through CUIFTasksPaneLayout); LayoutTasks(TRUE)
    // only answers the height.
    void RecalcLayout();
    int LayoutTasks(BOOL calculateOnly = FALSE);
    // The margins and spacings come from the look unless the pane sets its own.
    void OnChangeVisualManager() override;
    QRect TasksRect() const { return m_tasksRect; }
    QRect NavigationRect() const { return m_navRect; }
    int RowHeight() const { return m_rowHeight; }
    int ScrollPos() const { return m_scrollPos; }
    int MaxScroll() const { return m_maxScroll; }
    void SetScrollPos(int rows);
    int PageRows() const { return m_pageRows; }

    // Hover scroll areas (with scrollAreas): the bands shown while the tasks
    // can scroll that way; the direction the cursor asks for (-1 up, 1 down,
    // 0 none). The tick scrolls a row per 80 ms of the clock that passed
    // while the cursor (the environment's) stays over the band.
    QRect ScrollUpRect() const { return m_scrollUpRect; }
    QRect ScrollDownRect() const { return m_scrollDownRect; }
    int HoverScroll() const { return m_hoverScroll; }
    BOOL IsHoverScrolling() const { return m_hoverTimer.isActive(); }
    void OnHoverScrollTick();
    static constexpr int kHoverScrollMs = 80;

    // Clicks a task with a command (taskClicked, then the command through
    // commandSink), as a press and release on it do; FALSE for a label, a
    // hosted window or a disabled task.
    BOOL ClickTask(CUIFTask* task);
    // The task or caption under the mouse (the pane's current item).
    CUIFTask* HotTask() const { return m_hotTask; }
    CUIFTasksGroup* HotCaption() const { return m_hotCaption; }

    // Hit tests (only the current page's groups inside the tasks area).
    CUIFTask* TaskFromPoint(const QPoint& pt) const;
    CUIFTasksGroup* CaptionFromPoint(const QPoint& pt) const;

    // Group animation: the animated group's height follows the clock.
    BOOL IsAnimatingGroup() const { return m_animatedGroup != nullptr; }
    void OnGroupAnimationTick();

    // Metrics (-1: the look's).
    int vertMargin = -1, horzMargin = -1, groupSpacing = -1, captionHeight = -1, captionHorzOffset = -1,
        captionExtraHeight = -1, taskHorzOffset = -1, iconTextSpacing = -1, taskSpacing = -1;
    BOOL collapsibleGroups = TRUE;
    BOOL animateGroups = TRUE;
    BOOL wrapCommandTasks = FALSE;
    BOOL wrapTextTasks = TRUE;
    BOOL alwaysShowToolBar = FALSE;
    BOOL scrollAreas = FALSE;  // hover scroll areas instead of the scroll bar
    int scrollAreaHeight = 12; // their height in pixels

    // The effective metrics (the pane's own value, else the look's).
    int VertMargin() const;
    int HorzMargin() const;
    int GroupSpacing() const;
    int CaptionHeight() const;
    int CaptionHorzOffset() const;
    int CaptionExtraHeight() const;
    int TaskHorzOffset() const;
    int IconTextSpacing() const;
    int TaskSpacing() const;
    const QImage& TaskImage(int index) const;
    QSize ImageSize() const { return m_imageSize; }

signals:
    // A task with a command was clicked (group index, task index in it).
    void taskClicked(int group, int task, UINT command, DWORD userData);
    void pageActivated(int page);

protected:
    void OnDrawWorkArea(QPainter* dc, const QRect& rect) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void ChangePage(int oldPage);
    void UpdateScrollInfo();
    void UpdateNavigation();
    BOOL NavigationShown() const;
    void ShowHostedWindows();
    // The hot task's command prompt in the frame's status bar, or the idle one.
    void ShowTaskPrompt();
    void Redraw();
    // The hover direction for a point (0 where the tasks cannot scroll).
    int HoverDirectionAt(const QPoint& pt) const;
    void PaintScrollAreas(QPainter* dc);
    // The active page's groups in order, and their layout's inputs.
    QList<CUIFTasksGroup*> PageGroups() const;
    CUIFTasksPaneLayout MakeLayout(const QList<CUIFTasksGroup*>& groups) const;
    // The height of the group's tasks when it is open and not animated.
    int ExpandedHeight(CUIFTasksGroup* group) const;
    // What the look reads of a caption and a task.
    CUIFTasksCaptionOption CaptionOption(const CUIFTasksGroup* group) const;
    CUIFTaskOption TaskOption(const CUIFTask* task) const;
    CUIFTasksPaneLayout::Scroll ScrollState() const { return {m_pageRows, m_maxScroll, m_scrollPos}; }

    QString m_title;
    QStringList m_pageNames;
    CUIFTasksPaneHistory m_history;
    std::vector<std::unique_ptr<CUIFTasksGroup>> m_groups;
    QList<QImage> m_images;
    QSize m_imageSize{16, 16};
    QRect m_tasksRect, m_navRect;
    QScrollBar* m_scrollBar = nullptr;
    CUIFTasksPaneToolBar* m_navBar = nullptr;
    QRect m_scrollUpRect, m_scrollDownRect;
    int m_hoverScroll = 0;
    std::int64_t m_hoverTickMs = 0;
    QTimer m_hoverTimer;
    int m_scrollPos = 0, m_maxScroll = 0, m_pageRows = 0, m_rowHeight = 0;
    CUIFTask* m_hotTask = nullptr;
    CUIFTask* m_pressedTask = nullptr;
    CUIFTasksGroup* m_hotCaption = nullptr;
    CUIFTasksGroup* m_pressedCaption = nullptr;
    CUIFTasksGroup* m_animatedGroup = nullptr;
    int m_animatedHeight = 0;
    std::int64_t m_animationTickMs = 0;
    QTimer m_groupTimer;
};
