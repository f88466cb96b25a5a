#pragma once
// CTransitionListBox: a list of transition catalogue entries, each row the
// entry's 40 x 30 icon and display name, 34 pixels high. A row's data
// (Qt::UserRole) is the entry's catalogue position.

#include <QListWidget>

// The row of catalogue entry n (null past the catalogue): its icon, its name
// in the user's language, whole in its tooltip where a list must cut it,
// and its catalogue position as its data.
QListWidgetItem* NewTransitionItem(int n);

class CTransitionListBox : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kItemHeight = 34;
    explicit CTransitionListBox(QWidget* parent = nullptr);
    // Appends (or inserts at row) catalogue entry n.
    QListWidgetItem* AddEntry(int n, int row = -1);
    int EntryAt(int row) const;
    QList<int> Entries() const;
};
