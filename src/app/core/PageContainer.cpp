#include "app/core/PageContainer.h"

#include "platform/messages/Messages.h"

#include <algorithm>

CPageContainer::~CPageContainer()
{
    if (m_bOwnsPages) {
        for (const QPointer<QWidget>& page : m_pages)
            delete page.data();
    }
}

BOOL CPageContainer::AddPage(QWidget* page)
{
    if (!page)
        return FALSE;
    m_pages.append(page);
    // The frame is kept in the coordinates the page is placed in (its parent's
    // client area, or the screen for a top-level page), so both cases place
    // the page by the same rule.
    const QSize size = page->size();
    int x = m_rcFrame.left();
    int y = m_rcFrame.top();
    if (m_bCenter) {
        x = std::max(m_rcFrame.left(), m_rcFrame.left() + (m_rcFrame.width() - size.width()) / 2);
        y = std::max(m_rcFrame.top(), m_rcFrame.top() + (m_rcFrame.height() - size.height()) / 2);
    }
    page->move(x, y);
    return TRUE;
}

BOOL CPageContainer::ShowPage(int index)
{
    // Below -1 is no page either: refused like an index past the last.
    if (index >= int(m_pages.size()) || index < -1)
        return FALSE;
    for (int i = 0; i < int(m_pages.size()); ++i)
        if (i != index && m_pages[i])
            m_pages[i]->hide();
    if (index == -1)
        return TRUE;
    m_nCurrent = index;
    QWidget* page = m_pages[index];
    if (page && !page->isVisible())
        page->show();
    return TRUE;
}

void CPageContainer::SendToPage(int index, BOOL bSend, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (index < 0 || index >= int(m_pages.size()) || !m_pages[index])
        return;
    if (bSend)
        SendMessage(m_pages[index], message, wParam, lParam);
    else
        PostMessage(m_pages[index], message, wParam, lParam);
}

void CPageContainer::Broadcast(BOOL bSend, UINT message, WPARAM wParam, LPARAM lParam)
{
    for (int i = 0; i < int(m_pages.size()); ++i)
        SendToPage(i, bSend, message, wParam, lParam);
}

QWidget* CPageContainer::GetPage(int index) const
{
    if (index < 0 || index >= int(m_pages.size()))
        return nullptr;
    return m_pages[index];
}
