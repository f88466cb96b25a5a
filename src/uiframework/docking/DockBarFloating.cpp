// Floating a dock side's bars (sizing bars and toolbars) in mini frames and
// docking them again; where a bar floated last.

#include "uiframework/docking/DockBar.h"

#include "uiframework/bars/ToolBar.h"
#include "uiframework/docking/MiniDockFrame.h"
#include "uiframework/docking/SizingControlBar.h"

#include <QPointer>

#include <algorithm>
#include <memory>

CUIFMiniDockFrameWnd* CUIFDockBar::FloatControlBar(CUIFSizingControlBar* bar, QPoint global, QPoint offset, BOOL drag)
{
    if (!bar)
        return nullptr;
    // Where it was, to go back when the drag that floats it is given up:
    // before the bar that followed it, or in a row of its own.
    int row = -1;
    QWidget* next = nullptr;
    for (int r = 0; r < m_rows.size() && row < 0; ++r)
        if (const int i = int(m_rows[r].indexOf(bar)); i >= 0) {
            row = m_rows[r].size() > 1 ? r : -1;
            next = i + 1 < m_rows[r].size() ? m_rows[r][i + 1] : nullptr;
            if (row < 0)
                next = r + 1 < m_rows.size() ? m_rows[r + 1].value(0) : nullptr; // the row it went before
        }
    QPointer<QWidget> neighbour = row >= 0 ? next : nullptr, rowAfter = row < 0 ? next : nullptr;
    const QPointer<QWidget> anchor = row >= 0 ? m_rows[row].value(m_rows[row].indexOf(bar) == 0 ? 1 : 0) : nullptr;
    RemoveControlBar(bar);
    auto* frame = new CUIFMiniDockFrameWnd(window());
    frame->SetBar(bar);
    bar->show();
    // The cursor keeps its place across the bar and lands in the caption.
    const QPoint inFrame(std::clamp(offset.x() + CUIFMiniDockFrameWnd::kBorder, CUIFMiniDockFrameWnd::kBorder,
                                    frame->width() - 3 * CUIFMiniDockFrameWnd::kButton),
                         CUIFMiniDockFrameWnd::kBorder + CUIFMiniDockFrameWnd::kCaption / 2);
    frame->move(global - inFrame);
    frame->ShowWithOwner();
    ConnectFloatingFrame(frame);
    // Giving up the drag that floated the bar puts it back where it was;
    // a later drag given up leaves the frame where that drag began.
    auto floating = std::make_shared<bool>(drag);
    connect(frame, &CUIFMiniDockFrameWnd::dragEnded, this, [floating] { *floating = false; });
    connect(frame, &CUIFMiniDockFrameWnd::dragCancelled, this,
            [this, frame, floating, neighbour, rowAfter, anchor] {
                HideOutline();
                if (!*floating)
                    return;
                *floating = false;
                CUIFSizingControlBar* bar = frame->TakeBar();
                if (!bar)
                    return;
                frame->hide();
                frame->deleteLater();
                int row = -1, position = -1;
                for (int r = 0; r < m_rows.size(); ++r) {
                    if (anchor && m_rows[r].contains(anchor.data())) {
                        row = r;
                        position = neighbour ? int(m_rows[r].indexOf(neighbour.data())) : -1;
                    }
                }
                if (row < 0 && !anchor) {
                    // It had a row of its own: a new one where that was.
                    row = int(m_rows.size());
                    for (int r = 0; r < m_rows.size(); ++r)
                        if (rowAfter && m_rows[r].contains(rowAfter.data()))
                            row = r;
                    m_rows.insert(row, QList<QWidget*>());
                    position = 0;
                }
                DockControlBar(bar, row, position);
                emit arrangementChanged();
            });
    if (drag)
        frame->BeginDrag(inFrame);
    emit arrangementChanged();
    return frame;
}

void CUIFDockBar::DockFloatingBar(CUIFMiniDockFrameWnd* frame)
{
    DockFloatingBarAt(frame, QPoint(), FALSE);
}

