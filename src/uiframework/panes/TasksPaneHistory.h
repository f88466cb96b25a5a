#pragma once
// The tasks pane's history of visited pages as a value, apart from the pane:
// a browser-like list of page indexes with the entry shown, at most a
// largest count of entries long and never empty (it starts with page 0).
// Visiting a page drops the entries after the one shown and appends the
// page; moving back or forward only moves the entry shown.

#include "platform/core/WinTypes.h"

#include <QList>

class CUIFTasksPaneHistory {
public:
    int ActivePage() const { return m_entries[m_index]; }
    const QList<int>& Entries() const { return m_entries; }
    int Index() const { return m_index; }
    int Max() const { return m_max; }
    BOOL CanGoBack() const { return m_index > 0; }
    BOOL CanGoForward() const { return m_index < int(m_entries.size()) - 1; }

    // Appends page after the entry shown (dropping those after it, and the
    // oldest when full); the entry shown stays where it was. Nothing for
    // the page shown.
    void Push(int page);
    // Pushes page and shows it.
    void Visit(int page);
    // Moves steps entries back or forward; FALSE (nothing changes) for a
    // move outside the history.
    BOOL Back(int steps);
    BOOL Forward(int steps);
    // The largest count of entries (at least 1): the oldest go first,
    // while the entry shown stays.
    void SetMax(int count);
    // The pages before the entry shown, nearest first, and those after it.
    QList<int> Previous() const;
    QList<int> Next() const;

private:
    QList<int> m_entries{0};
    int m_index = 0;
    int m_max = 10;
};
