#pragma once
// Moving and inserting items of an album's ordered list (slides, clips), the
// same for every kind of item.

#include <QList>
#include <QSet>

namespace qfu::listedit {

// Moves the items that list holds (in the order given, once each) just before
// target; to the end when target is null or not listed. When target is one of
// the moved items they go before the first later item that stays. False when
// no item of items is in list.
template <class T>
bool moveBefore(QList<T*>& list, T* target, const QList<T*>& items)
{
    QList<T*> moving;
    QSet<const T*> seen;
    for (T* item : items) {
        if (list.contains(item) && !seen.contains(item)) {
            moving.append(item);
            seen.insert(item);
        }
    }
    if (moving.isEmpty())
        return false;
    T* anchor = nullptr;
    for (qsizetype k = target ? list.indexOf(target) : -1; k >= 0 && k < list.size(); ++k) {
        if (!seen.contains(list.at(k))) {
            anchor = list.at(k);
            break;
        }
    }
    for (T* item : moving)
        list.removeOne(item);
    qsizetype pos = anchor ? list.indexOf(anchor) : list.size();
    for (T* item : moving)
        list.insert(pos++, item);
    return true;
}

// Inserts items just before target (at the end when target is null or not
// listed), in their order; each inserted item is passed to added.
template <class T, class Added>
void insertBefore(QList<T*>& list, T* target, const QList<T*>& items, Added added)
{
    qsizetype pos = target ? list.indexOf(target) : -1;
    if (pos < 0)
        pos = list.size();
    for (T* item : items) {
        list.insert(pos++, item);
        added(item);
    }
}

} // namespace qfu::listedit
