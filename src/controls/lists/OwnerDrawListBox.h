#pragma once
// A list of pictures with their names: each entry is 120 pixels high, drawn
// on light grey (a warm tone when selected), its picture at (8, 8) in its own
// size and its name centred 100 pixels lower. The owner gives each entry its
// name, picture and data.

#include <QImage>
#include <QListWidget>

class COwnerDrawListBox : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kItemHeight = 120;

    explicit COwnerDrawListBox(QWidget* parent = nullptr);

    // Appends an entry; its index.
    int AddItem(const QString& name, const QImage& picture, quintptr data);
    // Names the entry anew (its tooltip too), as after a language switch.
    void SetItemName(int index, const QString& name);
    quintptr GetItemData(int index) const;
    int GetCurSel() const { return currentRow(); }
    void SetCurSel(int index);
};
