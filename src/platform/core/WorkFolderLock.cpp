#include "platform/core/WorkFolderLock.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

namespace qfu {

namespace {

QString lockPath(const QString& folder)
{
    return QDir(folder).filePath(QLatin1String(kWorkFolderLockName));
}

// The folders this process holds: a lock file of one's own process may read
// as stale to a probe of the same process, so these are known here.
QMutex g_heldMutex;
QSet<QString> g_held;

QString key(const QString& folder)
{
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

void setHeld(const QString& folder, bool held)
{
    QMutexLocker guard(&g_heldMutex);
    if (held)
        g_held.insert(key(folder));
    else
        g_held.remove(key(folder));
}

} // namespace

WorkFolderLock::WorkFolderLock() = default;

WorkFolderLock::~WorkFolderLock()
{
    if (m_lock)
        setHeld(m_folder, false);
}

bool WorkFolderLock::take(const QString& folder)
{
    // Held, as long as the lock file is still there: a folder removed while
    // held (by hand, say) and made again has none, and another copy's
    // cleaning would take it from under the run now working in it. (Letting
    // go of the old lock, whose file went with the folder, makes Qt warn
    // that it could not remove it.)
    if (m_lock && m_folder == folder && QFileInfo::exists(lockPath(folder)))
        return true;
    if (m_lock)
        setHeld(m_folder, false);
    m_lock.reset();
    m_folder = folder;
    auto lock = std::make_unique<QLockFile>(lockPath(folder));
    // A lock of a process that is gone is stale and taken over; only the
    // process's life counts, never the lock's age.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    m_lock = std::move(lock);
    setHeld(folder, true);
    return true;
}

bool WorkFolderLock::claim(const QString& folder)
{
    const QFileInfo info(folder);
    // QDir::mkdir makes the last level only and fails when it exists: the
    // making is the claim.
    if (!QDir().mkpath(info.absolutePath()) || !QDir().mkdir(info.absoluteFilePath()))
        return false;
    return take(folder);
}

bool IsWorkFolderInUse(const QString& folder)
{
    {
        QMutexLocker guard(&g_heldMutex);
        if (g_held.contains(key(folder)))
            return true;
    }
    const QString path = lockPath(folder);
    if (!QFileInfo::exists(path))
        return false;
    QLockFile probe(path);
    probe.setStaleLockTime(0);
    // Held by another living process the try fails; a stale one (its
    // process is gone) is taken over and let go.
    if (probe.tryLock(0)) {
        probe.unlock();
        return false;
    }
    return probe.error() == QLockFile::LockFailedError;
}

} // namespace qfu
