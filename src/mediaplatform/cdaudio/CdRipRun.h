#pragma once
// Rips audio CD tracks to WAV files on a worker thread: for each track the
// sectors are read ten at a time and written to "<title>.wav" in the run's
// folder (under a temporary name, renamed when the track is complete). The
// run reports to its owner by posted messages; a read or write error ends
// the run after that track, a cancel at once, and neither leaves a file.
// The owner is told at the end whether the run was clean, failed or was
// cancelled. Driven by the audio CD import dialog, and by tests without a
// window.

#include "platform/core/WinTypes.h"
#include "platform/messages/Messages.h"

#include <QList>
#include <QString>

#include <atomic>
#include <thread>

namespace cdaudio {

// Messages to the owner; wParam is the row.
constexpr UINT WM_RIP_PROGRESS = 0x796;      // lParam: per mille of the track
constexpr UINT WM_RIP_TRACK_ERROR = 0x797;
constexpr UINT WM_RIP_TRACK_STARTED = 0x798;
constexpr UINT WM_RIP_TRACK_DONE = 0x799;    // payload: the WAV file's path
constexpr UINT WM_RIP_FINISHED = 0x79c;      // wParam: a RipResult
constexpr UINT WM_RIP_TRACK_CANCELLED = 0x79d;

enum RipResult { RipSucceeded = 0, RipFailed = 1, RipCancelled = 2 };

struct RipTrack {
    int row = 0;        // the owner's row, handed back in the messages
    int startLsn = 0;
    int sectors = 0;
    QString title;      // the file's name without ".wav"
};

class CCdRipRun {
public:
    CCdRipRun(QString drive, QString folder, QList<RipTrack> tracks, CPostTarget owner);
    ~CCdRipRun(); // cancels a running rip and waits for it
    CCdRipRun(const CCdRipRun&) = delete;
    CCdRipRun& operator=(const CCdRipRun&) = delete;

    void Start();
    void Cancel() { m_cancel = true; }
    // Waits for the worker; false when it still runs after timeoutMs.
    bool Wait(int timeoutMs);
    bool IsRunning() const { return m_running; }

    // The file name of a title: the characters a file name may not hold
    // become "_".
    static QString FileNameFor(const QString& title);

private:
    void Run();
    // 0 complete, 1 error, 2 cancelled.
    int RipOne(class CCdAudioDisc& disc, const RipTrack& track);

    QString m_drive;
    QString m_folder;
    QList<RipTrack> m_tracks;
    CPostTarget m_owner;
    std::thread m_thread;
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_running{false};
};

} // namespace cdaudio
