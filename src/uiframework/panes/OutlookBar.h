#pragma once
// A toolbar of shortcut buttons with large images and labels, grouped in
// pages. Each page has a page button that makes it active; only the active
// page's buttons show, in the work area, and scroll by whole buttons (or
// whole work areas) with two arrows when they do not fit. A page may show a
// widget instead of buttons. A splitter on the inner edge (resizable) lets
// the user choose the bar's size; switching pages can slide the page button
// (animatePages), in 10 ms steps of the environment's clock. Page buttons
// beyond a count go to an embedded small toolbar with a chevron; a page
// renames in place; a background image may fill the work area.
//
// The shortcuts are the toolbar's buttons (CUIFOutlookButton), so they
// fire, store and drag like every toolbar button. Layout maths live in
// CUIFOutlookBarLayout; the bar keeps the pages and the scroll state and
// paints through the current look. OutlookBarInput.cpp holds the mouse
// (splitters, drags and drops), OutlookBarPages.cpp renaming and the small
// toolbar with its commands, OutlookBarState.cpp the background image and
// the stored state.

#include "platform/core/WinTypes.h"
#include "uiframework/bars/ToolBar.h"
#include "uiframework/foundation/Button.h"
#include "uiframework/foundation/ImageStrip.h"
#include "uiframework/foundation/RuntimeClass.h"
#include "uiframework/panes/OutlookBarButton.h"
#include "uiframework/panes/OutlookBarLayout.h"

#include <QImage>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class CUIFOutlookBar;
class CUIFOutlookBarToolBar;
class QLineEdit;
class QRubberBand;

// A page button: a framework button that the look may fill and frame.
class CUIFOutlookBarPageButton : public CUIFButton {
    Q_OBJECT
public:
    explicit CUIFOutlookBarPageButton(CUIFOutlookBar* bar);
    CUIFOutlookBar* Bar() const { return m_bar; }
    BOOL IsSelectedPage() const { return selectedPage; }
    BOOL IsHighlighted() const { return underMouse(); }
    BOOL IsPushed() const { return isDown(); }
    BOOL selectedPage = FALSE;

protected:
    void OnFillBackground(QPainter* dc, const QRect& rect) override;
    void OnDrawBorder(QPainter* dc, QRect& rect, UINT itemState) override;
    void OnDrawText(QPainter* dc, const QRect& rect, const QString& text, int flags, UINT itemState) override;

private:
    CUIFOutlookBar* m_bar;
    COLORREF m_textColor = COLORREF(-1);
};

// A page: its id and name are its stored form (the window is not stored).
class CUIFOutlookBarPage : public CUIFObject {
    UIF_DECLARE_SERIAL(CUIFOutlookBarPage)
public:
    CUIFOutlookBarPage() = default;
    void Serialize(CUIFArchive& ar) override;
    int id = 0;
    QString name;
    QPointer<QWidget> window; // not owned; null for a page of buttons
    CUIFOutlookBarPageButton* button = nullptr;
    QRect rect;
    int smallImage = -1; // in the shared toolbar images, for the small toolbar
    // Moves the page button when the rectangle differs.
    void SetRect(const QRect& r);
};

class CUIFOutlookBar : public CUIFToolBar {
    Q_OBJECT
public:
    // The bar id names its stored state (CUIFToolBar::SaveState).
    explicit CUIFOutlookBar(QWidget* parent = nullptr, UINT barId = 0xE840);
    ~CUIFOutlookBar() override;

    // Pages. AddPage answers the new page's id (ids start at 1); a window
    // is shown in the work area instead of buttons while its page is active.
    // The small image stands for the page on the embedded small toolbar.
    int AddPage(const QString& name, QWidget* window = nullptr, const QImage& smallImage = QImage());
    int GetPageCount() const { return int(m_pages.size()); }
    CUIFOutlookBarPage* FindPage(int id) const;
    CUIFOutlookBarPage* PageFromPoint(const QPoint& client) const;
    const QList<CUIFOutlookBarPage*>& Pages() const { return m_pageList; }
    // Makes the page of id active (-1: none); slides the page button when
    // animate and animatePages are set. Nothing for an unknown id.
    void SetActivePage(int id, BOOL animate = FALSE);
    int GetActivePage() const { return m_activePage; }
    BOOL IsAnimating() const { return m_animation.active; }
    // Moves the sliding page button to where the clock says; ends the slide
    // at its place. The bar's timer calls it; tests call it directly.
    void OnAnimationTick();

