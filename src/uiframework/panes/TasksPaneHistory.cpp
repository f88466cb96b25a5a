#include "uiframework/panes/TasksPaneHistory.h"

#include <algorithm>

void CUIFTasksPaneHistory::Push(int page)
{
    if (page == m_entries[m_index])
        return;
    while (m_entries.size() > m_index + 1)
        m_entries.removeLast();
    if (m_entries.size() >= m_max) {
        m_entries.removeFirst();
        m_index = std::max(0, m_index - 1);
    }
    m_entries.append(page);
}

void CUIFTasksPaneHistory::Visit(int page)
{
    Push(page);
    m_index = int(m_entries.size()) - 1;
}

BOOL CUIFTasksPaneHistory::Back(int steps)
{
    if (steps < 1 || steps > m_index)
        return FALSE;
    m_index -= steps;
    return TRUE;
}

BOOL CUIFTasksPaneHistory::Forward(int steps)
{
    if (steps < 1 || steps > int(m_entries.size()) - 1 - m_index)
        return FALSE;
    m_index += steps;
    return TRUE;
}

void CUIFTasksPaneHistory::SetMax(int count)
{
    m_max = std::max(1, count);
    while (m_entries.size() > m_max) {
        // The oldest entries go, unless the entry shown is the oldest.
        if (m_index > 0) {
            m_entries.removeFirst();
            --m_index;
        } else {
            m_entries.removeLast();
        }
    }
}

QList<int> CUIFTasksPaneHistory::Previous() const
{
    QList<int> pages;
    for (int i = m_index - 1; i >= 0; --i)
        pages.append(m_entries[i]);
    return pages;
}

QList<int> CUIFTasksPaneHistory::Next() const
{
    QList<int> pages;
    for (int i = m_index + 1; i < m_entries.size(); ++i)
        pages.append(m_entries[i]);
    return pages;
}
