// A frame's toolbars floating in mini frames: torn off its menus and colour
// popups, or dragged off its bar rows and dock sides; docking them again in
// the bar rows or at a dock side.
#include "uiframework/frames/FrameWnd.h"

#include "uiframework/frames/FrameTearOffAgain.h"
#include "uiframework/bars/ToolBar.h"
#include "uiframework/docking/DockBar.h"
#include "uiframework/docking/MiniDockFrame.h"
#include "uiframework/docking/SizingControlBar.h"
#include "uiframework/bars/TearOffDrag.h"

namespace {
CUIFMiniDockFrameWnd* FloatingFrameOf(const QWidget* bar)
{
    return bar ? qobject_cast<CUIFMiniDockFrameWnd*>(bar->parentWidget()) : nullptr;
}

// The frame a bar belongs to: the first framework frame among its parents.
CUIFFrameWnd* OwnerFrameOf(QWidget* bar)
{
    for (QWidget* w = bar ? bar->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* frame = qobject_cast<CUIFFrameWnd*>(w))
            return frame;
    return nullptr;
}

CUIFDockBar* SideAt(const QWidget* window, QPoint global)
{
    for (CUIFDockBar* side : CUIFDockBar::SidesOf(window))
        if (side->IsDockPoint(global))
            return side;
    return nullptr;
}

void LeaveSide(QWidget* bar)
{
    if (auto* side = qobject_cast<CUIFDockBar*>(bar->parentWidget())) {
        side->RemoveControlBar(bar);
        emit side->arrangementChanged();
    }
}
} // namespace

void CUIFFrameWnd::KeepTornOffBar(CUIFToolBar* bar)
{
    m_core.RegisterTornOffBar(bar);
    // Only the address is used once the bar is gone.
    connect(bar, &QObject::destroyed, this, [this, bar] { m_core.UnregisterTornOffBar(bar); });
}

CUIFMiniDockFrameWnd* CUIFFrameWnd::FloatToolBar(CUIFToolBar* bar, QPoint framePos)
{
    if (!bar)
        return nullptr;
    if (CUIFMiniDockFrameWnd* frame = FloatingFrameOf(bar)) {
        frame->move(framePos);
        return frame;
    }
    const BOOL tornOff = m_core.GetTornOffBars().contains(bar);
    if (!tornOff && m_docked.contains(bar)) {
        m_undocked << bar; // still one of the frame's bars
        SetHomeRow(bar, int(m_docked.indexOf(bar)));
    }
    RemoveControlBar(bar);
    LeaveSide(bar);
    auto* frame = new CUIFMiniDockFrameWnd(this);
    // Level, wrapped at the width it floated with last.
    if (!bar->IsHorizontal())
        bar->SetHorizontal(TRUE);
    if (bar->GetWrapWidth() != CUIFDockBar::LastFloatWidth(bar))
        bar->SetWrapWidth(CUIFDockBar::LastFloatWidth(bar));
    frame->SetFloatingBar(bar);
    if (tornOff)
        KeepTornOffBar(bar);
    connect(frame, &CUIFMiniDockFrameWnd::dragEnded, this, [this, frame](QPoint at) {
        if (auto* floating = qobject_cast<CUIFToolBar*>(frame->FloatingBar()))
            DockToolBarAt(floating, at);
    });
    connect(frame, &CUIFMiniDockFrameWnd::dockRequested, this, [this, frame] {
        if (auto* floating = qobject_cast<CUIFToolBar*>(frame->FloatingBar()))
            DockToolBarInRows(floating);
    });
    frame->move(framePos);
    frame->ShowWithOwner();
    return frame;
}

void CUIFFrameWnd::ShowControlBar(QWidget* bar, BOOL show)
{
    if (!bar)
        return;
    bar->setVisible(show);
    if (CUIFMiniDockFrameWnd* frame = FloatingFrameOf(bar)) {
        if (show)
            frame->ShowWithOwner();
        else
            frame->hide();
    }
}

BOOL CUIFFrameWnd::IsControlBarShown(const QWidget* bar) const
{
    if (!bar)
        return FALSE;
    if (const CUIFMiniDockFrameWnd* frame = FloatingFrameOf(bar))
        return !bar->isHidden() && !frame->isHidden();
    return bar->isVisibleTo(this);
}

