#pragma once
// The splitter between two panes of a dialog laid out by a CLayoutEngine: a
// thin child window the user drags with the left button. While the mouse
// moves, a marked copy of the bar follows it, kept inside the limits the two
// neighbouring panes' minimum and maximum sizes allow; on release the bar
// sends its parent "WM_LAYOUTMGR" code 2 with how far it moved, and the parent
// moves the boundary (CLayoutEngine::MoveSplitter, MoveControls). The bar
// never moves itself: only the parent's engine moves it.
//
// CSizeableDlg is the resizable dialog base that repeats the two handlers
// every dialog with an engine has (size: lay out and move; minimum and
// maximum tracking size from the layout).

#include "controls/layout/LayoutEngine.h"
#include "platform/messages/Messages.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

class CSizerBar : public QWidget {
    Q_OBJECT
public:
    explicit CSizerBar(QWidget* parent = nullptr);
    ~CSizerBar() override;

    // Keeps engine (not owned) and makes the bar a child of parent with the
    // control id, at rect (the layout gives it its place).
    BOOL Create(QWidget* parent, CLayoutEngine* engine, UINT id, const QRect& rect, bool visible = true);

    // 1 when the bar is wider than high (it moves up and down), else 0;
    // worked out at the first call and kept.
    int IsHorizontal();
    BOOL IsDragging() const { return m_dragging; }
    // The colour the bar and its drag mark are drawn in (the skin's window colour).
    void SetBarColor(COLORREF colour);
    COLORREF GetBarColor() const { return m_colour; }

    // The mouse, as the window receives it (client coordinates of the bar).
    void OnLButtonDown(const QPoint& p);
    void OnMouseMove(const QPoint& p);
    void OnLButtonUp(const QPoint& p);
    // Ends a drag without telling the parent (Esc, a cancelled mode).
    void CancelDrag();

    // The range the cursor may take during the drag, in the bar's client
    // coordinates (valid while dragging).
    LAYOUTRECT GetLimits() const { return m_limits; }
    // Where the drag mark is, in screen coordinates.
    QRect GetDragRect() const { return m_dragRect; }

protected:
    // Draws the drag mark at rect (the parent's coordinates) on the overlay.
    virtual void PaintDragBar(QPainter* dc, const QRect& rect);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    class Overlay;
    QPoint Clamp(const QPoint& p) const;
    // The clamped point with the coordinate the bar does not move in set to 0.
    QPoint DragPoint(const QPoint& p);
    void DrawDragBar();
    void EndDrag();

    CLayoutEngine* m_engine = nullptr;
    int m_orientation = -1;
    BOOL m_dragging = FALSE;
    QRect m_dragRect; // screen coordinates
    QPoint m_start;
    QPoint m_last;
    LAYOUTRECT m_limits;
    QPointer<QWidget> m_savedFocus;
    COLORREF m_colour = 0xD6E3F3;
    Overlay* m_overlay = nullptr;
};

class CSizeableDlg : public CMessageReceiver<QDialog> {
    Q_OBJECT
public:
    CSizeableDlg(LAYOUTRULE* table, QWidget* parent = nullptr);
    CLayoutEngine& GetLayoutEngine() { return m_engine; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The minimum size from the layout.
    QSize minimumSizeHint() const override;

private:
    CLayoutEngine m_engine;
};
