#include "album/explorer/FileTreeCtrl.h"

#include "album/explorer/ExplorerItem.h"
#include "app/core/SystemIcons.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"

#include <QCollator>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QUrl>

#include <algorithm>

namespace {

// Whether path lies at or below folder.
bool isAtOrBelow(const QString& path, const QString& folder)
{
    if (folder == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/'));
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// Volumes a user keeps files on: the root and what is mounted from a device.
QList<QStorageInfo> userVolumes()
{
    QList<QStorageInfo> out;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady())
            continue;
        if (v.rootPath() == QLatin1String("/") || v.device().startsWith("/dev/"))
            out.append(v);
    }
    std::sort(out.begin(), out.end(), [](const QStorageInfo& a, const QStorageInfo& b) {
        return a.rootPath() < b.rootPath();
    });
    return out;
}

} // namespace

CFileTreeCtrl::CFileTreeCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setUniformRowHeights(true);
    setExpandsOnDoubleClick(true);
    connect(this, &QTreeWidget::itemExpanded, this, &CFileTreeCtrl::onExpanded);
    connect(this, &QTreeWidget::itemCollapsed, this, &CFileTreeCtrl::onCollapsed);
    connect(this, &QTreeWidget::currentItemChanged, this, &CFileTreeCtrl::onCurrentChanged);
    // Changes come in bursts (a copy of many files): refresh once they settle.
    m_changeTimer.setSingleShot(true);
    m_changeTimer.setInterval(150);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { m_changeTimer.start(); });
    connect(&m_changeTimer, &QTimer::timeout, this, &CFileTreeCtrl::onDirectoryChanged);
    fillTopLevel();
}

CFileTreeCtrl::~CFileTreeCtrl()
{
    StopWatching();
    m_refreshing = true; // no selection notices while the items go
}

// --- items ---------------------------------------------------------------------

QTreeWidgetItem* CFileTreeCtrl::addItem(QTreeWidgetItem* parent, const QString& text, const QString& path, int type,
                                        bool checkChildren)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, text);
    item->setData(0, kPathRole, path);
    item->setData(0, kTypeRole, type);
    item->setIcon(0, SystemIconAt(path.isEmpty() ? FolderIconIndex() : GetSystemIconIndex(path)));
    const bool children = !checkChildren || hasSubFolders(path);
    item->setChildIndicatorPolicy(children ? QTreeWidgetItem::ShowIndicator
                                           : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    return item;
}

bool CFileTreeCtrl::hasSubFolders(const QString& path)
{
    QDirIterator it(path, QDir::Dirs | QDir::NoDotAndDotDot);
    return it.hasNext();
}

void CFileTreeCtrl::fillTopLevel()
{
    const QString home = QDir::homePath();
    addItem(nullptr, LoadLangString(IDS_TREE_HOME), home, NodeProfile, false);
    const QStandardPaths::StandardLocation places[] = {QStandardPaths::DesktopLocation,
                                                       QStandardPaths::PicturesLocation,
                                                       QStandardPaths::MusicLocation, QStandardPaths::MoviesLocation};
    QStringList seen{home};
    for (auto place : places) {
        const QString path = StripTrailingSlash(QStandardPaths::writableLocation(place));
        if (path.isEmpty() || seen.contains(path) || !QFileInfo(path).isDir())
            continue;
        seen << path;
        addItem(nullptr, LastPathComponent(path), path, place == QStandardPaths::DesktopLocation ? NodeDesktop
                                                                                                  : NodeDocuments,
                false);
    }
    m_computer = addItem(nullptr, LoadLangString(IDS_TREE_COMPUTER), QString(), NodeComputer, false);
    m_computer->setIcon(0, SystemIconAt(GetSystemIconIndex(QStringLiteral("/"))));
}

void CFileTreeCtrl::fillComputer(QTreeWidgetItem* item)
{
    for (const QStorageInfo& v : userVolumes()) {
        const QString root = v.rootPath();
        const QString label = root == QLatin1String("/") ? LoadLangString(IDS_TREE_FILE_SYSTEM) : v.displayName();
        // Optical and other slow media are not read to find sub-folders.
        const bool slow = v.device().startsWith("/dev/sr") || v.fileSystemType() == "iso9660" ||
                          v.fileSystemType() == "udf";
        addItem(item, label, root, NodeDrive, !slow);
    }
}

