#pragma once
// CAlbumMusicPlayer: plays a photo album's background music from a time
// position, for the previews. The album's music is mixed exactly as the
// encoders mix it (audio::mixToFd over CDSTLAudio::PlanForAlbum) on a thread
// of its own into a pipe; a timer on the owner's thread moves it from the
// pipe to a PcmOutput (QAudioSink, or the null output in tests). Stop ends
// the mixing thread and joins it.

#include "mediaplatform/audio/PcmOutput.h"

#include "platform/core/WinTypes.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class CDVDAlbumImage;
namespace qfu {
class ManualResetEvent;
}

class CAlbumMusicPlayer : public QObject {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    explicit CAlbumMusicPlayer(QObject* parent = nullptr);
    ~CAlbumMusicPlayer() override;

    // Plays lengthSeconds of album's music from startMs on output. FALSE (and
    // nothing plays) when the album has no music or the output cannot open.
    BOOL Start(const CDVDAlbumImage& album, int startMs, int lengthSeconds, std::unique_ptr<audio::PcmOutput> output);
    void Stop();
    void SetPaused(bool paused);
    BOOL IsPlaying() const { return m_output ? TRUE : FALSE; }
    // Milliseconds of the album's music handed to the output (from startMs).
    qint64 PlayedMs() const;
    // Where on the album's timeline the music started (ms).
    qint64 StartMs() const { return m_startMs; }
    // Called on the owner's thread when the music has played to its end.
    void SetOnEnded(std::function<void()> onEnded) { m_onEnded = std::move(onEnded); }

private:
    void pump();
    void finish(bool ended);

    std::unique_ptr<audio::PcmOutput> m_output;
    std::unique_ptr<qfu::ManualResetEvent> m_cancel;
    std::thread m_mixer;
    QTimer m_timer;
    int m_readFd = -1;
    qint64 m_skip = 0;       // bytes before the start position still to drop
    qint64 m_startMs = 0;
    bool m_paused = false;
    bool m_eof = false;
    std::function<void()> m_onEnded;
};
