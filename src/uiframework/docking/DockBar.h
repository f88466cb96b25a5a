#pragma once
// One side of a frame where sizing bars dock, in rows: on the left or right
// a row is a column of bars stacked top to bottom, at the top or bottom a
// row is a line of bars side by side. The bars of a row share its length
// (the side's length) and take the row's largest thickness; the edge between
// two bars of a row resizes both, a bar can take its whole row (expand) or
// leave it (hide). The arrangement (rows, order, visibility) and every bar's
// sizes are stored and come back exactly.
//
// Layout follows the rows' rules (CUIFDockRowLayout, which the landing
// outline of a dragged bar shares): a bar shown again keeps its length and
// the others give up pixels one at a time in row order; when the side is too
// short for a row's minimum lengths its last bar moves to a row of its own.
//
// Bars of other kinds (toolbars) share the rows too: they keep their own
// size (oriented along the side) and the sizing bars of their row share
// what they leave. A docked toolbar dragged by its empty part drops into the
// row under the cursor (DockBarDrag.cpp).

#include "platform/core/WinTypes.h"
#include "uiframework/docking/DockRowLayout.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class CUIFMiniDockFrameWnd;
class CUIFSizingControlBar;
class QRubberBand;

class CUIFDockBar : public QWidget {
    Q_OBJECT
public:
    // id: AFX_IDW_DOCKBAR_TOP, _LEFT, _RIGHT or _BOTTOM.
    explicit CUIFDockBar(int id, QWidget* parent = nullptr);
    ~CUIFDockBar() override;

    int GetDockBarId() const { return m_id; }
    BOOL IsHorizontal() const;

    // Docks a bar into row (-1: a new row after the others) at position
    // (-1: the row's end). The dock bar becomes its parent.
    void DockControlBar(CUIFSizingControlBar* bar, int row = -1, int position = -1);
    // Docks a bar of another kind (a toolbar, turned along the side) the same
    // way; it keeps its own size.
    void DockControlBar(QWidget* bar, int row = -1, int position = -1);
    // Takes a bar out (the caller owns it again).
    void RemoveControlBar(QWidget* bar);
    void ShowControlBar(QWidget* bar, BOOL show);

    // The sizing bars of every row (a row of other bars only is empty).
    QList<QList<CUIFSizingControlBar*>> Rows() const;
    // Every bar of every row, in row order.
    const QList<QList<QWidget*>>& BarRows() const { return m_rows; }
    // Where a bar dropped at a point (local) goes: the row under it (or -1
    // for a new row, with newRowFirst telling a row before the others) and
    // the position before the first bar whose middle lies past the point.
    struct DropPlace {
        int row = -1;
        int position = -1;
        BOOL newRowFirst = FALSE;
    };
    DropPlace DropPlaceAt(QPoint local, const QWidget* dropped = nullptr) const;
    // Docks the bar at the place a drop at global gives.
    void DockControlBarAt(QWidget* bar, QPoint global);
    // Where a bar dropped at a point (local) lands, in the side's
    // coordinates (a toolbar's gripper included): its row's band (a new
    // row's before or after the others) and its length and place along the
    // row once the row's sizing bars have been fitted again.
    QRect LandingRect(const QWidget* bar, QPoint local) const;
    // The visible bars of the bar's row, in row order.
    QList<CUIFSizingControlBar*> VisibleRow(const CUIFSizingControlBar* bar) const;
    // The visible bar after (or before) the bar in its row; null when none.
    CUIFSizingControlBar* Neighbour(const CUIFSizingControlBar* bar, BOOL after) const;
    // The length the rows share: the side's length (less 2 for a column).
    int AvailableLength() const;

    // Lays out every row and places the bars.
    void RecalcLayout();
    // Expands a bar over its row, or gives the row back (not for a bar alone).
    void ToggleExpand(CUIFSizingControlBar* bar);

    // The arrangement under BuildRegistryPath("VOVDockBar", profile) +
    // "Side-<id>" ("Rows": bar id and shown flag per bar, 0 between rows),
    // and each bar's own state. Loading rearranges the docked bars it names,
    // taking those docked on another side of the window to this one, and
    // expands a bar stored expanded again (as its expand button does).
    BOOL SaveState(const QString& profile = QString());
    BOOL LoadState(const QString& profile = QString());

