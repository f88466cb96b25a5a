#pragma once
// A resizable docking bar that hosts one content widget (often a tab
// window): a caption with a hide and an expand button, an outer border, and a
// sizing edge on the side that faces the frame's content. It keeps one size
// per orientation (docked top or bottom, docked left or right, floating),
// clamped between a minimum and a maximum, and asks for its size through
// CalcFixedLayout; the host that docks it tells it the side (SetDockBarId)
// and lays it out with that size.
//
// The non-client maths (caption, edges, client rectangle, hit codes, edge
// rectangles) are plain functions of the bar's fields so they can be tested
// without a frame. A bar in a CUIFDockBar shares a dock row with others: the
// edge between two bars resizes both, and the expand button gives the bar
// the whole row.

#include "platform/core/WinTypes.h"

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

class CUIFDockBar;
class QRubberBand;

// The dock bar ids: the side a bar is docked on (anything else: floating).
constexpr int AFX_IDW_DOCKBAR_TOP = 59419;
constexpr int AFX_IDW_DOCKBAR_LEFT = 59420;
constexpr int AFX_IDW_DOCKBAR_RIGHT = 59421;
constexpr int AFX_IDW_DOCKBAR_BOTTOM = 59422;

// Hit codes of the bar's parts.
constexpr int HTCLIENT = 1;
constexpr int HTCAPTION = 2;
constexpr int HTLEFT = 10;
constexpr int HTRIGHT = 11;
constexpr int HTTOP = 12;
constexpr int HTBOTTOM = 15;
constexpr int HTSIZINGBAR_EXPAND = 9;
constexpr int HTSIZINGBAR_HIDE = 19;

class CUIFSizingControlBar : public QWidget {
    Q_OBJECT
public:
    explicit CUIFSizingControlBar(QWidget* parent = nullptr);
    ~CUIFSizingControlBar() override;

    // All three sizes take size; FALSE when already made.
    virtual BOOL Create(const QString& title, QWidget* parent, QSize size, BOOL hasCaption, UINT id);
    UINT GetDlgCtrlID() const { return m_id; }
    virtual void SetMinSize(QSize size);
    virtual void SetMaxSize(QSize size);
    QSize GetMinSize() const { return m_sizeMin; }

    // The side the bar is docked on (an AFX_IDW_DOCKBAR_ id, 0 floating); the
    // sizable edges follow.
    void SetDockBarId(int id);
    int GetDockBarId() const { return m_dockBarId; }
    BOOL IsHorzDocked() const { return m_dockBarId == AFX_IDW_DOCKBAR_TOP || m_dockBarId == AFX_IDW_DOCKBAR_BOTTOM; }
    BOOL IsVertDocked() const { return m_dockBarId == AFX_IDW_DOCKBAR_LEFT || m_dockBarId == AFX_IDW_DOCKBAR_RIGHT; }
    BOOL IsFloating() const { return !IsHorzDocked() && !IsVertDocked(); }

    // The size the bar asks for: stretch makes it take a whole side; else the
    // size of its orientation, the cross dimension kept to the maximum, both
    // at least the minimum.
    virtual QSize CalcFixedLayout(BOOL stretch, BOOL horizontal);
    // The floating size with one dimension set to length (LM_LENGTHY in
    // mode: the height), clamped.
    virtual QSize CalcDynamicLayout(int length, DWORD mode);

    // Non-client maths in the bar's own coordinates (window = rect()).
    // Recomputes caption height and edge flags and answers the client
    // rectangle.
    QRect CalcClientRect(const QRect& window);
    BOOL IsEdgeSizable(int hit) const;
    QRect GetEdgeRect(int hit, const QRect& window) const;
    int HitTest(const QPoint& pt) const;
    QRect GetCaptionRect() const;
    QRect GetButtonRect(int hit) const;
    // Whether the edge with this hit code lies between this bar and the next
    // one of its dock row (the right edge in a line, the bottom edge in a
    // column).
    BOOL IsEdgeBetweenBars(int hit) const;
    // The tooltip of a caption button (HTSIZINGBAR_HIDE, HTSIZINGBAR_EXPAND:
    // "Expand", or "Restore" while expanded); empty for any other hit code.
    QString CaptionButtonTip(int hit) const;
    // Recomputes the non-client parts after the row changed.
    void UpdateNonClient();

