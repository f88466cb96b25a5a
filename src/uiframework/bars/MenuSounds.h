#pragma once
// The menu sounds: "MenuPopup" when a popup opens, "MenuCommand" when a menu or
// toolbar command runs. One worker thread plays them so that the UI thread
// never waits for the sound device; the UI thread only leaves a request.
//
// The request is one atomic word (-2 no worker yet, -1 stop, 0 idle, 1 command,
// 2 popup). The worker sleeps on a condition variable until a request comes,
// takes it with a compare-and-exchange back to idle (so a stop is never lost)
// and plays it. A request that comes while a sound plays replaces any request
// still waiting: the newest is played next. The first request with sounds on
// starts the worker; a stop request joins it, and after a stop no worker
// starts again (so none outlives the library's clean-up).
//
// Play and Stop: UI thread. The sounds go to the environment's sound sink.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class CUIFMenuSounds {
public:
    enum Request : int { kNoWorker = -2, kStop = -1, kIdle = 0, kCommand = 1, kPopup = 2 };

    CUIFMenuSounds() = default;
    ~CUIFMenuSounds();
    CUIFMenuSounds(const CUIFMenuSounds&) = delete;
    CUIFMenuSounds& operator=(const CUIFMenuSounds&) = delete;

    // kCommand, kPopup or kStop; nothing while sounds are off.
    void Play(int request);
    // Stops and joins the worker; later requests play nothing.
    void Stop() { Play(kStop); }

    bool enabled = true;
    bool HasWorker() const { return worker.joinable(); }

private:
    void Run();
    void StopWorker();

    std::atomic<int> request{kNoWorker};
    std::mutex mutex;              // guards the wait, not the sound
    std::condition_variable wake;
    std::thread worker;
    bool stopped = false;          // UI thread only
};

// The process's menu sounds.
CUIFMenuSounds& GetMenuSounds();
// request: 1 command, 2 popup, -1 stop (the library clean-up).
inline void PlayMenuSound(int request)
{
    GetMenuSounds().Play(request);
}
