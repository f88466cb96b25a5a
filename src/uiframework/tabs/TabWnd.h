#pragma once
// A strip of tabs along the top or bottom edge with, in the rest of the
// window, the child window of the active tab. Each tab refers to a widget the
// host made; the tab window reparents it, shows the active one, hides the
// others and sizes them to its window area. Eight styles (TabStyle): 3-D tabs
// drawn by the current look, flat tabs with scroll buttons at the left, flat
// tabs sharing the strip with a horizontal scroll bar, and scrolled and
// overlapping 3-D tabs.
//
// The user switches tabs by clicking or with Ctrl+PageUp/PageDown, drags a tab
// to a new place (tabSwap), renames it in place by a double click
// (inPlaceRename), lists the tabs in a menu (window-list mode) and closes the
// active one with the close button. The host hears of it through the signals;
// it may refuse a move or a rename through the two filters.
//
// State and layout maths live in CUIFTabLayout (layout()); this class turns
// them into child geometry, painting (TabWndPaint.cpp) and input
// (TabWndInput.cpp).

#include "uiframework/foundation/Button.h"
#include "uiframework/tabs/TabLayout.h"

#include <QBrush>
#include <QFont>
#include <QTimer>
#include <QWidget>

#include <functional>

class QLineEdit;
class QScrollBar;
class CUIFTabWnd;

// A scroll, first, last or close button of a tab window; the look fills and
// frames it.
class CUIFTabScrollButton : public CUIFButton {
    Q_OBJECT
public:
    CUIFTabScrollButton(CUIFTabWnd* tabs, int which);
    const int which; // TabButton

protected:
    void OnFillBackground(QPainter* dc, const QRect& rect) override;
    void OnDrawBorder(QPainter* dc, QRect& rect, UINT itemState) override;

private:
    CUIFTabWnd* m_tabs;
};

class CUIFTabWnd : public QWidget {
    Q_OBJECT
public:
    explicit CUIFTabWnd(QWidget* parent = nullptr);
    ~CUIFTabWnd() override;

    // Makes the window with a style (TabStyle) and location (TabLocation);
    // the style is fixed from then on.
    BOOL Create(int style, const QRect& rect, QWidget* parent, UINT id, int location = TabLocationBottom,
                BOOL closeButton = FALSE);
    UINT GetDlgCtrlID() const { return m_id; }

    // Tab images (not in flat styles): a strip of equal cells, the cell size
    // given. The tab height follows; the layout is not redone.
    BOOL SetImageList(const QImage& strip, QSize cellSize);
    void SetLocation(int location);
    int GetLocation() const { return m_layout.location; }
    void SetLabelsNoPrefix(BOOL noPrefix, BOOL redraw = TRUE);

    // The tab list; indexes are 0-based and out-of-range ones answer FALSE,
    // -1 or null.
    void AddTab(QWidget* window, const QString& label, int image = -1);
    void InsertTab(QWidget* window, const QString& label, int position, int image = -1);
    BOOL RemoveTab(int index);
    void RemoveAllTabs();
    virtual void MoveTab(int index, int newPosition);
    QWidget* GetTabWnd(int index) const;
    QWidget* GetActiveWnd() const;
    int GetTabFromWindow(const QWidget* window) const;
    int GetTabsNum() const { return int(m_layout.tabs.size()); }
    int GetActiveTab() const { return m_layout.activeTab; }
    int GetVisibleTabsCount() const { return m_layout.GetVisibleTabsCount(); }
    BOOL IsTabVisible(int index) const;
    // Hides or shows a tab (hidden tabs take no room and are skipped).
    BOOL ShowTab(int index, BOOL show);
    BOOL GetTabRect(int index, QRect& rect) const;
    BOOL GetTabLabel(int index, QString& label) const;
    BOOL SetTabLabel(int index, const QString& label);
    int GetTabImage(int index) const;
    BOOL SetTabImage(int index, int image);
    virtual BOOL HasImage(int index) const;
    virtual COLORREF GetTabBackColor(int index) const;
    virtual BOOL SetTabBackColor(int index, COLORREF color);
    COLORREF GetTabForeColor(int index) const;
    BOOL SetTabForeColor(int index, COLORREF color);
    virtual BOOL HasTabColors() const;
    virtual BOOL SetActiveTab(int index);
    BOOL EnsureTabVisible(int index);
    virtual void InvalidateTab(int index);
    int GetTabFromPoint(const QPoint& pt) const { return m_layout.GetTabFromPoint(pt); }