    // The resize tracker's band in the frame's coordinates: the tracked
    // edge (edge, frame coordinates), across the whole dock bar (dockBar)
    // at the row's outer edge, moved by the size change so far; the sides
    // whose edge moves against the size (docked right or bottom, or the
    // leading edge of a row) move it the other way.
    static QRect ResizeTrackerRect(const QRect& edge, const QRect& dockBar, int dockBarId, int hit, BOOL outerEdge,
                                   QSize change);
    // An edge drag runs: the rubber band shows where the edge would go and
    // the sizes change when the button is released (Escape cancels).
    BOOL IsTracking() const { return m_tracking; }
    QSize TrackedSize() const { return m_trackSize; }
    QRubberBand* Tracker() const;

    // The widget shown in the client area (the bar owns it).
    void SetContent(QWidget* content);
    QWidget* Content() const { return m_content; }

    // Stored sizes under the workspace's registry: "sizeHorzCX" ... and
    // "ActiveTab" of a contained tab window. Loaded sizes are raised to the
    // minimum. An expanded bar stores its docked size from before the
    // expansion (and "Expanded"): its dock side expands it again on load.
    virtual BOOL LoadState(const QString& profile = QString());
    virtual BOOL SaveState(const QString& profile = QString());
    QString StateSection(const QString& profile) const;

    virtual BOOL CanHide() { return TRUE; }

    QSize sizeHorz{200, 200};
    QSize sizeVert{200, 200};
    QSize sizeFloat{200, 200};
    DWORD edgeFlags = 0; // 1 left, 2 right, 4 top, 8 bottom sizable; 0x10 the bar has sizing edges
    int edgeWidth = 6;
    int captionHeight = 0;
    int borderWidth = 2;
    BOOL hasCaption = FALSE;
    BOOL expanded = FALSE;
    BOOL singleInRow = TRUE;
    BOOL saveTabState = TRUE;
    // Set by the dock bar that holds the bar.
    CUIFDockBar* dockBar = nullptr;
    BOOL shownFlag = FALSE;   // shown again: keeps its length in the next row fit
    QSize sizeBeforeExpand;   // the docked size when the row was given to one bar
    // Roll-up of the floating frame (CUIFMiniDockFrameWnd): 0 none, 1 by
    // its pin button, 2 and 4 automatic, 3 and 5 automatic pinned open (4
    // and 5 also shrink to the caption's width); rolled: shown as its caption.
    int rollState = 0;
    BOOL rolled = FALSE;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The bar's size changed by an edge drag (the host lays out again).
    void sizeChanged();
    // The hide button hid the bar.
    void hidden();
    // The caption of the docked bar was dragged away (the mouse still down):
    // global is the cursor, offset the cursor in the bar.
    void floatRequested(QPoint global, QPoint offset);
    // The caption of the docked bar was double-clicked: the bar floats
    // where it floated last (or over its place).
    void floatByDoubleClickRequested();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    bool event(QEvent* e) override;

    // Edge dragging: the sizes follow the cursor in the tracker only;
    // EndResize applies them, CancelResize drops them.
    virtual void BeginResize(int hit, QPoint start);
    virtual void OnResizeMove(QPoint pt);
    virtual void EndResize();
    virtual void CancelResize();
    virtual void DrawResizeTracker();
    virtual void DrawCaption(QPainter* dc, const QRect& caption);

    QSize& OrientationSize();

private:
    UINT m_id = 0;
    BOOL m_created = FALSE;
    int m_dockBarId = 0;
    QSize m_sizeMin{40, 40};
    QSize m_sizeMax{-1, -1};
    QRect m_client;
    QPointer<QWidget> m_content;
    // Tracking.
    BOOL m_tracking = FALSE;
    int m_trackEdge = 0;
    QPoint m_dragStart;
    QSize m_sizeBeforeDrag;
    QSize m_trackSize; // the size the drag gives so far
    QSize m_trackMin, m_trackMax;
    QPointer<QRubberBand> m_tracker; // child of the frame window
    QPointer<QObject> m_guard;       // ends a drag that loses the mouse
    CUIFSizingControlBar* m_neighbour = nullptr; // the bar across the edge being dragged
    QSize m_neighbourBefore;
    int m_hotButton = 0;
    int m_pushedButton = 0;
    COLORREF m_captionText = 0; // the caption's text colour, which the caption buttons take
    BOOL m_captionPressed = FALSE; // a drag of the caption may float the bar
    QPoint m_captionPress;         // global
};
