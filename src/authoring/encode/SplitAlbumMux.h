#pragma once
// The video pieces of an album joined while they are encoded and multiplexed
// with the album's sound as they are joined, the program stream checked as it
// is written. Three threads: the joiner follows the piece files into a byte
// queue (FollowAndJoinPieces), the multiplexer (started once the sound is
// encoded) reads that queue and writes into a second one, and the checker
// reads the second, keeps the program stream and counts its pictures and
// sound as they come. When the last encoder ends, only the pieces after the
// first are left to join and multiplex, and nothing is read again.

#include "authoring/encode/AlbumSplit.h"
#include "authoring/encode/StageTasks.h"
#include "platform/sync/ByteQueue.h"
#include "platform/sync/ManualResetEvent.h"

#include <QString>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

struct SplitAlbumMuxJob {
    std::vector<GrowingPiece> pieces;
    qfu::ManualResetEvent* soundEncoded = nullptr; // set once the sound encoder has ended
    std::function<bool()> soundSucceeded;          // asked once it has
    QString audioFile;     // the encoded sound
    QString m2vFile;       // the joined elementary stream, when it must be a file
    QString programFile;   // the multiplexed stream
    int discFormat = 0;    // 0 DVD, 1 VCD, 2 SVCD
    int frames = 0;        // pictures the stream must hold
};

class CSplitAlbumMux {
public:
    // Starts the threads. They end once the pieces are joined and the
    // multiplex has ended, or when stop is set; none of them sets it (the
    // album's wait does, when the join fails).
    CSplitAlbumMux(SplitAlbumMuxJob job, qfu::ManualResetEvent& stop);
    // Waits for the threads.
    ~CSplitAlbumMux();
    CSplitAlbumMux(const CSplitAlbumMux&) = delete;
    CSplitAlbumMux& operator=(const CSplitAlbumMux&) = delete;

    // For the album's wait: the join (a failed join fails the album), the
    // multiplex and the check (a failure of these is mended afterwards).
    std::vector<StageTask> Tasks();
    // Waits for the threads; the results below are read after it.
    void Wait();

    bool JoinSucceeded() const { return m_joinOk; }
    QString JoinError() const { return m_joinError; }
    // The whole joined stream went into the multiplexer, which made a
    // program stream that was read back complete and kept.
    bool Complete() const { return m_complete && m_pipedToTheEnd; }
    // The joined elementary stream is in the m2v file (the multiplexer never
    // started).
    bool JoinedToFile() const { return m_joinedToFile; }
    // The multiplexer ran (whether or not it succeeded).
    bool MultiplexStarted() const { return m_muxStarting.isSet(); }

private:
    void multiplex();
    void check();
    void join();

    SplitAlbumMuxJob m_job;
    qfu::ManualResetEvent& m_stop;
    qfu::ByteQueue m_joined, m_muxed;
    qfu::ManualResetEvent m_muxStarting, m_muxEnded, m_checked, m_joinEnded;
    bool m_muxOk = false, m_complete = false;
    bool m_joinOk = false, m_pipedToTheEnd = false, m_joinedToFile = false;
    QString m_joinError;
    std::vector<std::thread> m_threads;
};
