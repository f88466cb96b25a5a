#include "uiframework/frames/MDIChildWnd.h"

CUIFMDIChildWnd::CUIFMDIChildWnd(QWidget* parent, Qt::WindowFlags flags)
    : QMdiSubWindow(parent, flags)
{
}

void CUIFMDIChildWnd::ForceMaximized()
{
    if (!isMaximized() && !isMinimized())
        m_normalRect = geometry();
    showMaximized();
}

void CUIFMDIChildWnd::showEvent(QShowEvent* event)
{
    QMdiSubWindow::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = TRUE;
        if (!HasSystemMenu())
            ForceMaximized();
    }
}

void CUIFMDIChildWnd::SetSystemMenu(BOOL on)
{
    if (bool(on) == bool(HasSystemMenu()))
        return;
    const bool visible = isVisible();
    Qt::WindowFlags flags = windowFlags() | Qt::CustomizeWindowHint;
    flags.setFlag(Qt::WindowSystemMenuHint, on);
    setWindowFlags(flags);
    if (!visible)
        return;
    if (on) {
        showNormal();
        if (!m_normalRect.isEmpty())
            setGeometry(m_normalRect);
    } else {
        ForceMaximized();
    }
}
