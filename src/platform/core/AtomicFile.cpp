#include "platform/core/AtomicFile.h"

#include <QSaveFile>

#include <cerrno>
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

} // namespace qfu
