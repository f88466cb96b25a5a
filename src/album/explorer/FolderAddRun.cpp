#include "album/explorer/FolderAddRun.h"

#include "album/explorer/FileTypes.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

void CFolderAddRun::ListFolder(const QString& folder, QStringList* images, QStringList* subFolders)
{
    const QDir dir(folder);
    QCollator collator;
    collator.setNumericMode(true);
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    for (const QFileInfo& info : entries) {
        if (info.isDir()) {
            if (subFolders)
                subFolders->append(info.filePath());
        } else if (images && IsImageFileExt(info.filePath())) {
            images->append(info.filePath());
        }
    }
    const auto byName = [&collator](const QString& a, const QString& b) {
        return collator.compare(a.mid(a.lastIndexOf(QLatin1Char('/')) + 1), b.mid(b.lastIndexOf(QLatin1Char('/')) + 1)) < 0;
    };
    if (images)
        std::sort(images->begin(), images->end(), byName);
    if (subFolders)
        std::sort(subFolders->begin(), subFolders->end(), byName);
}

CFolderAddRun::Outcome CFolderAddRun::AddFolder(const QString& folder, bool subFolders)
{
    return walk(folder, subFolders);
}

CFolderAddRun::Outcome CFolderAddRun::walk(const QString& folder, bool subFolders)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || m_visited.contains(canonical))
        return Finished;
    m_visited.insert(canonical);

    QStringList images;
    QStringList folders;
    ListFolder(folder, &images, subFolders ? &folders : nullptr);
    for (const QString& path : images) {
        if (!m_handler.KeepGoing())
            return Cancelled;
        if (!m_handler.AddImage(path))
            return Stopped;
        ++m_added;
    }
    for (const QString& path : folders) {
        if (!m_handler.KeepGoing())
            return Cancelled;
        const Outcome o = walk(path, true);
        if (o != Finished)
            return o;
    }
    return Finished;
}