void CFileTreeCtrl::FillFolder(QTreeWidgetItem* item)
{
    if (!item)
        return;
    qDeleteAll(item->takeChildren());
    const QString path = ItemToPath(item);
    QDir::Filters filter = QDir::Dirs | QDir::NoDotAndDotDot;
    if (m_showFiles)
        filter |= QDir::Files;
    QFileInfoList entries = QDir(path).entryInfoList(filter);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    std::sort(entries.begin(), entries.end(), [&collator](const QFileInfo& a, const QFileInfo& b) {
        if (a.isDir() != b.isDir())
            return a.isDir();
        return collator.compare(a.fileName(), b.fileName()) < 0;
    });
    for (const QFileInfo& e : entries)
        addItem(item, e.fileName(), e.filePath(), e.isDir() ? NodeFolder : NodeFile, e.isDir());
    if (item->childCount() == 0)
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

void CFileTreeCtrl::onExpanded(QTreeWidgetItem* item)
{
    if (item->childCount() > 0)
        return;
    if (item == m_computer) {
        fillComputer(item);
        return;
    }
    const QString path = ItemToPath(item);
    if (!QFileInfo(path).isDir()) {
        // Gone since it was listed.
        QTreeWidgetItem* parent = item->parent();
        delete item;
        if (parent && parent->childCount() == 0)
            parent->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
        return;
    }
    FillFolder(item);
}

void CFileTreeCtrl::onCollapsed(QTreeWidgetItem* item)
{
    // Collapsed folders are read again from the disk when next expanded;
    // the selection moves up when it was inside.
    if (item == m_computer || item->childCount() == 0)
        return;
    QTreeWidgetItem* cur = currentItem();
    for (QTreeWidgetItem* p = cur ? cur->parent() : nullptr; p; p = p->parent())
        if (p == item) {
            setCurrentItem(item);
            break;
        }
    qDeleteAll(item->takeChildren());
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

QString CFileTreeCtrl::ItemToPath(QTreeWidgetItem* item) const
{
    return item ? item->data(0, kPathRole).toString() : QString();
}

QString CFileTreeCtrl::GetSelectedPath() const
{
    return ItemToPath(currentItem());
}

int CFileTreeCtrl::NodeType(QTreeWidgetItem* item) const
{
    return item ? item->data(0, kTypeRole).toInt() : -1;
}

void CFileTreeCtrl::SetShowFiles(bool on)
{
    m_showFiles = on;
    RefreshNow();
}

// --- selecting by path ------------------------------------------------------------

QTreeWidgetItem* CFileTreeCtrl::childWithPath(QTreeWidgetItem* parent, const QString& path) const
{
    for (int i = 0; i < parent->childCount(); ++i)
        if (ItemToPath(parent->child(i)) == path)
            return parent->child(i);
    return nullptr;
}

QTreeWidgetItem* CFileTreeCtrl::startItemFor(const QString& path) const
{
    // The deepest place that holds the path: a user folder before home,
    // home before the volumes.
    QTreeWidgetItem* best = nullptr;
    qsizetype bestLength = -1;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = topLevelItem(i);
        const QString p = ItemToPath(top);
        if (!p.isEmpty() && isAtOrBelow(path, p) && p.size() > bestLength) {
            best = top;
            bestLength = p.size();
        }
    }
    return best;
}

QTreeWidgetItem* CFileTreeCtrl::SelectPath(const QString& path, bool expand)
{
    const QString target = StripTrailingSlash(path);
    // A place that is gone cannot be selected (a stale item of it may still
    // be in the tree).
    if (target.isEmpty() || !QFileInfo::exists(target))
        return nullptr;
    QTreeWidgetItem* item = startItemFor(target);
    if (!item) {
        // Under the computer: the volume holding the path.
        m_computer->setExpanded(true);
        qsizetype bestLength = -1;
        for (int i = 0; i < m_computer->childCount(); ++i) {
            const QString root = ItemToPath(m_computer->child(i));
            if (isAtOrBelow(target, root) && root.size() > bestLength) {
                item = m_computer->child(i);
                bestLength = root.size();
            }
        }
        if (!item)
            return nullptr;
    }
    // Down one level at a time, filling folders on the way.
    while (ItemToPath(item) != target) {
        item->setExpanded(true);
        const QString base = ItemToPath(item);
        const QString rest = target.mid(base == QLatin1String("/") ? 1 : base.size() + 1);
        const QString next = (base == QLatin1String("/") ? base : base + QLatin1Char('/')) + rest.section(QLatin1Char('/'), 0, 0);
        QTreeWidgetItem* child = childWithPath(item, next);
        if (!child && item != m_computer && QFileInfo(next).isDir()) {
            // Made since the level was read: read it again.
            FillFolder(item);
            child = childWithPath(item, next);
        }
        if (!child)
            return nullptr;
        item = child;
    }
    setCurrentItem(item);
    scrollToItem(item);
    if (expand)
        item->setExpanded(true);
    return item;
}

QTreeWidgetItem* CFileTreeCtrl::FindItemForPath(const QString& path) const
{
    const QString target = StripTrailingSlash(path);
    QList<QTreeWidgetItem*> queue;
    for (int i = 0; i < topLevelItemCount(); ++i)
        queue.append(topLevelItem(i));
    while (!queue.isEmpty()) {
        QTreeWidgetItem* item = queue.takeFirst();
        const QString p = ItemToPath(item);
        if (p == target)
            return item;
        if (p.isEmpty() || isAtOrBelow(target, p))
            for (int i = 0; i < item->childCount(); ++i)
                queue.append(item->child(i));
    }
    return nullptr;
}

void CFileTreeCtrl::RefreshNow()
{
    const QString selected = GetSelectedPath();
    const bool selectedExpanded = currentItem() && currentItem()->isExpanded();
    // The expanded folders, outermost first, so each can be expanded again.
    QStringList expanded;
    bool computerExpanded = m_computer && m_computer->isExpanded();
    QList<QTreeWidgetItem*> queue;
    for (int i = 0; i < topLevelItemCount(); ++i)
        queue.append(topLevelItem(i));
    while (!queue.isEmpty()) {
        QTreeWidgetItem* item = queue.takeFirst();
        if (!item->isExpanded())
            continue;
        if (!ItemToPath(item).isEmpty())
            expanded.append(ItemToPath(item));
        for (int i = 0; i < item->childCount(); ++i)
            queue.append(item->child(i));
    }
    StopWatching();
    m_refreshing = true;
    setUpdatesEnabled(false);
    clear();
    m_computer = nullptr;
    fillTopLevel();
    if (computerExpanded)
        m_computer->setExpanded(true);
    for (const QString& p : expanded)
        if (QTreeWidgetItem* item = FindItemForPath(p))
            item->setExpanded(true);
    m_refreshing = false;
    if (!selected.isEmpty()) {
        const bool wasNavigating = m_navigating;
        m_navigating = true; // the same place again is no step in the history
        QTreeWidgetItem* item = SelectPath(selected, false);
        // The selected folder was deleted or moved away: its nearest folder
        // that is still there takes its place, so that the tree keeps a
        // selection and the list shows a folder that exists.
        for (QString up = selected; !item && !QFileInfo::exists(selected);) {
            const QString parent = QFileInfo(up).path();
            if (parent == up)
                break;
            up = parent;
            item = SelectPath(up, false);
        }
        m_navigating = wasNavigating;
        if (item && selectedExpanded)
            item->setExpanded(true);
        if (item && m_watchingEnabled && CanWatch(selected))
            StartWatching(selected);
    }
    setUpdatesEnabled(true);
}

// --- selection and history --------------------------------------------------------

void CFileTreeCtrl::onCurrentChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (m_refreshing || !current)
        return;
    const QString path = ItemToPath(current);
    const int type = NodeType(current);
    if ((type == NodeFolder || type == NodeFile) && !QFileInfo::exists(path)) {
        // Gone from the disk: the item goes too.
        QMetaObject::invokeMethod(this, [this, p = QPersistentModelIndex(indexFromItem(current))] {
            if (QTreeWidgetItem* item = itemFromIndex(p)) {
                QTreeWidgetItem* parent = item->parent();
                delete item;
                if (parent && parent->childCount() == 0)
                    parent->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
            }
        }, Qt::QueuedConnection);
        return;
    }
    if (previous && !m_navigating && !m_lastSelected.isEmpty() && m_lastSelected != path) {
        if (m_back.size() > m_historyLimit)
            m_back.removeFirst();
        m_back.append(m_lastSelected);
    }
    m_lastSelected = path;
    if (m_watchingEnabled && CanWatch(path))
        StartWatching(path);
    else
        StopWatching();
    emit selectedPathChanged(path);
}

