#pragma once
// CZKWSingleFlag: a named flag with a reference count, the re-entry guard of
// the burn and encode runs ("DVDEncodeAndBurn", "VCDEncodeAndBurn",
// "VideoEncodeEx", "WebAlbumEncode", "ButtonBurnWritePressed").
//
// Every Lock() adds one reference and every Unlock() takes one away; the flag
// is locked while the count is above zero. Locking never blocks and never
// fails: a guard that must refuse a second entry looks at the count its own
// lock produced (a count of 2 or more means someone was already inside), or
// uses TryLock(), which only takes a free flag.
//
// Flags are registered process-wide by name: two objects with the same name
// share one count, and the static queries find a flag by its name. A run's
// worker holds the flag (CZKWSingleFlagAutoLock) for its whole life, so the
// flag's release tells a dialog that the worker has left (WaitForSingleExit).
// Thread-safe.

#include "platform/core/WinTypes.h"
#include "platform/sync/ManualResetEvent.h"

#include <QString>

#include <memory>

class CZKWSingleFlag {
public:
    explicit CZKWSingleFlag(const QString& name);
    ~CZKWSingleFlag();
    CZKWSingleFlag(const CZKWSingleFlag&) = delete;
    CZKWSingleFlag& operator=(const CZKWSingleFlag&) = delete;

    QString GetName() const;

    // Adds a reference; returns the count after it.
    int Lock();
    // Adds a reference only when the count is 0. TRUE when it did.
    BOOL TryLock();
    // Removes a reference (the count never drops below 0); returns the count
    // after it. The last Unlock() releases the flag.
    int Unlock();

    BOOL IsLocked() const;
    int GetRefCount() const;

    // Waits until the flag is released (count 0). With bPumpMessages nonzero
    // the calling thread's events keep flowing meanwhile (see PumpingWait.h),
    // which a window must do while its worker still posts to it. Returns TRUE
    // when released, FALSE when timeoutMs passed first. Waiting on a flag the
    // calling thread holds itself never ends.
    BOOL WaitForSingleExit(BOOL bPumpMessages = TRUE, int timeoutMs = qfu::kWaitInfinite);

    // Queries by name over every live flag object; an unknown name is free.
    static BOOL IsLocked(const QString& name);
    static int GetRefCount(const QString& name);

    struct State;

private:
    std::shared_ptr<State> m_state;
};

// Holds one reference of a flag for the lifetime of the object.
class CZKWSingleFlagAutoLock {
public:
    explicit CZKWSingleFlagAutoLock(CZKWSingleFlag& flag);
    ~CZKWSingleFlagAutoLock();
    CZKWSingleFlagAutoLock(const CZKWSingleFlagAutoLock&) = delete;
    CZKWSingleFlagAutoLock& operator=(const CZKWSingleFlagAutoLock&) = delete;

    // The flag's count right after this lock was taken: 1 for the first entry,
    // 2 or more when the guarded code was already running.
    int GetRefCount() const { return m_countAtLock; }
    BOOL IsFirst() const { return m_countAtLock == 1; }

private:
    CZKWSingleFlag& m_flag;
    int m_countAtLock;
};
