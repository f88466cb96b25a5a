#include "uiframework/bars/MenuSounds.h"

#include "uiframework/foundation/Environment.h"

CUIFMenuSounds::~CUIFMenuSounds()
{
    StopWorker();
}

void CUIFMenuSounds::StopWorker()
{
    stopped = true;
    if (!worker.joinable())
        return; // a stop before any sound starts nothing
    {
        std::lock_guard lock(mutex);
        request.store(kStop);
    }
    wake.notify_one();
    worker.join();
}

void CUIFMenuSounds::Play(int r)
{
    if (!enabled || stopped)
        return;
    if (r == kStop) {
        StopWorker();
        return;
    }
    if (r != kCommand && r != kPopup)
        return;
    if (!worker.joinable()) {
        request.store(kIdle);
        try {
            worker = std::thread(&CUIFMenuSounds::Run, this);
        } catch (const std::system_error&) {
            request.store(kNoWorker); // the next request tries again
            return;
        }
    }
    {
        std::lock_guard lock(mutex);
        request.store(r);
    }
    wake.notify_one();
}

void CUIFMenuSounds::Run()
{
    for (;;) {
        int r;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return request.load() != kIdle; });
            r = request.load();
        }
        if (r == kStop)
            return;
        // Back to idle only if nothing newer came meanwhile; else look again.
        if (!request.compare_exchange_strong(r, kIdle))
            continue;
        PlayUIFSoundFromWorker(r == kCommand ? UIFSound::MenuCommand : UIFSound::MenuPopup);
    }
}

CUIFMenuSounds& GetMenuSounds()
{
    static CUIFMenuSounds sounds;
    return sounds;
}