void CFileTreeCtrl::selectQuietly(QTreeWidgetItem* item)
{
    m_navigating = true;
    setCurrentItem(item);
    scrollToItem(item);
    m_navigating = false;
}

bool CFileTreeCtrl::GoBack()
{
    return stepHistory(m_back, m_forward);
}

bool CFileTreeCtrl::GoForward()
{
    return stepHistory(m_forward, m_back);
}

bool CFileTreeCtrl::stepHistory(QStringList& from, QStringList& to)
{
    // Places that are gone are skipped.
    while (!from.isEmpty()) {
        const QString path = from.takeLast();
        const QString before = GetSelectedPath();
        m_navigating = true;
        QTreeWidgetItem* item = SelectPath(path, false);
        m_navigating = false;
        if (item) {
            if (!before.isEmpty())
                to.append(before);
            return true;
        }
    }
    return false;
}

void CFileTreeCtrl::SetHistoryLimit(int limit)
{
    m_historyLimit = std::max(0, limit);
    while (m_back.size() > m_historyLimit)
        m_back.removeLast();
    while (m_forward.size() > m_historyLimit)
        m_forward.removeLast();
}

void CFileTreeCtrl::GoUp()
{
    QTreeWidgetItem* item = currentItem();
    if (item && item->parent()) {
        setCurrentItem(item->parent());
        scrollToItem(item->parent());
    }
}

