#include "GalleryDockState.h"

#include "uiframework/bars/ToolBar.h"
#include "uiframework/docking/DockBar.h"
#include "uiframework/docking/MiniDockFrame.h"
#include "uiframework/docking/SizingControlBar.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/bars/PopupMenu.h"

#include <algorithm>

namespace {
QString Hex(DWORD id)
{
    return QString::number(id, 16);
}

QWidget* DockedBar(CUIFFrameWnd& frame, DWORD id)
{
    for (const CUIFDockBar* side : CUIFDockBar::SidesOf(&frame))
        for (const QList<QWidget*>& row : side->BarRows())
            for (QWidget* bar : row)
                if (CUIFDockBar::StoredIdOf(bar) == id)
                    return bar;
    return nullptr;
}

CUIFMiniDockFrameWnd* FloatingFrame(CUIFFrameWnd& frame, DWORD id)
{
    for (CUIFMiniDockFrameWnd* mini : frame.findChildren<CUIFMiniDockFrameWnd*>(Qt::FindDirectChildrenOnly))
        if (mini->FloatingBar() && CUIFDockBar::StoredIdOf(mini->FloatingBar()) == id && mini->isVisible())
            return mini;
    return nullptr;
}

std::optional<QPoint> Shown(const QWidget* widget, QPoint local)
{
    if (!widget || !widget->isVisible())
        return std::nullopt;
    return widget->mapToGlobal(local);
}
} // namespace

std::optional<QPoint> GalleryDockWhere(CUIFFrameWnd& frame, const QString& name)
{
    const DWORD id = name.section(u':', 1).toUInt(nullptr, 16);
    if (name.startsWith(QLatin1String("caption:"))) {
        auto* bar = qobject_cast<CUIFSizingControlBar*>(DockedBar(frame, id));
        // Left of the caption's buttons.
        return bar ? Shown(bar, bar->GetCaptionRect().center() - QPoint(bar->GetCaptionRect().width() / 4, 0))
                   : std::nullopt;
    }
    if (name.startsWith(QLatin1String("grip:"))) {
        QWidget* bar = DockedBar(frame, id);
        auto* side = bar ? qobject_cast<CUIFDockBar*>(bar->parentWidget()) : nullptr;
        if (side)
            return Shown(side, side->GripperRect(bar).center());
        // A bar in the frame's rows, under the menu bar.
        const QRect gripper = frame.BarGripperRect(frame.FindControlBar(id));
        return gripper.isEmpty() ? std::nullopt : Shown(&frame, gripper.center());
    }
    if (name.startsWith(QLatin1String("float:"))) {
        const CUIFMiniDockFrameWnd* mini = FloatingFrame(frame, id);
        return mini ? Shown(mini, CUIFMiniDockFrameWnd::CaptionRectFor(mini->rect()).topLeft() + QPoint(20, 8))
                    : std::nullopt;
    }
    if (name == QLatin1String("popup.tearoff")) {
        CUIFPopupMenu* popup = CUIFPopupMenu::GetActiveMenu();
        return popup && popup->IsAnimationDone() && !popup->TearOffRect().isNull()
                   ? Shown(popup, popup->TearOffRect().center())
                   : std::nullopt;
    }
    if (name == QLatin1String("content")) {
        const QRect client = frame.ClientAreaRect();
        return Shown(&frame, QPoint(client.center().x(), client.top() + client.height() / 3));
    }
    return std::nullopt;
}

QStringList GalleryDockState(CUIFFrameWnd& frame)
{
    QStringList lines;
    for (const CUIFDockBar* side : CUIFDockBar::SidesOf(&frame)) {
        QStringList rows;
        for (const QList<QWidget*>& row : side->BarRows()) {
            QStringList bars;
            for (const QWidget* bar : row)
                bars << Hex(CUIFDockBar::StoredIdOf(bar)) + (bar->isHidden() ? QStringLiteral("-") : QString());
            rows << bars.join(u',');
        }
        lines << QStringLiteral("DOCK side %1 %2").arg(side->GetDockBarId()).arg(rows.join(u';'));
    }
    // The shown bars' sizes, which a restart keeps too (a pixel or two aside).
    for (const CUIFDockBar* side : CUIFDockBar::SidesOf(&frame)) {
        QStringList sizes;
        for (const QList<QWidget*>& row : side->BarRows())
            for (const QWidget* bar : row)
                if (!bar->isHidden())
                    sizes << QStringLiteral("%1=%2x%3").arg(Hex(CUIFDockBar::StoredIdOf(bar))).arg(bar->width()).arg(bar->height());
        lines << QStringLiteral("SIZES side %1 %2").arg(side->GetDockBarId()).arg(sizes.join(u','));
    }
    lines << QStringLiteral("WINDOW %1x%2").arg(frame.width()).arg(frame.height());
    QStringList rows;
    for (const CUIFToolBar* bar : frame.GetDockedBars())
        rows << Hex(bar->GetBarId()) + (bar->isHidden() ? QStringLiteral("-") : QString());
    lines << QStringLiteral("DOCK rows %1").arg(rows.join(u','));
    QStringList floating;
    for (const CUIFMiniDockFrameWnd* mini : frame.findChildren<CUIFMiniDockFrameWnd*>(Qt::FindDirectChildrenOnly))
        if (mini->FloatingBar())
            floating << QStringLiteral("DOCK float %1 %2 %3 %4")
                            .arg(Hex(CUIFDockBar::StoredIdOf(mini->FloatingBar())))
                            .arg(mini->x())
                            .arg(mini->y())
                            .arg(mini->isVisible() ? 1 : 0);
    std::sort(floating.begin(), floating.end());
    lines << floating;
    for (const CUIFToolBar* bar : frame.Core().GetTornOffBars()) {
        QString place = QStringLiteral("rows");
        if (const auto* side = qobject_cast<const CUIFDockBar*>(bar->parentWidget()))
            place = QString::number(side->GetDockBarId());
        else if (qobject_cast<const CUIFMiniDockFrameWnd*>(bar->parentWidget()))
            place = QStringLiteral("floating");
        lines << QStringLiteral("DOCK torn %1 %2").arg(Hex(bar->GetBarId()), place);
    }
    return lines;
}

bool GalleryDockDragging(CUIFFrameWnd& frame)
{
    for (const CUIFDockBar* side : CUIFDockBar::SidesOf(&frame))
        if (side->IsDraggingBar())
            return true;
    for (const CUIFMiniDockFrameWnd* mini : frame.findChildren<CUIFMiniDockFrameWnd*>(Qt::FindDirectChildrenOnly))
        if (mini->IsDragging())
            return true;
    return false;
}