    // Renaming a page in place: an edit over its page button (a double click
    // on the page button opens it). Enter or leaving the edit takes a
    // non-empty name; Escape, a page change or a cancel keeps the old one.
    BOOL StartRenamePage(int id);
    QLineEdit* GetRenameEdit() const { return m_renameEdit; }
    BOOL RenamePage(int id, const QString& name);
    BOOL allowPageRename = TRUE;
    // Ends every mode: the rename edit, the splitter drags.
    void CancelMode();

    // Shortcut buttons: framework toolbar buttons of the bar's list with the
    // bar's own images (32 x 32 cells).
    void AddButton(int pageId, UINT command, const QString& label, const QImage& image = QImage());
    CUIFOutlookButton* GetShortcut(int index) const;
    int GetShortcutCount() const;
    // Index among the active page's buttons under the point, -1 for none.
    int ShortcutFromPoint(const QPoint& client) const;
    // The shortcuts' images (a program sets their key colour here before adding).
    CUIFImageStrip& Images() { return m_images; }

    // Scrolling by one button.
    void ScrollUp();
    void ScrollDown();
    // Scrolling by as many whole buttons as the work area shows (the first
    // visible button's length and the spacing make one); the arrows use
    // these with pageScrollMode.
    void ScrollPageUp();
    void ScrollPageDown();
    int GetPageStep() const;
    BOOL pageScrollMode = FALSE;
    int ScrollOffset() const { return m_scrollOffset; }
    int FirstVisibleButton() const { return m_firstVisibleButton; }
    BOOL CanScrollDown() const { return m_layout.canScrollDown; }

    // The docking side and the splitter.
    void SetSide(CUIFOutlookBarLayout::Side side);
    CUIFOutlookBarLayout::Side Side() const { return m_layout.side; }
    void SetResizable(BOOL resizable);
    int BarSize() const { return m_barSize; }
    // The client rectangle without the page buttons before the work area.
    QRect GetPagesArea() const;
    const CUIFOutlookBarLayout& Layout() const { return m_layout; }
    QRect WorkArea() const { return m_layout.workArea; }
    QRect SplitterRect() const { return m_layout.splitterRect; }
    // Places pages, buttons, arrows, page windows and the small toolbar again.
    void ArrangeButtons() override;
    QSize CalcSize(BOOL vertDock) override;
    QSize sizeHint() const override { return QWidget::sizeHint(); }
    QSize minimumSizeHint() const override { return QWidget::minimumSizeHint(); }
    BOOL UsesButtonExtraSize() const override { return FALSE; }

    // Page buttons beyond a count go to the embedded small toolbar (a bar
    // docked at a side only); a splitter above the lower page buttons and
    // the chevron's commands change the count.
    void EnablePageToolBar(BOOL enable);
    int GetVisiblePageButtons() const { return m_visiblePageButtons; }
    void SetVisiblePageButtons(int count);
    int maxPageButtons = 32767;
    BOOL CanShowMorePageButtons() const;
    BOOL CanShowFewerPageButtons() const;
    // Runs the bar's own commands 0xF200 to 0xF20A; FALSE for other ids.
    BOOL OnOutlookCommand(UINT id);

