#pragma once
// A docking bar of shortcut buttons with large images and labels, grouped
// in pages. Each page has a page button that makes it active; only the
// active page's buttons show, in the work area, and scroll by whole buttons
// with two arrows when they do not fit. A page may show a widget instead of
// buttons. A splitter on the inner edge (resizable) lets the user choose the
// bar's size; switching pages can slide the page button (animatePages), in
// 10 ms steps of the environment's clock.
//
// Layout maths live in CUIFOutlookBarLayout; the bar keeps the pages, the
// buttons and the scroll state, and paints through the current look.

#include "platform/core/WinTypes.h"
#include "uiframework/foundation/Button.h"
#include "uiframework/panes/OutlookBarLayout.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class CUIFOutlookBar;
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

struct CUIFOutlookBarPage {
    int id = 0;
    QString name;
    QPointer<QWidget> window; // not owned; null for a page of buttons
    CUIFOutlookBarPageButton* button = nullptr;
    QRect rect;
    // Moves the page button when the rectangle differs.
    void SetRect(const QRect& r);
};

// A shortcut: a command with a large image and a label, on one page.
struct CUIFOutlookButton {
    UINT command = 0;
    QString label;
    QImage image;
    int pageId = 0;
    QRect rect;
};

class CUIFOutlookBar : public QWidget {
    Q_OBJECT
public:
    explicit CUIFOutlookBar(QWidget* parent = nullptr);
    ~CUIFOutlookBar() override;

    // Pages. AddPage answers the new page's id (ids start at 1); a window
    // is shown in the work area instead of buttons while its page is active.
    int AddPage(const QString& name, QWidget* window = nullptr);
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

    // Shortcut buttons.
    void AddButton(int pageId, UINT command, const QString& label, const QImage& image = QImage());
    CUIFOutlookButton* GetShortcut(int index) const;
    int GetShortcutCount() const;
    // Index among the active page's buttons under the point, -1 for none.
    int ShortcutFromPoint(const QPoint& client) const;

    // Scrolling by one button.
    void ScrollUp();
    void ScrollDown();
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
    // Places pages, buttons, arrows and page windows again.
    void ArrangeButtons();

    BOOL animatePages = TRUE;
    COLORREF textColor = COLORREF(-1);
    // Runs a shortcut's command (else nothing happens).
    std::function<void(UINT)> commandSink;

signals:
    void activePageChanged(int id);
    // The splitter was released: the bar asks for this size across its side.
    void barSizeChanged(int size);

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

private:
    void UpdateLayout();
    void DrawShortcut(QPainter* dc, const CUIFOutlookButton& button, int index);
    QList<CUIFOutlookButton*> PageButtons() const;
    void EndSplitterDrag(BOOL apply);

    QList<CUIFOutlookBarPage*> m_pageList;
    std::vector<std::unique_ptr<CUIFOutlookBarPage>> m_pages;
    std::vector<std::unique_ptr<CUIFOutlookButton>> m_buttons;
    CUIFOutlookBarLayout m_layout;
    int m_nextPageId = 1;
    int m_activePage = -1;
    int m_scrollOffset = 0;
    int m_firstVisibleButton = 0;
    int m_barSize = 0;
    int m_hotButton = -1;
    int m_pressedButton = -1;
    CUIFButton* m_scrollUpButton = nullptr;
    CUIFButton* m_scrollDownButton = nullptr;
    // Splitter drag: the rubber band stands for the tracker.
    BOOL m_splitterDrag = FALSE;
    int m_splitterPos = 0;
    QRubberBand* m_tracker = nullptr;
    struct Animation {
        BOOL active = FALSE;
        CUIFOutlookBarPage* page = nullptr;
        QRect from, to;
        std::int64_t startMs = 0;
    } m_animation;
    QTimer m_animationTimer;
};