    // Style queries.
    int GetStyle() const { return m_layout.style; }
    BOOL IsFlatTab() const { return m_layout.flags.flat; }
    virtual BOOL IsWideOverlapStyle() const { return m_layout.style == TabStyle3DWideOverlap; }
    virtual BOOL IsOverlapStyle() const { return m_layout.style == TabStyle3DOverlap; }
    virtual BOOL IsHalfOverlapStyle() const { return m_layout.flags.halfOverlap; }
    virtual int GetFirstVisibleTab() const { return m_layout.firstVisibleTab; }
    int GetTabHeight() const { return m_layout.tabHeight; }
    int GetHotTab() const { return m_hotTab; }
    int GetDrawingTab() const { return m_drawingTab; }
    QRect GetTabsRect() const { return m_layout.strip; }
    QRect GetWndArea() const { return m_layout.windowArea; }
    QSize GetImageSize() const { return QSize(m_layout.imageWidth, m_layout.imageHeight); }
    // Draws image index at pt (nothing without images).
    void DrawTabImage(QPainter* dc, int image, const QPoint& pt) const;

    // Automatic colours: switching them on builds the palette when it is empty.
    void EnableAutoColors(BOOL enable);
    virtual void BuildAutoColors();
    // A palette of the host's own (empty: the default one again).
    void SetAutoColors(const QList<COLORREF>& colors);

    // In-place rename: starts, commits (FALSE when refused or empty), cancels.
    virtual BOOL BeginTabRename(int index);
    virtual BOOL EndTabRename();
    void CancelTabRename();
    BOOL IsRenaming() const { return m_renameEdit != nullptr; }
    // A subclass may refuse a new label.
    virtual BOOL OnRenameTab(int index, const QString& label);

    // The window-list menu's entries: (command, text) in menu order (labels
    // sorted without case, '&' doubled), command -100 - tab.
    QList<QPair<int, QString>> WindowsListItems() const;
    // Opens the menu at a global point; TRUE when a tab was chosen.
    virtual BOOL ShowWindowsListMenu(const QPoint& global);

    // A scroll button's command (also what the drag timers run).
    void OnButtonCommand(int which);
    CUIFTabScrollButton* GetButton(int which) const { return m_buttons[which]; }

    // The state and layout (settings are written there; call RecalcLayout
    // after changing one that moves things).
    CUIFTabLayout& layout() { return m_layout; }
    const CUIFTabLayout& layout() const { return m_layout; }
    void RecalcLayout();

    // Settings.
    BOOL hideInactiveWindows = TRUE;
    BOOL autoSizeWindows = TRUE;
    BOOL autoDestroyWindows = TRUE;
    BOOL flatFrame = TRUE;
    BOOL drawFrame = TRUE;
    BOOL topEdgeFrame = FALSE;
    BOOL noBackgroundErase = FALSE;
    BOOL inPlaceRename = FALSE;
    BOOL tabSwap = FALSE;
    BOOL labelsNoPrefix = FALSE;
    BOOL plainLook = FALSE;
    COLORREF activeTabBackColor = COLORREF(-1);
    COLORREF activeTabTextColor = COLORREF(-1);

    // The host's say: a move (source, target) or a new label; TRUE allows.
    std::function<BOOL(int, int)> allowMove;
    std::function<BOOL(int, const QString&)> allowRename;

signals:
    // The user or a removal changed the active tab (previous -1: none).
    void activeTabChanged(int index, int previous);
    void tabMoved(int source, int target);
    void tabRenamed(int index, const QString& label);
    void scrolled(int value);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    // Draws one tab through the look.
    virtual void Draw3DTab(QPainter* dc, int tab, BOOL active);
    virtual void DrawFlatTab(QPainter* dc, int tab, BOOL active);

private:
    friend class CUIFTabScrollButton;
    void UpdateFontsAndHeight();
    void ApplyGeometry();
    void UpdateButtons();
    BOOL HandleCtrlPage(QKeyEvent* e);
    void OnDragTimer(int which);
    void StopDrag();
    void PaintFrame(QPainter& p);

    CUIFTabLayout m_layout;
    UINT m_id = 0;
    BOOL m_created = FALSE;
    CUIFTabScrollButton* m_buttons[5] = {};
    QScrollBar* m_scrollBar = nullptr;
    QImage m_images;
    QFont m_flatFont, m_flatBoldFont;
    int m_hotTab = -1;
    int m_drawingTab = -1;
    // Tab drag.
    BOOL m_dragging = FALSE;
    int m_dragSource = -1, m_dragTarget = -1;
    QTimer m_dragLeft, m_dragRight;
    BOOL m_splitterDrag = FALSE;
    QLineEdit* m_renameEdit = nullptr;
    int m_renameTab = -1;
};
