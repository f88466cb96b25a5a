#include "uiframework/frames/FrameTearOffAgain.h"

#include "uiframework/frames/FrameWnd.h"
#include "uiframework/bars/TearOffDrag.h"
#include "uiframework/bars/ToolBar.h"
#include "uiframework/docking/DockBar.h"
#include "uiframework/docking/MiniDockFrame.h"

#include <QPointer>

#include <optional>

CUIFToolBar* TornOffBarOf(QWidget* host, UINT id)
{
    // The host may be a window of the frame's (a floating bar's frame).
    for (QWidget* w = host; w; w = w->parentWidget())
        if (auto* frame = qobject_cast<CUIFFrameWnd*>(w)) {
            for (CUIFToolBar* bar : frame->Core().GetTornOffBars())
                if (bar->GetBarId() == id)
                    return bar;
            return nullptr;
        }
    return nullptr;
}

QWidget* FloatTornOffBarAgain(CUIFFrameWnd& owner, CUIFToolBar* bar, CUIFTearOffDrag* drag)
{
    // Where the bar is now: floating (and where), at a dock side (and at
    // which point of it), in the bar rows; shown or closed.
    auto* mini = qobject_cast<CUIFMiniDockFrameWnd*>(bar->parentWidget());
    const std::optional<QPoint> floatedAt = mini ? std::optional<QPoint>(mini->pos()) : std::nullopt;
    const QPointer<CUIFDockBar> side = qobject_cast<CUIFDockBar*>(bar->parentWidget());
    const QPoint dockedAt = bar->mapToGlobal(bar->rect().center());
    const bool shown = !bar->isHidden() && (!mini || !mini->isHidden());

    CUIFMiniDockFrameWnd* frame = owner.FloatToolBar(bar, bar->mapToGlobal(QPoint()));
    if (!frame)
        return nullptr;
    bar->show();
    frame->show();
    frame->raise();
    const QPointer<CUIFToolBar> guard(bar);
    QObject::connect(drag, &CUIFTearOffDrag::finished, &owner, [=, &owner](bool dropped) {
        if (dropped || !guard)
            return;
        if (floatedAt)
            owner.FloatToolBar(guard, *floatedAt);
        else if (!side || !owner.DockToolBarAt(guard, dockedAt))
            side ? owner.DockToolBarOnSide(guard, side) : owner.DockToolBarInRows(guard);
        if (!shown) {
            if (auto* again = qobject_cast<CUIFMiniDockFrameWnd*>(guard->parentWidget()))
                again->hide();
            else
                guard->hide();
        }
    });
    return frame;
}
