#include "app/core/TickMark.h"

#include <QElapsedTimer>
#include <QMutex>

namespace {

QMutex g_lock;

QElapsedTimer& mark()
{
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t;
}

} // namespace

void ResetTickMark()
{
    QMutexLocker lock(&g_lock);
    mark().restart();
}

DWORD TicksSinceMark(BOOL reset)
{
    QMutexLocker lock(&g_lock);
    const DWORD ms = DWORD(mark().elapsed());
    if (reset)
        mark().restart();
    return ms;
}