    // A button dragged over another page's button makes that page active
    // once the pointer stayed there kPageChangeDelayMs on the environment's
    // clock; a shortcut dropped on the bar joins the active page.
    static constexpr int kPageChangeDelayMs = 400;
    int GetPendingPage() const { return m_pendingPage; }
    // The bar's timer asks it; tests call it directly.
    void OnPendingPageTick();
    // Where a button dropped at the point goes in the bar's list: before the
    // first shortcut of the active page whose middle lies beyond the point,
    // else after its last one; -1 outside the work area. The marker is a
    // line across the work area at that place.
    int GetShortcutDropIndex(QPoint point, QRect& marker) const;
    // The bar takes dropped buttons: it has pages or shortcuts (a tasks
    // pane, which uses neither, never swallows a button).
    BOOL TakesDrops() const { return !m_pages.empty() || !m_buttons.isEmpty(); }
    CUIFOutlookBarToolBar* GetSmallToolBar() const { return m_smallToolBar; }
    QRect PageSplitterRect() const { return m_layout.pageSplitterRect; }

    // The background image of the work area (a null image: none).
    void SetBackgroundBitmap(const QImage& image);
    // Loads the image from a file or Qt resource; nothing when the source is
    // the current one; a failed load leaves no background image.
    void SetBackgroundImage(const QString& source);
    QString GetBackgroundImageSource() const { return m_backImageSource; }
    BOOL HasBackgroundImage() const { return m_backImage.GetCount() > 0; }
    // The image was set on a screen of more than 8 bits per pixel: the
    // shortcuts lighten instead of filling.
    BOOL HasHighColorBackground() const { return m_backImageHighColor && HasBackgroundImage(); }

    // The buttons and the page names in the settings store, as every
    // toolbar's state plus "Pages" (id and name of every page); stored
    // pages rename the pages of the same id.
    BOOL SaveState(const QString& profile = QString(), int index = -1, UINT extraId = UINT(-1));
    BOOL LoadState(const QString& profile = QString(), int index = -1, UINT extraId = UINT(-1));

    BOOL animatePages = TRUE;
    COLORREF textColor = COLORREF(-1);

signals:
    void activePageChanged(int id);
    // The splitter was released: the bar asks for this size across its side.
    void barSizeChanged(int size);
    void pageRenamed(int id, const QString& name);

protected:
    // Called after the active page changed.
    virtual void OnActivatePage();
    // Paints the work area (during a slide as well).
    virtual void OnDrawWorkArea(QPainter* dc, const QRect& rect);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void ComputeLayout();
    QList<CUIFOutlookButton*> PageButtons() const;
    void EndSplitterDrag(BOOL apply);
    void EndRename(BOOL apply);
    void RebuildSmallToolBar();
    void ChangeVisiblePageButtons(int count);

    QList<CUIFOutlookBarPage*> m_pageList;
    std::vector<std::unique_ptr<CUIFOutlookBarPage>> m_pages;
    CUIFOutlookBarLayout m_layout;
    CUIFImageStrip m_images;
    int m_nextPageId = 1;
    int m_activePage = -1;
    int m_scrollOffset = 0;
    int m_firstVisibleButton = 0;
    int m_barSize = 0;
    CUIFButton* m_scrollUpButton = nullptr;
    CUIFButton* m_scrollDownButton = nullptr;
    // Splitter drag: the rubber band stands for the tracker.
    BOOL m_splitterDrag = FALSE;
    int m_splitterPos = 0;
    QRubberBand* m_tracker = nullptr;
    // The page buttons shown (-1: every one, no small toolbar).
    int m_visiblePageButtons = -1;
    BOOL m_pageSplitterDrag = FALSE;
    CUIFOutlookBarToolBar* m_smallToolBar = nullptr;
    // The in-place rename edit and the page it renames.
    QPointer<QLineEdit> m_renameEdit;
    int m_renamePage = 0;
    // The background image: a strip of at most one image.
    CUIFImageStrip m_backImage;
    QString m_backImageSource;
    BOOL m_backImageHighColor = FALSE;
    // The page a drag waits over (0: none), since when, and the timer that checks.
    int m_pendingPage = 0;
    std::int64_t m_pendingSinceMs = 0;
    QTimer m_pendingTimer;
    struct Animation {
        BOOL active = FALSE;
        CUIFOutlookBarPage* page = nullptr;
        QRect from, to;
        std::int64_t startMs = 0;
    } m_animation;
    QTimer m_animationTimer;
};