    // Floating (DockBarFloating.cpp). A docked bar whose caption is dragged
    // away floats in a mini frame of this side's window, the frame's caption
    // under the cursor, and the drag goes on with the frame; a frame dropped
    // on the side (or double-clicked on its caption) docks its bar again in
    // a row of its own.
    CUIFMiniDockFrameWnd* FloatControlBar(CUIFSizingControlBar* bar, QPoint global, QPoint offset, BOOL drag);
    // Floats a bar of any kind docked here (a toolbar too, at the width it
    // floated with last) in a mini frame whose top-left goes to framePos;
    // dragged onto a side, or double-clicked on its caption, the frame docks
    // it again. Null when the bar is not docked here.
    CUIFMiniDockFrameWnd* FloatBarAt(QWidget* bar, QPoint framePos);
    // Where the bar's frame was when the bar last floated (null: never), and
    // the width a toolbar wrapped at there.
    static QPoint LastFloatPos(const QWidget* bar);
    static int LastFloatWidth(const QWidget* bar);
    static void RememberFloat(QWidget* bar, QPoint framePos, int width);
    // A docked toolbar dropped away from every side, or double-clicked on
    // its empty part, floats (off: the drop leaves it where it was).
    BOOL floatsToolbars = FALSE;
    // The dock sides in the window (not those in its floating frames).
    static QList<CUIFDockBar*> SidesOf(const QWidget* window);
    // The id a bar is stored under: a sizing bar's control id, a toolbar's
    // bar id (0: not stored).
    static DWORD StoredIdOf(const QWidget* bar);
    void DockFloatingBar(CUIFMiniDockFrameWnd* frame);
    // Docks a frame's bar where a drop at global lands (the row and place
    // under it, or a new row before or after the others); atPoint FALSE:
    // as DockFloatingBar.
    void DockFloatingBarAt(CUIFMiniDockFrameWnd* frame, QPoint global, BOOL atPoint = TRUE);
    // The outline of where a floating bar dragged to global would land
    // (null while it would land nowhere).
    QRubberBand* FloatDropOutline() const { return DragOutline(); }
    // Where a dropped frame docks: the side, widened towards the content
    // by kDockZone (an empty side is one pixel wide).
    BOOL IsDockPoint(QPoint global) const;
    static constexpr int kDockZone = 24;

    // Dragging a docked toolbar (DockBarDrag.cpp): a press on its gripper
    // (a strip of the side before the bar) or on the bar where it has no
    // button, a move past the drag distance and a release on a dock side of
    // the same window put it there (the row under the cursor); a frame
    // outline follows the cursor meanwhile; Escape, or a release away from
    // every side, leaves it where it was.
    static constexpr int kGripper = 10;
    // The gripper of a docked bar of another kind, in the side's coordinates
    // (empty for a sizing bar, a hidden bar or one of another side).
    QRect GripperRect(const QWidget* bar) const;
    BOOL IsDraggingBar() const { return m_dragged != nullptr && m_dragging; }
    QRubberBand* DragOutline() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A bar floated or docked again: the host lays the side out.
    void arrangementChanged();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Takes bar off any side and puts it into row at position (a row past
    // the last is a new one; a position past the row's end is its end).
    void InsertInRow(QWidget* bar, int row, int position);
    // A bar as the row layout sees it (DockRowLayout.h).
    CUIFDockRowLayout::Bar RowBar(const QWidget* bar) const;
    // Lays a row out in length (CUIFDockRowLayout): FALSE when it was too
    // short and its last bar moved to a row of its own after it.
    BOOL LayRow(int rowIndex, int length);
    // Makes a bar put into the rows one of the side's (its side, its
    // orientation, the side's signals and its drag), and shows it.
    void AttachBar(QWidget* bar);
    // A docked bar was deleted: it leaves its row.
    void ForgetBar(QObject* gone);
    // The frame's drags over the sides and its requests to dock again.
    void ConnectFloatingFrame(CUIFMiniDockFrameWnd* frame);
    int Thickness(const CUIFSizingControlBar* bar) const;
    int Length(const CUIFSizingControlBar* bar) const;
    void SetThickness(CUIFSizingControlBar* bar, int thickness);
    void SetLength(CUIFSizingControlBar* bar, int length);
    int MinLength(const CUIFSizingControlBar* bar) const;
    // A bar's extent along the row and across it (sizing bars: their
    // orientation size; others: their size hint).
    int Extent(const QWidget* bar) const;
    int Across(const QWidget* bar) const;
    // A bar of another kind: its gripper and the least length it can take
    // (a toolbar with a chevron: the chevron and one button); and its
    // extent as the row laid it out (shrunk, or its own).
    int MinExtent(const QWidget* bar) const;
    int LaidExtent(const QWidget* bar) const;
    QList<QWidget*> VisibleBars(int rowIndex) const;
    void BeginBarDrag(QWidget* bar, QPoint global, QPoint offset);
    void MoveBarDrag(QPoint global);
    void EndBarDrag(BOOL drop, QPoint global);
    // A floating frame's drag over the window's sides: the outline shows
    // where the bar lands; null side: it lands nowhere.
    CUIFDockBar* SideAt(QPoint global) const;
    void ShowLandingOutline(const QWidget* bar, QPoint global);
    void HideOutline();

    int m_id;
    QList<QList<QWidget*>> m_rows;
    // Sizes loaded while the side did not show, kept until it shows.
    BOOL m_holdLoadedSizes = FALSE;
    QHash<const QWidget*, int> m_shrunk; // bars of other kinds given less than their extent
    // A toolbar being dragged.
    QPointer<QWidget> m_dragged;
    BOOL m_dragging = FALSE;
    QPoint m_dragPress;  // global
    QPoint m_dragOffset; // the press in the bar
    QPointer<QWidget> m_outline;
};
