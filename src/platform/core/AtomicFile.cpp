#include "platform/core/AtomicFile.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace qfu {

bool writeFileAtomically(const QString& path, const QByteArray& data, QString* why)
{
    QSaveFile file(path);
    // No fallback to writing over the old file in place.
    file.setDirectWriteFallback(false);
    QString reason;
    bool ok = file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.flush();
    // QSaveFile reports success for a short write and would rename the
    // truncated file over the old one: check what reached the file, and that
    // it is on the disk, before the rename.
    if (ok && file.size() != data.size()) {
        ok = false;
        reason = QStringLiteral("only %1 of %2 bytes could be written").arg(file.size()).arg(data.size());
    }
    if (ok && ::fsync(file.handle()) != 0) {
        ok = false;
        reason = QString::fromLocal8Bit(std::strerror(errno));
    }
    if (!ok || !file.commit()) {
        if (reason.isEmpty())
            reason = file.errorString();
        file.cancelWriting();
        if (why)
            *why = reason;
        return false;
    }
    return true;
}

bool writeWorkFile(const QString& path, const QByteArray& data, QString* why)
{
    const QString part = path + QStringLiteral(".part");
    QFile file(part);
    QString reason;
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (ok && file.write(data) != data.size())
        ok = false;
    if (ok && !file.flush()) // Qt's buffer into the file, not the disk
        ok = false;
    if (!ok)
        reason = file.errorString();
    file.close();
    // rename() replaces an old file in one step, where QFile::rename refuses to.
    if (ok && std::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) != 0) {
        ok = false;
        reason = QString::fromLocal8Bit(std::strerror(errno));
    }
    if (!ok) {
        QFile::remove(part);
        if (why)
            *why = reason;
    }
    return ok;
}

} // namespace qfu
