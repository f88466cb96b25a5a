#include "controls/foldertree/ShellFolderTree.h"

#include "controls/ControlStrings.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFileIconProvider>

#include <algorithm>

CShellFolderTree::CShellFolderTree(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setUniformRowHeights(true);
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { FillChildren(item); });
}

QTreeWidgetItem* CShellFolderTree::addFolder(QTreeWidgetItem* parent, const QString& text, const QString& path)
{
    static const QFileIconProvider icons;
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, text);
    item->setData(0, kPathRole, path);
    item->setIcon(0, icons.icon(QFileIconProvider::Folder));
    QDirIterator it(path, QDir::Dirs | QDir::NoDotAndDotDot);
    item->setChildIndicatorPolicy(it.hasNext() ? QTreeWidgetItem::ShowIndicator
                                               : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    OnItemAdded(item);
    return item;
}

void CShellFolderTree::InitTree()
{
    clear();
    QString home = LoadControlString(kHomeNameId);
    QString root = LoadControlString(kFileSystemNameId);
    QTreeWidgetItem* homeItem = addFolder(nullptr, home.isEmpty() ? QStringLiteral("Home") : home, QDir::homePath());
    addFolder(nullptr, root.isEmpty() ? QStringLiteral("File System") : root, QStringLiteral("/"));
    ExpandItem(homeItem);
    setCurrentItem(homeItem);
}

QString CShellFolderTree::GetItemPath(QTreeWidgetItem* item) const
{
    if (!item)
        item = currentItem();
    return item ? item->data(0, kPathRole).toString() : QString();
}

void CShellFolderTree::FillChildren(QTreeWidgetItem* item, bool refill)
{
    if (!item || (item->data(0, kFilledRole).toBool() && !refill))
        return;
    setUpdatesEnabled(false);
    qDeleteAll(item->takeChildren());
    item->setData(0, kFilledRole, true);
    const QString path = GetItemPath(item);
    QFileInfoList entries = QDir(path).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    std::sort(entries.begin(), entries.end(),
              [&collator](const QFileInfo& a, const QFileInfo& b) { return collator.compare(a.fileName(), b.fileName()) < 0; });
    for (const QFileInfo& e : entries)
        addFolder(item, e.fileName(), e.filePath());
    if (item->childCount() == 0)
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    OnChildrenAdded(item);
    setUpdatesEnabled(true);
}

void CShellFolderTree::ExpandItem(QTreeWidgetItem* item)
{
    if (!item)
        return;
    FillChildren(item);
    item->setExpanded(true);
}

void CShellFolderTree::OnChildrenAdded(QTreeWidgetItem*)
{
}

BOOL CShellFolderTree::SelectPath(const QString& path)
{
    QString target = path;
    while (target.size() > 1 && target.endsWith(QLatin1Char('/')))
        target.chop(1);
    // Start at the root whose path is the longest prefix (home before "/").
    QTreeWidgetItem* item = nullptr;
    qsizetype best = -1;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QString p = GetItemPath(topLevelItem(i));
        const bool holds = p == QLatin1String("/") ? target.startsWith(QLatin1Char('/'))
                                                   : (target == p || target.startsWith(p + QLatin1Char('/')));
        if (holds && p.size() > best) {
            item = topLevelItem(i);
            best = p.size();
        }
    }
    while (item && GetItemPath(item) != target) {
        ExpandItem(item);
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < item->childCount() && !next; ++i) {
            const QString p = GetItemPath(item->child(i));
            if (target == p || target.startsWith(p + QLatin1Char('/')))
                next = item->child(i);
        }
        item = next;
    }
    if (!item)
        return FALSE;
    setCurrentItem(item);
    scrollToItem(item);
    return TRUE;
}