bool CFileTreeCtrl::OpenItem(QTreeWidgetItem* item)
{
    if (!m_allowOpen || !item || ItemToPath(item).isEmpty())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(ItemToPath(item)));
}

QString CFileTreeCtrl::MakeNewFolderPath(const QString& parentPath)
{
    const QString base = StripTrailingSlash(parentPath);
    const QString sep = base == QLatin1String("/") ? QString() : QStringLiteral("/");
    QString path = base + sep + QStringLiteral("New Folder");
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QStringLiteral("%1%2New Folder (%3)").arg(base, sep).arg(n);
    return path;
}

// --- keyboard and mouse -------------------------------------------------------------

void CFileTreeCtrl::keyPressEvent(QKeyEvent* e)
{
    const bool alt = e->modifiers() & Qt::AltModifier;
    if (alt && e->key() == Qt::Key_Left) {
        GoBack();
        return;
    }
    if (alt && e->key() == Qt::Key_Right) {
        GoForward();
        return;
    }
    switch (e->key()) {
    case Qt::Key_Backspace: GoUp(); return;
    case Qt::Key_F5: RefreshNow(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!alt)
            OpenItem(currentItem());
        return;
    case Qt::Key_Delete:
    case Qt::Key_F2: return; // no shell operations on items here
    default: break;
    }
    QTreeWidget::keyPressEvent(e);
}

void CFileTreeCtrl::mousePressEvent(QMouseEvent* e)
{
    m_pressPoint = e->position().toPoint();
    m_pressIndex = indexAt(m_pressPoint);
    if (e->button() == Qt::BackButton) {
        GoBack();
        return;
    }
    if (e->button() == Qt::ForwardButton) {
        GoForward();
        return;
    }
    QTreeWidget::mousePressEvent(e);
}

void CFileTreeCtrl::startDrag(Qt::DropActions)
{
    if (m_pressIndex.isValid() && !ItemToPath(itemFromIndex(m_pressIndex)).isEmpty())
        emit beginDrag(DragStart{m_pressPoint, m_pressIndex});
}

// --- watching -------------------------------------------------------------------

void CFileTreeCtrl::SetWatchingEnabled(bool on)
{
    m_watchingEnabled = on;
    const QString path = GetSelectedPath();
    if (on && CanWatch(path))
        StartWatching(path);
    else
        StopWatching();
}

bool CFileTreeCtrl::CanWatch(const QString& path) const
{
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return false;
    // Optical discs do not change; watching them only keeps them spinning.
    const QStorageInfo volume(path);
    return !(volume.device().startsWith("/dev/sr") || volume.fileSystemType() == "iso9660" ||
             volume.fileSystemType() == "udf");
}

bool CFileTreeCtrl::StartWatching(const QString& path)
{
    StopWatching();
    if (!m_watcher.addPath(path))
        return false;
    m_watched = path;
    return true;
}

void CFileTreeCtrl::StopWatching()
{
    m_changeTimer.stop();
    if (!m_watched.isEmpty())
        m_watcher.removePath(m_watched);
    m_watched.clear();
}

void CFileTreeCtrl::onDirectoryChanged()
{
    if (!m_watchingEnabled || m_watched.isEmpty())
        return;
    const QString changed = m_watched;
    RefreshNow();
    emit watchedFolderChanged(changed);
}
