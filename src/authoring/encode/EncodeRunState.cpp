#include "authoring/encode/EncodeRunState.h"

#include "platform/sync/PumpingWait.h"

#include <algorithm>
#include <vector>

EncodeRunState& GetEncodeRunState()
{
    static EncodeRunState state;
    return state;
}

CZKWSingleFlag& DvdEncodeGuard()
{
    static CZKWSingleFlag flag(QStringLiteral("DVDEncodeAndBurn"));
    return flag;
}

int PumpMessagesUntilSignalled(int n, qfu::ManualResetEvent* const* events)
{
    EncodeRunState& s = GetEncodeRunState();
    std::vector<qfu::ManualResetEvent*> list(events, events + std::max(0, n));
    qfu::PumpWaitOptions options;
    options.onCancel = qfu::PumpWaitOptions::OnCancel::WaitForAll;
    const int r = qfu::PumpingWaitAll(list, &s.cancelEvent, options);
    if (r == 0 || s.cancelFlag.load() || s.cancelEvent.isSet())
        return 0;
    return 1;
}

int CancelEncodeAndWait()
{
    EncodeRunState& s = GetEncodeRunState();
    s.cancelFlag = 1;
    s.cancelEvent.set();
    const int n = s.stageEventCount.load();
    if (n > 0) {
        qfu::ManualResetEvent* events[4] = {&s.stageEvents[0], &s.stageEvents[1], &s.stageEvents[2],
                                             &s.stageEvents[3]};
        PumpMessagesUntilSignalled(n, events);
    }
    return 1;
}
