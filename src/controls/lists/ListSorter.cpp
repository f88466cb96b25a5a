#include "controls/lists/ListSorter.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cstdlib>

namespace {

int lengthThenText(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return QString::compare(a, b, Qt::CaseInsensitive);
}

// A date and time as the user's locale writes it, or in ISO form.
bool parseDateTime(const QString& text, QDateTime* out)
{
    const QLocale locale;
    for (QLocale::FormatType f : {QLocale::ShortFormat, QLocale::LongFormat}) {
        QDateTime dt = locale.toDateTime(text, f);
        if (dt.isValid()) {
            *out = dt;
            return true;
        }
        const QDate d = locale.toDate(text, f);
        if (d.isValid()) {
            *out = QDateTime(d, QTime(0, 0));
            return true;
        }
    }
    QDateTime dt = QDateTime::fromString(text, Qt::ISODate);
    if (!dt.isValid())
        dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        if (d.isValid())
            dt = QDateTime(d, QTime(0, 0));
    }
    if (!dt.isValid())
        return false;
    *out = dt;
    return true;
}

int compareAscending(const QString& a, const QString& b, int type)
{
    switch (type) {
    case 1: {
        const long d = std::atol(a.toUtf8().constData()) - std::atol(b.toUtf8().constData());
        return d < 0 ? -1 : d > 0 ? 1 : 0;
    }
    case 2: {
        const double d = std::atof(a.toUtf8().constData()) - std::atof(b.toUtf8().constData());
        return d < 0 ? -1 : d > 0 ? 1 : 0;
    }
    case 3: {
        const int c = a.toUtf8().compare(b.toUtf8());
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    case 4: return QString::compare(a, b, Qt::CaseInsensitive);
    case 5: {
        QDateTime da, db;
        if (!parseDateTime(a, &da) || !parseDateTime(b, &db))
            return lengthThenText(a, b);
        if (da == db)
            return 0;
        return da < db ? -1 : 1;
    }
    case 6: return lengthThenText(a, b);
    default: return 0;
    }
}

} // namespace

int CListSorter::Compare(const QString& a, const QString& b, int key)
{
    const int r = compareAscending(a, b, std::abs(key));
    return key < 0 ? -r : r;
}

CListSorter::CListSorter(QTreeWidget* list, int column)
    : m_list(list)
    , m_column(column)
{
}

void CListSorter::Sort(bool ascending, int type)
{
    if (!m_list)
        return;
    const int key = ascending ? type : -type;
    QList<QTreeWidgetItem*> rows;
    QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    QTreeWidgetItem* current = m_list->currentItem();
    while (m_list->topLevelItemCount() > 0)
        rows << m_list->takeTopLevelItem(0);
    std::stable_sort(rows.begin(), rows.end(), [this, key](QTreeWidgetItem* x, QTreeWidgetItem* y) {
        return Compare(x->text(m_column), y->text(m_column), key) < 0;
    });
    m_list->addTopLevelItems(rows);
    // Taking the rows out dropped their selection; they keep it across a sort.
    if (current)
        m_list->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    for (QTreeWidgetItem* row : selected)
        row->setSelected(true);
}
