#include "controls/foldertree/CheckFolderTree.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>

#include <algorithm>

CCheckFolderTree::CCheckFolderTree(QWidget* parent) : CShellFolderTree(parent)
{
    // A click on a check box (or Space) ticks the whole sub-tree.
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
        if (m_updating)
            return;
        SetCheckedTree(item, item->checkState(0) == Qt::Checked);
    });
}

bool CCheckFolderTree::IsChecked(QTreeWidgetItem* item) const
{
    return item && item->checkState(0) == Qt::Checked;
}

bool CCheckFolderTree::IsBold(QTreeWidgetItem* item) const
{
    return item && item->font(0).bold();
}

void CCheckFolderTree::setBold(QTreeWidgetItem* item, bool bold)
{
    QFont f = item->font(0);
    if (f.bold() != bold) {
        f.setBold(bold);
        item->setFont(0, f);
    }
}

void CCheckFolderTree::setChecked(QTreeWidgetItem* item, bool checked)
{
    const bool was = m_updating;
    m_updating = true;
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    setBold(item, checked);
    m_updating = was;
}

void CCheckFolderTree::setTree(QTreeWidgetItem* item, bool checked)
{
    setChecked(item, checked);
    for (int i = 0; i < item->childCount(); ++i)
        setTree(item->child(i), checked);
}

void CCheckFolderTree::markAncestors(QTreeWidgetItem* item)
{
    const bool was = m_updating;
    m_updating = true;
    for (QTreeWidgetItem* p = item ? item->parent() : nullptr; p; p = p->parent()) {
        bool bold = IsChecked(p);
        for (int i = 0; i < p->childCount() && !bold; ++i)
            bold = IsBold(p->child(i));
        setBold(p, bold);
    }
    m_updating = was;
}

void CCheckFolderTree::SetCheckedTree(QTreeWidgetItem* item, bool checked)
{
    if (!item)
        return;
    setTree(item, checked);
    markAncestors(item);
}

int CCheckFolderTree::CheckSelected()
{
    QTreeWidgetItem* item = currentItem();
    if (!item)
        return 0;
    setChecked(item, true);
    markAncestors(item);
    return 1;
}

int CCheckFolderTree::UncheckSelected()
{
    QTreeWidgetItem* item = currentItem();
    if (!item)
        return 0;
    setChecked(item, false);
    markAncestors(item);
    return 1;
}

int CCheckFolderTree::CheckSelectedTree()
{
    QTreeWidgetItem* item = currentItem();
    if (!item)
        return 0;
    SetCheckedTree(item, true);
    return 1;
}

int CCheckFolderTree::UncheckSelectedTree()
{
    QTreeWidgetItem* item = currentItem();
    if (!item)
        return 0;
    SetCheckedTree(item, false);
    return 1;
}

void CCheckFolderTree::UncheckAll()
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        setTree(topLevelItem(i), false);
}

void CCheckFolderTree::OnChildrenAdded(QTreeWidgetItem* item)
{
    const bool checked = IsChecked(item);
    for (int i = 0; i < item->childCount(); ++i)
        setTree(item->child(i), checked);
}

void CCheckFolderTree::mousePressEvent(QMouseEvent* event)
{
    // A click on empty space neither selects nor takes the focus.
    if (!itemAt(event->position().toPoint()))
        return;
    CShellFolderTree::mousePressEvent(event);
}

int CCheckFolderTree::GetCheckedFolders(QStringList* paths, const BOOL* cancel)
{
    paths->clear();
    QSet<QString> visited;
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (!collect(topLevelItem(i), paths, cancel, &visited))
            break;
    return 1;
}

// False once cancelled.
bool CCheckFolderTree::collect(QTreeWidgetItem* item, QStringList* paths, const BOOL* cancel, QSet<QString>* visited)
{
    if (IsChecked(item)) {
        const QString path = GetItemPath(item);
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (!canonical.isEmpty() && !visited->contains(canonical)) {
            visited->insert(canonical);
            paths->append(path);
            if (item->childCount() == 0 && !collectFromDisk(path, paths, cancel, visited))
                return false;
        }
    }
    for (int i = 0; i < item->childCount(); ++i) {
        QCoreApplication::processEvents();
        if (cancel && *cancel)
            return false;
        if (!collect(item->child(i), paths, cancel, visited))
            return false;
    }
    return true;
}

bool CCheckFolderTree::collectFromDisk(const QString& path, QStringList* paths, const BOOL* cancel,
                                       QSet<QString>* visited)
{
    if (path.isEmpty())
        return true;
    QFileInfoList entries = QDir(path).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    std::sort(entries.begin(), entries.end(),
              [&collator](const QFileInfo& a, const QFileInfo& b) { return collator.compare(a.fileName(), b.fileName()) < 0; });
    for (const QFileInfo& e : entries) {
        QCoreApplication::processEvents();
        if (cancel && *cancel)
            return false;
        // A folder reached again through a link is not walked again.
        const QString canonical = e.canonicalFilePath();
        if (canonical.isEmpty() || visited->contains(canonical))
            continue;
        visited->insert(canonical);
        paths->append(e.filePath());
        if (!collectFromDisk(e.filePath(), paths, cancel, visited))
            return false;
    }
    return true;
}
