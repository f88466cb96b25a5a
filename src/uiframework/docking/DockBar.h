#pragma once
// One side of a frame where sizing bars dock, in rows: on the left or right
// a row is a column of bars stacked top to bottom, at the top or bottom a
// row is a line of bars side by side. The bars of a row share its length
// (the side's length) and take the row's largest thickness; the edge between
// two bars of a row resizes both, a bar can take its whole row (expand) or
// leave it (hide). The arrangement (rows, order, visibility) and every bar's
// sizes are stored and come back exactly.
//
// Layout follows the rows' rules: a bar shown again keeps its length and the
// others give up pixels one at a time in row order; when the side is too
// short for a row's minimum lengths the bar being laid out moves to a row of
// its own.

#include "platform/core/WinTypes.h"

#include <QList>
#include <QString>
#include <QWidget>

class CUIFMiniDockFrameWnd;
class CUIFSizingControlBar;

class CUIFDockBar : public QWidget {
    Q_OBJECT
public:
    // id: AFX_IDW_DOCKBAR_TOP, _LEFT, _RIGHT or _BOTTOM.
    explicit CUIFDockBar(int id, QWidget* parent = nullptr);

    int GetDockBarId() const { return m_id; }
    BOOL IsHorizontal() const;

    // Docks a bar into row (-1: a new row after the others) at position
    // (-1: the row's end). The dock bar becomes its parent.
    void DockControlBar(CUIFSizingControlBar* bar, int row = -1, int position = -1);
    // Takes a bar out (the caller owns it again).
    void RemoveControlBar(CUIFSizingControlBar* bar);
    void ShowControlBar(CUIFSizingControlBar* bar, BOOL show);

    const QList<QList<CUIFSizingControlBar*>>& Rows() const { return m_rows; }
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
    // and each bar's own state. Loading rearranges the docked bars it names.
    BOOL SaveState(const QString& profile = QString());
    BOOL LoadState(const QString& profile = QString());

    // Floating (DockBarFloating.cpp). A docked bar whose caption is dragged
    // away floats in a mini frame of this side's window, the frame's caption
    // under the cursor, and the drag goes on with the frame; a frame dropped
    // on the side (or double-clicked on its caption) docks its bar again in
    // a row of its own.
    CUIFMiniDockFrameWnd* FloatControlBar(CUIFSizingControlBar* bar, QPoint global, QPoint offset, BOOL drag);
    void DockFloatingBar(CUIFMiniDockFrameWnd* frame);
    // Where a dropped frame docks: the side, widened towards the content
    // by kDockZone (an empty side is one pixel wide).
    BOOL IsDockPoint(QPoint global) const;
    static constexpr int kDockZone = 24;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A bar floated or docked again: the host lays the side out.
    void arrangementChanged();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // Fits the row into length; FALSE when it had to move the bar away.
    BOOL FitRow(int rowIndex, CUIFSizingControlBar* laidOut, int length);
    int Thickness(const CUIFSizingControlBar* bar) const;
    int Length(const CUIFSizingControlBar* bar) const;
    void SetThickness(CUIFSizingControlBar* bar, int thickness);
    void SetLength(CUIFSizingControlBar* bar, int length);
    int MinLength(const CUIFSizingControlBar* bar) const;

    int m_id;
    QList<QList<CUIFSizingControlBar*>> m_rows;
};
