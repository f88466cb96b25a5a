#include "platform/core/PartFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qfu {

namespace {

const QString kSuffix = QStringLiteral(".part");

QString listPath(const QString& workFolder)
{
    return QDir(workFolder).filePath(QString::fromLatin1(kPartFileListName));
}

} // namespace

bool NotePartFile(const QString& workFolder, const QString& path)
{
    if (workFolder.isEmpty() || !path.endsWith(kSuffix))
        return false;
    QFile list(listPath(workFolder));
    if (!list.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray line = QFileInfo(path).absoluteFilePath().toUtf8() + '\n';
    return list.write(line) == line.size() && list.flush();
}

int RemoveNotedPartFiles(const QString& workFolder)
{
    QFile list(listPath(workFolder));
    if (!list.open(QIODevice::ReadOnly))
        return 0;
    int removed = 0;
    while (!list.atEnd()) {
        const QString path = QString::fromUtf8(list.readLine()).trimmed();
        // Only what a run named: an absolute ".part" path that is a plain
        // file (never a folder, never a name the list did not spell out).
        const QFileInfo info(path);
        if (!path.endsWith(kSuffix) || !info.isAbsolute() || !info.isFile())
            continue;
        if (QFile::remove(path))
            ++removed;
    }
    return removed;
}

} // namespace qfu