BOOL CUIFFrameWnd::TakeToolBarForDocking(CUIFToolBar* bar)
{
    const BOOL tornOff = m_core.GetTornOffBars().contains(bar);
    if (CUIFMiniDockFrameWnd* frame = FloatingFrameOf(bar)) {
        CUIFDockBar::RememberFloat(bar, frame->pos(), bar->GetWrapWidth());
        frame->TakeFloatingBar();
        frame->hide();
        frame->deleteLater();
    }
    return tornOff;
}

BOOL CUIFFrameWnd::DockToolBarAt(CUIFToolBar* bar, QPoint global)
{
    if (!bar)
        return FALSE;
    const BOOL rows = QRect(0, 0, width(), ClientAreaRect().top() + kDockZone).contains(mapFromGlobal(global));
    CUIFDockBar* side = rows ? nullptr : SideAt(this, global);
    if (rows) {
        DockToolBarInRows(bar);
        return TRUE;
    }
    if (!side)
        return FALSE;
    const BOOL tornOff = TakeToolBarForDocking(bar);
    if (!tornOff && m_docked.contains(bar))
        m_undocked << bar;
    RemoveControlBar(bar);
    side->DockControlBarAt(bar, global);
    if (tornOff)
        KeepTornOffBar(bar);
    emit side->arrangementChanged();
    return TRUE;
}

void CUIFFrameWnd::DockToolBarOnSide(CUIFToolBar* bar, CUIFDockBar* side)
{
    if (!bar || !side)
        return;
    const BOOL tornOff = TakeToolBarForDocking(bar);
    if (!tornOff && m_docked.contains(bar))
        m_undocked << bar;
    RemoveControlBar(bar);
    side->DockControlBar(static_cast<QWidget*>(bar));
    if (tornOff)
        KeepTornOffBar(bar);
    emit side->arrangementChanged();
}

void CUIFFrameWnd::DockToolBarInRows(CUIFToolBar* bar)
{
    if (!bar || GetDockedBars().contains(bar))
        return;
    const BOOL tornOff = TakeToolBarForDocking(bar);
    LeaveSide(bar);
    // One row, level.
    if (bar->GetWrapWidth() != 32767)
        bar->SetWrapWidth(32767);
    if (!bar->IsHorizontal())
        bar->SetHorizontal(TRUE);
    AddControlBar(bar);
    // A bar of the rows goes back to the row it was floated from.
    if (const int home = HomeRow(bar); !tornOff && home >= 0)
        MoveControlBar(bar, home);
    if (tornOff)
        KeepTornOffBar(bar);
}

namespace {
const char* const kHomeRow = "uifHomeRow";
}

int CUIFFrameWnd::HomeRow(const CUIFToolBar* bar)
{
    const QVariant row = bar ? bar->property(kHomeRow) : QVariant();
    return row.isValid() ? row.toInt() : -1;
}

void CUIFFrameWnd::SetHomeRow(CUIFToolBar* bar, int row)
{
    if (bar)
        bar->setProperty(kHomeRow, row);
}

void CUIFFrameWnd::InstallTearOffFloating()
{
    // A bar torn off a frame's menu floats in a mini frame over that frame,
    // and the drop docks it where it lands on the bar rows or a side.
    CUIFTearOffDrag::tornOffBar = &TornOffBarOf;
    CUIFTearOffDrag::floatingFrameFor = [](CUIFToolBar* bar, CUIFTearOffDrag* drag) -> QWidget* {
        if (drag->IsExisting()) {
            CUIFFrameWnd* owner = OwnerFrameOf(bar);
            return owner ? FloatTornOffBarAgain(*owner, bar, drag) : nullptr;
        }
        auto* frame = qobject_cast<CUIFFrameWnd*>(bar ? bar->parentWidget() : nullptr);
        if (!frame)
            return nullptr;
        frame->KeepTornOffBar(bar);
        // A cancelled drag's bar leaves the frame at once: the frame neither
        // keeps nor stores it (only its address is used).
        connect(drag, &CUIFTearOffDrag::finished, frame, [frame, bar](bool dropped) {
            if (!dropped)
                frame->Core().UnregisterTornOffBar(bar);
        });
        return frame->FloatToolBar(bar, bar->pos());
    };
    CUIFTearOffDrag::droppedAt = [](CUIFToolBar* bar, QPoint global) {
        CUIFFrameWnd* frame = OwnerFrameOf(bar);
        if (frame && bar->CUIFToolBar::IsFloating())
            frame->DockToolBarAt(bar, global);
    };
}
