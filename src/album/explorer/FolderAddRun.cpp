#include "album/explorer/FolderAddRun.h"

#include "album/media/FileTypes.h"

#include <QRegularExpression>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Names in the order a person sorts them: runs of digits by their value,
// other characters without regard to case ("p2" before "p10").
bool naturalLess(const QString& a, const QString& b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ie = i, je = j;
            while (ie < a.size() && a[ie].isDigit())
                ++ie;
            while (je < b.size() && b[je].isDigit())
                ++je;
            const QString da = a.mid(i, ie - i), db = b.mid(j, je - j);
            const QString ta = da.mid(qMax<qsizetype>(0, da.indexOf(QRegularExpression(QStringLiteral("[1-9]"))))),
                          tb = db.mid(qMax<qsizetype>(0, db.indexOf(QRegularExpression(QStringLiteral("[1-9]")))));
            if (ta.size() != tb.size())
                return ta.size() < tb.size();
            if (ta != tb)
                return ta < tb;
            i = ie;
            j = je;
            continue;
        }
        const QChar ca = a[i].toCaseFolded(), cb = b[j].toCaseFolded();
        if (ca != cb)
            return ca < cb;
        ++i;
        ++j;
    }
    if ((a.size() - i) != (b.size() - j))
        return (a.size() - i) < (b.size() - j);
    return a < b;
}

} // namespace

void CFolderAddRun::ListFolder(const QString& folder, QStringList* images, QStringList* subFolders)
{
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    for (const QFileInfo& info : entries) {
        if (info.isDir()) {
            if (subFolders)
                subFolders->append(info.filePath());
        } else if (images && IsImageFileExt(info.filePath())) {
            images->append(info.filePath());
        }
    }
    const auto byName = [](const QString& a, const QString& b) {
        return naturalLess(a.mid(a.lastIndexOf(QLatin1Char('/')) + 1), b.mid(b.lastIndexOf(QLatin1Char('/')) + 1));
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