void CUIFDockBar::ConnectFloatingFrame(CUIFMiniDockFrameWnd* frame)
{
    frame->homeDockBarId = m_id;
    // While the frame is dragged the outline shows where the bar would
    // land; the side under the drop takes it into that row and place.
    connect(frame, &CUIFMiniDockFrameWnd::dragMoved, this,
            [this, frame](QPoint at) { ShowLandingOutline(frame->FloatingBar(), at); });
    connect(frame, &CUIFMiniDockFrameWnd::dragEnded, this, [this, frame](QPoint at) {
        HideOutline();
        if (CUIFDockBar* side = SideAt(at))
            side->DockFloatingBarAt(frame, at);
    });
    connect(frame, &CUIFMiniDockFrameWnd::dockRequested, this, [this, frame] { DockFloatingBar(frame); });
}

CUIFMiniDockFrameWnd* CUIFDockBar::FloatBarAt(QWidget* bar, QPoint framePos)
{
    bool docked = false;
    for (const QList<QWidget*>& row : m_rows)
        docked = docked || row.contains(bar);
    if (!bar || !docked)
        return nullptr;
    CUIFMiniDockFrameWnd* frame = nullptr;
    if (auto* sizing = qobject_cast<CUIFSizingControlBar*>(bar)) {
        frame = FloatControlBar(sizing, framePos, QPoint(), FALSE);
    } else {
        RemoveControlBar(bar);
        frame = new CUIFMiniDockFrameWnd(window());
        // A toolbar lies level and wraps at the width it floated with last.
        if (auto* toolbar = qobject_cast<CUIFToolBar*>(bar)) {
            toolbar->SetHorizontal(TRUE);
            toolbar->SetWrapWidth(LastFloatWidth(bar));
        }
        frame->SetFloatingBar(bar);
        ConnectFloatingFrame(frame);
        // Placed before it is shown: a frame shown first and moved after
        // races the window manager, which may place it itself meanwhile.
        frame->move(framePos);
        frame->ShowWithOwner();
        emit arrangementChanged();
    }
    if (frame)
        frame->move(framePos);
    return frame;
}

namespace {
const char* const kFloatPos = "uifFloatPos";
const char* const kFloatWidth = "uifFloatWidth";
} // namespace

QPoint CUIFDockBar::LastFloatPos(const QWidget* bar)
{
    return bar ? bar->property(kFloatPos).toPoint() : QPoint();
}

int CUIFDockBar::LastFloatWidth(const QWidget* bar)
{
    const QVariant width = bar ? bar->property(kFloatWidth) : QVariant();
    return width.isValid() ? width.toInt() : 32767;
}

void CUIFDockBar::RememberFloat(QWidget* bar, QPoint framePos, int width)
{
    if (!bar)
        return;
    bar->setProperty(kFloatPos, framePos);
    bar->setProperty(kFloatWidth, width);
}

void CUIFDockBar::DockFloatingBarAt(CUIFMiniDockFrameWnd* frame, QPoint global, BOOL atPoint)
{
    if (!frame || !frame->FloatingBar())
        return;
    const auto* toolbar = qobject_cast<const CUIFToolBar*>(frame->FloatingBar());
    RememberFloat(frame->FloatingBar(), frame->pos(), toolbar ? toolbar->GetWrapWidth() : 32767);
    QWidget* bar = frame->TakeFloatingBar();
    frame->hide();
    frame->deleteLater();
    if (atPoint)
        DockControlBarAt(bar, global);
    else
        DockControlBar(bar);
    emit arrangementChanged();
}

BOOL CUIFDockBar::IsDockPoint(QPoint global) const
{
    if (!isVisible())
        return FALSE;
    QRect zone(mapToGlobal(QPoint(0, 0)), size());
    switch (GetDockBarId()) {
    case AFX_IDW_DOCKBAR_LEFT:
        zone.setRight(zone.right() + kDockZone);
        break;
    case AFX_IDW_DOCKBAR_RIGHT:
        zone.setLeft(zone.left() - kDockZone);
        break;
    case AFX_IDW_DOCKBAR_TOP:
        zone.setBottom(zone.bottom() + kDockZone);
        break;
    default:
        zone.setTop(zone.top() - kDockZone);
        break;
    }
    return zone.contains(global);
}
