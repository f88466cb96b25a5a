#include "uiframework/docking/DockSiteState.h"

#include "uiframework/bars/ToolBar.h"
#include "uiframework/docking/DockBar.h"
#include "uiframework/docking/MiniDockFrame.h"
#include "uiframework/docking/SizingControlBar.h"
#include "uiframework/foundation/Registry.h"

#include <QList>
#include <QWidget>

namespace {
QString FloatingKey(const QString& profile)
{
    return BuildRegistryPath(QStringLiteral("VOVDockBar"), profile) + QStringLiteral("Floating");
}

// The mini frames floating over the window, with a bar.
QList<CUIFMiniDockFrameWnd*> FramesOf(QWidget* window)
{
    QList<CUIFMiniDockFrameWnd*> frames;
    for (CUIFMiniDockFrameWnd* frame : window->findChildren<CUIFMiniDockFrameWnd*>(Qt::FindDirectChildrenOnly))
        if (frame->FloatingBar())
            frames << frame;
    return frames;
}

QWidget* DockedBar(const QList<CUIFDockBar*>& sides, DWORD id)
{
    for (const CUIFDockBar* side : sides)
        for (const QList<QWidget*>& row : side->BarRows())
            for (QWidget* bar : row)
                if (CUIFDockBar::StoredIdOf(bar) == id)
                    return bar;
    return nullptr;
}
} // namespace

BOOL CUIFDockSiteState::Save(QWidget* window, const QString& profile)
{
    if (!window)
        return FALSE;
    BOOL ok = TRUE;
    for (CUIFDockBar* side : CUIFDockBar::SidesOf(window))
        ok = side->SaveState(profile) && ok;
    QList<DWORD> values;
    for (CUIFMiniDockFrameWnd* frame : FramesOf(window)) {
        QWidget* bar = frame->FloatingBar();
        const DWORD id = CUIFDockBar::StoredIdOf(bar);
        // Bars floated off the frame's rows or torn off its menus are the
        // frame's to store (no side floated them).
        if (id == 0 || frame->homeDockBarId == 0)
            continue;
        const auto* toolbar = qobject_cast<const CUIFToolBar*>(bar);
        values << id << DWORD(frame->homeDockBarId) << DWORD(qint32(frame->x())) << DWORD(qint32(frame->y()))
               << DWORD(frame->isVisible() ? 1 : 0) << DWORD(toolbar ? toolbar->GetWrapWidth() : 32767);
        if (auto* sizing = qobject_cast<CUIFSizingControlBar*>(bar))
            ok = sizing->SaveState(profile) && ok;
    }
    CUIFRegistry reg(FALSE, FALSE);
    return reg.CreateKey(FloatingKey(profile)) && reg.Write(QStringLiteral("Bars"), values) && ok;
}

BOOL CUIFDockSiteState::Load(QWidget* window, const QString& profile)
{
    if (!window)
        return FALSE;
    const QList<CUIFDockBar*> sides = CUIFDockBar::SidesOf(window);
    BOOL any = FALSE;
    for (CUIFDockBar* side : sides) {
        if (side->LoadState(profile)) {
            any = TRUE;
            emit side->arrangementChanged();
        }
    }
    CUIFRegistry reg(FALSE, TRUE);
    QList<DWORD> values;
    if (!reg.Open(FloatingKey(profile)) || !reg.Read(QStringLiteral("Bars"), values) ||
        values.size() % kValuesPerBar != 0 || sides.isEmpty())
        return any;
    for (int i = 0; i < values.size(); i += kValuesPerBar) {
        QWidget* bar = DockedBar(sides, values[i]);
        if (!bar)
            continue;
        // The side it floated from takes it back on a double click.
        CUIFDockBar* home = sides.first();
        for (CUIFDockBar* side : sides)
            if (side->GetDockBarId() == int(values[i + 1]))
                home = side;
        auto* sizing = qobject_cast<CUIFSizingControlBar*>(bar);
        if (sizing)
            sizing->LoadState(profile); // its floating size and roll-up
        const QPoint at(qint32(values[i + 2]), qint32(values[i + 3]));
        CUIFDockBar::RememberFloat(bar, at, int(values[i + 5]));
        if (bar->parentWidget() != home)
            home->DockControlBar(bar); // its frame then belongs to that side
        CUIFMiniDockFrameWnd* frame = home->FloatBarAt(bar, at);
        if (!frame)
            continue;
        if (values[i + 4] == 0)
            frame->StayHidden();
        any = TRUE;
    }
    return any;
}
