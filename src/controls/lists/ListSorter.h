#pragma once
// Sorts the rows of a report list by the text of one column, with a
// comparison chosen by a type code: 1 integers, 2 reals, 3 text (case
// sensitive), 4 text ignoring case, 5 date and time (type 6 decides when a
// text is no date), 6 length first then text ignoring case; 0 and 7 and above
// keep every row equal. A negative key sorts descending. Callers build the
// sorter on the stack, sort once and let it go; the rows' data is not touched.

#include <QString>
#include <QTreeWidget>

class CListSorter {
public:
    CListSorter(QTreeWidget* list, int column);

    // The rows in the key's order (stable: equal rows keep their order).
    void Sort(bool ascending, int type);

    // The comparison of two column texts under a sort key (negative, 0 or
    // positive).
    static int Compare(const QString& a, const QString& b, int key);

private:
    QTreeWidget* m_list;
    int m_column;
};
