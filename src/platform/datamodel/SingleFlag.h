#pragma once
// A named flag with a reference count: the re-entry guard of burn and encode
// runs. A flag made with a name joins every other flag of the same name in the
// process; the name is "locked" while any holder has locked it. Thread-safe.

#include "core/WinTypes.h"

#include <QString>

#include <memory>

class CZKWSingleFlag {
public:
    explicit CZKWSingleFlag(const QString& name);
    ~CZKWSingleFlag();
    CZKWSingleFlag(const CZKWSingleFlag&) = delete;
    CZKWSingleFlag& operator=(const CZKWSingleFlag&) = delete;

    QString GetName() const;
    // Adds one lock (reference) on the name.
    void Lock();
    // Removes one lock; wakes the waiters when the last one goes.
    void Unlock();
    // TRUE while the name has at least one lock.
    BOOL IsLocked() const;
    // Waits until the name has no lock, at most timeoutMs (-1: no limit).
    // TRUE when it is free.
    BOOL WaitForSingleExit(int timeoutMs = -1) const;

    // The state all flags of one name share (defined with the flag).
    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
};

// Holds one lock of a flag for its scope.
class CZKWSingleFlagAutoLock {
public:
    explicit CZKWSingleFlagAutoLock(CZKWSingleFlag& flag) : m_flag(flag) { m_flag.Lock(); }
    ~CZKWSingleFlagAutoLock() { m_flag.Unlock(); }
    CZKWSingleFlagAutoLock(const CZKWSingleFlagAutoLock&) = delete;
    CZKWSingleFlagAutoLock& operator=(const CZKWSingleFlagAutoLock&) = delete;

private:
    CZKWSingleFlag& m_flag;
};
