#include "platform/core/WorkFolderLock.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace qfu {

namespace {

QString lockPath(const QString& folder)
{
    return QDir(folder).filePath(QLatin1String(kWorkFolderLockName));
}

} // namespace

WorkFolderLock::WorkFolderLock() = default;
WorkFolderLock::~WorkFolderLock() = default;

bool WorkFolderLock::take(const QString& folder)
{
    if (m_lock && m_folder == folder)
        return true;
    m_lock.reset();
    m_folder = folder;
    auto lock = std::make_unique<QLockFile>(lockPath(folder));
    // A lock of a process that is gone is stale and taken over; only the
    // process's life counts, never the lock's age.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    m_lock = std::move(lock);
    return true;
}

bool IsWorkFolderInUse(const QString& folder)
{
    const QString path = lockPath(folder);
    if (!QFileInfo::exists(path))
        return false;
    QLockFile probe(path);
    probe.setStaleLockTime(0);
    // Held by a living process (this one too: a lock file of our own process
    // id is not stale) the try fails; a stale one is taken over and let go.
    if (probe.tryLock(0)) {
        probe.unlock();
        return false;
    }
    return probe.error() == QLockFile::LockFailedError;
}

} // namespace qfu
