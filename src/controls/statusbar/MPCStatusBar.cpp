#include "controls/statusbar/MPCStatusBar.h"

MPCStatusBar::MPCStatusBar(QWidget* parent)
    : CStatusBar(parent)
{
}

MPCStatusBar::~MPCStatusBar()
{
    // The controls belong to their creators: they are only put away here.
    for (MPCStatusBarPaneControlInfo* info : m_controls) {
        if (info->window)
            info->window->hide();
        delete info;
    }
    m_controls.clear();
}

BOOL MPCStatusBar::AddPaneControl(QWidget* control, UINT paneCommand, BOOL flag)
{
    for (const MPCStatusBarPaneControlInfo* info : m_controls) {
        if (info->paneCommand == paneCommand)
            return FALSE;
    }
    if (CommandToIndex(paneCommand) == -1)
        return FALSE;
    auto* info = new MPCStatusBarPaneControlInfo;
    info->window = control;
    info->paneCommand = paneCommand;
    info->flag = flag;
    m_controls.append(info);
    if (control && control->parentWidget() != this) {
        control->setParent(this);
        control->show();
    }
    RepositionControls();
    update();
    return TRUE;
}

void MPCStatusBar::OnPanesChanged()
{
    RepositionControls();
}

int MPCStatusBar::PaneWidthForControl(int controlWidth) const
{
    int h = 0, v = 0, s = 0;
    GetBorders(h, v, s);
    return controlWidth + 2 * (h + s) - kPaneExtra;
}

void MPCStatusBar::RepositionControls()
{
    int h = 0, v = 0, s = 0;
    GetBorders(h, v, s);
    for (const MPCStatusBarPaneControlInfo* info : m_controls) {
        if (!info->window)
            continue;
        const int index = CommandToIndex(info->paneCommand);
        if (index < 0)
            continue;
        const QRect pane = GetItemRect(index);
        QRect target = pane;
        if (!(GetPaneStyle(index) & 1))
            target = pane.adjusted(h + s, v, -(h + s), -v);
        info->window->setGeometry(target);
        info->window->update();
    }
}
