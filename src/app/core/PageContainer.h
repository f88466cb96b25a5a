#pragma once
// Child pages that share one area of a parent window, one shown at a time.
// The main window keeps its three views in one; option tabs and dialog pages
// use it too. The container does not create its pages: it places each one
// when it is added, shows and hides them, and sends or posts messages to one
// page or to all.

#include "platform/core/WinTypes.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

class CPageContainer {
public:
    CPageContainer() = default;
    virtual ~CPageContainer();

    CPageContainer(const CPageContainer&) = delete;
    CPageContainer& operator=(const CPageContainer&) = delete;

    // The area pages are placed in, in the coordinates of the pages' parent
    // (of the screen for top-level pages). Set before adding pages.
    QRect m_rcFrame;
    // Pages are centred in the frame instead of put at its top-left corner;
    // the centring never goes above or left of the frame.
    BOOL m_bCenter = FALSE;
    // The container deletes its pages when it is destroyed.
    BOOL m_bOwnsPages = FALSE;

    // Appends the page and moves it into the frame, keeping its size. FALSE
    // for a null page.
    BOOL AddPage(QWidget* page);
    // Shows the page at index and hides all others; -1 hides every page and
    // keeps the current index. FALSE, changing nothing, past the last page.
    BOOL ShowPage(int index);
    // Sends (bSend) or posts the message to the page at index; an index
    // outside the pages is ignored.
    void SendToPage(int index, BOOL bSend, UINT message, WPARAM wParam, LPARAM lParam);
    // SendToPage for every page in index order.
    void Broadcast(BOOL bSend, UINT message, WPARAM wParam, LPARAM lParam);

    int GetCurrentPage() const { return m_nCurrent; }
    int GetPageCount() const { return int(m_pages.size()); }
    QWidget* GetPage(int index) const;

private:
    QList<QPointer<QWidget>> m_pages;
    int m_nCurrent = -1;
};
