// The tasks pane's pages and its history of visited pages: moving between
// pages, Back, Forward and Home, the navigation toolbar's commands and lists,
// and the pane's title as the navigation shows it.

#include "uiframework/panes/TasksPane.h"

#include "uiframework/panes/TasksPaneToolBar.h"

void CUIFTasksPane::SetMaxHistory(int count)
{
    m_history.SetMax(count);
    UpdateNavigation();
}

void CUIFTasksPane::PushHistory(int page)
{
    m_history.Push(page);
}

void CUIFTasksPane::SetActivePage(int page)
{
    if (page < 0 || page >= GetPageCount() || page == GetActivePage())
        return;
    const int oldPage = GetActivePage();
    m_history.Visit(page);
    ChangePage(oldPage);
}

void CUIFTasksPane::Back()
{
    GoBack(1);
}

void CUIFTasksPane::Forward()
{
    GoForward(1);
}

BOOL CUIFTasksPane::GoBack(int steps)
{
    const int oldPage = GetActivePage();
    if (!m_history.Back(steps))
        return FALSE;
    ChangePage(oldPage);
    return TRUE;
}

BOOL CUIFTasksPane::GoForward(int steps)
{
    const int oldPage = GetActivePage();
    if (!m_history.Forward(steps))
        return FALSE;
    ChangePage(oldPage);
    return TRUE;
}

CUIFMenu CUIFTasksPane::CreatePagesMenu() const
{
    CUIFMenu menu;
    for (int i = 0; i < GetPageCount() && i < kTasksListMax; ++i) {
        QString text = PageName(i);
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        menu.AddCommand(kTasksPageEntryFirst + UINT(i), text).SetFlag(CUIFMenuItem::Checked, i == GetActivePage());
    }
    return menu;
}

BOOL CUIFTasksPane::OnNavigationCommand(UINT id)
{
    auto inList = [id](UINT first) { return id >= first && id < first + UINT(kTasksListMax); };
    if (id == ID_TASKS_BACK)
        Back();
    else if (id == ID_TASKS_FORWARD)
        Forward();
    else if (id == ID_TASKS_HOME)
        Home();
    else if (id == ID_TASKS_OTHER)
        OnOtherNavigation();
    else if (inList(kTasksBackEntryFirst))
        GoBack(int(id - kTasksBackEntryFirst) + 1);
    else if (inList(kTasksForwardEntryFirst))
        GoForward(int(id - kTasksForwardEntryFirst) + 1);
    else if (inList(kTasksPageEntryFirst))
        SetActivePage(int(id - kTasksPageEntryFirst));
    else
        return FALSE;
    return TRUE;
}

void CUIFTasksPane::Home()
{
    SetActivePage(0);
}

QStringList CUIFTasksPane::GetPreviousPages() const
{
    QStringList names;
    for (int page : m_history.Previous())
        names.append(PageName(page));
    return names;
}

QStringList CUIFTasksPane::GetNextPages() const
{
    QStringList names;
    for (int page : m_history.Next())
        names.append(PageName(page));
    return names;
}

void CUIFTasksPane::ChangePage(int oldPage)
{
    // The old page is named, not its history entry: with one entry kept the
    // entry is overwritten before the change.
    if (oldPage == GetActivePage()) {
        UpdateNavigation();
        return;
    }
    for (auto& group : m_groups)
        if (group->page == oldPage)
            for (auto& task : group->tasks)
                if (task->window)
                    task->window->hide();
    m_hotTask = m_pressedTask = nullptr;
    m_hotCaption = m_pressedCaption = nullptr;
    m_animatedGroup = nullptr;
    m_scrollPos = 0;
    UpdateNavigation();
    emit pageActivated(GetActivePage());
    RecalcLayout();
    LayoutTasks();
    update();
}

BOOL CUIFTasksPane::NavigationShown() const
{
    return GetPageCount() > 1 || alwaysShowToolBar;
}

void CUIFTasksPane::UpdateNavigation()
{
    setWindowTitle(NavigationShown() ? m_title : PageName(GetActivePage()));
    m_navBar->UpdateFromPane();
}
