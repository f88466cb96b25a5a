#pragma once
// Work folders in use. A copy of the program that works in a folder under the
// temporary base holds a lock file in it for as long as it lives, so that the
// cleaning of old work folders (at start-up and from the options) never takes
// a folder another running copy still uses. A copy that was killed leaves a
// lock whose process is gone: that lock is stale and the folder is old.

#include <QString>

#include <memory>

class QLockFile;

namespace qfu {

// The lock file's name inside a work folder.
inline constexpr const char* kWorkFolderLockName = "in-use.lock";

class WorkFolderLock {
public:
    WorkFolderLock();
    ~WorkFolderLock(); // lets go of the lock (the file is removed)
    WorkFolderLock(const WorkFolderLock&) = delete;
    WorkFolderLock& operator=(const WorkFolderLock&) = delete;

    // Takes the lock of folder (which must exist); true when held. Taking it
    // again for the same folder does nothing while its lock file is there
    // (and takes it anew when the folder was removed meanwhile); another
    // folder lets go of the first.
    bool take(const QString& folder);
    // Makes folder, which must not exist yet, and takes its lock. False when
    // the folder exists already (another copy made it, or a killed run left
    // it): two copies that chose the same name never share it, because only
    // one of them can make it.
    bool claim(const QString& folder);
    QString folder() const { return m_folder; }
    bool held() const { return m_lock != nullptr; }

private:
    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
};

// True when a living copy of the program (this one included) holds the lock
// of folder.
bool IsWorkFolderInUse(const QString& folder);

} // namespace qfu
