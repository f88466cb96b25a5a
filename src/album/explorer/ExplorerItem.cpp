#include "album/explorer/ExplorerItem.h"

#include "album/media/FileTypes.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

ExplorerItem::ExplorerItem(ExplorerItemKind k, const QString& p, bool parent) : kind(k), path(p), parentLink(parent)
{
    if (kind == ExplorerImage)
        image = std::make_unique<CDVDImage>(nullptr, path, 0);
}

QString StripTrailingSlash(const QString& path)
{
    QString p = path;
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p;
}

QString LastPathComponent(const QString& path)
{
    const QString p = StripTrailingSlash(path);
    return p == QLatin1String("/") ? QString() : p.mid(p.lastIndexOf(QLatin1Char('/')) + 1);
}

QList<ExplorerEntry> ListExplorerFolder(const QString& folder)
{
    QList<ExplorerEntry> entries;
    const QString dir = StripTrailingSlash(folder);
    if (dir != QLatin1String("/")) {
        ExplorerEntry up;
        up.name = QStringLiteral("..");
        up.kind = ExplorerFolder;
        QString parent = dir.left(dir.lastIndexOf(QLatin1Char('/')));
        up.path = parent.isEmpty() ? QStringLiteral("/") : parent + QLatin1Char('/');
        up.parentLink = true;
        entries.append(up);
    }
    // Without hidden entries; "." and ".." are left to the code above.
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    const qsizetype firstListed = entries.size();
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        ExplorerEntry e;
        e.name = info.fileName();
        e.path = info.filePath();
        if (info.isDir()) {
            e.kind = ExplorerFolder;
        } else if (IsImageFileExt(e.path)) {
            e.kind = ExplorerImage;
        } else if (IsAudioFileExt(e.path)) {
            e.kind = ExplorerAudio;
        } else {
            continue;
        }
        if (!info.isDir()) {
            e.size = info.size();
            e.modified = info.lastModified();
        }
        entries.append(e);
    }
    // In name order, case aside: the order a folder is read in here is the
    // file system's own (hashed, so photo2, photo3, photo1), which no user
    // expects to see.
    std::stable_sort(entries.begin() + firstListed, entries.end(), [](const ExplorerEntry& a, const ExplorerEntry& b) {
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });
    return entries;
}
