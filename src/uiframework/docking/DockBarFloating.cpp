// Floating a dock side's bars in mini frames and docking them again.

#include "uiframework/docking/DockBar.h"

#include "uiframework/docking/MiniDockFrame.h"
#include "uiframework/docking/SizingControlBar.h"

#include <algorithm>

CUIFMiniDockFrameWnd* CUIFDockBar::FloatControlBar(CUIFSizingControlBar* bar, QPoint global, QPoint offset, BOOL drag)
{
    if (!bar)
        return nullptr;
    RemoveControlBar(bar);
    auto* frame = new CUIFMiniDockFrameWnd(window());
    frame->SetBar(bar);
    bar->show();
    // The cursor keeps its place across the bar and lands in the caption.
    const QPoint inFrame(std::clamp(offset.x() + CUIFMiniDockFrameWnd::kBorder, CUIFMiniDockFrameWnd::kBorder,
                                    frame->width() - 3 * CUIFMiniDockFrameWnd::kButton),
                         CUIFMiniDockFrameWnd::kBorder + CUIFMiniDockFrameWnd::kCaption / 2);
    frame->move(global - inFrame);
    frame->show();
    connect(frame, &CUIFMiniDockFrameWnd::dragEnded, this, [this, frame](QPoint at) {
        if (IsDockPoint(at))
            DockFloatingBar(frame);
    });
    connect(frame, &CUIFMiniDockFrameWnd::dockRequested, this, [this, frame] { DockFloatingBar(frame); });
    if (drag)
        frame->BeginDrag(inFrame);
    emit arrangementChanged();
    return frame;
}

void CUIFDockBar::DockFloatingBar(CUIFMiniDockFrameWnd* frame)
{
    CUIFSizingControlBar* bar = frame ? frame->TakeBar() : nullptr;
    if (!bar)
        return;
    frame->hide();
    frame->deleteLater();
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
