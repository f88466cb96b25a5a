#include "album/transitions/TransitionListBox.h"

#include "app/lang/LangText.h"
#include "render/transitions/TransitionCatalogue.h"

CTransitionListBox::CTransitionListBox(QWidget* parent)
    : QListWidget(parent)
{
    setIconSize(QSize(40, 30));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTextElideMode(Qt::ElideRight);
}

QListWidgetItem* NewTransitionItem(int n)
{
    const QList<TransitionEntry*>& list = GetTransitionList();
    if (n < 0 || n >= list.size())
        return nullptr;
    const QString name = LookupDictionary(GetTransitionDisplayName(list[n]->name));
    auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(list[n]->icon)), name);
    item->setToolTip(name);
    item->setData(Qt::UserRole, n);
    return item;
}

QListWidgetItem* CTransitionListBox::AddEntry(int n, int row)
{
    QListWidgetItem* item = NewTransitionItem(n);
    if (!item)
        return nullptr;
    item->setSizeHint(QSize(0, kItemHeight));
    if (row < 0)
        addItem(item);
    else
        insertItem(row, item);
    return item;
}

int CTransitionListBox::EntryAt(int r) const
{
    const QListWidgetItem* it = item(r);
    return it ? it->data(Qt::UserRole).toInt() : -1;
}

QList<int> CTransitionListBox::Entries() const
{
    QList<int> out;
    for (int r = 0; r < count(); ++r)
        out.append(EntryAt(r));
    return out;
}
