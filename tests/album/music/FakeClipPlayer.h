#pragma once
// A clip player for the music dialogs' tests: it plays nothing; the test sets
// where playback is and reads what the dialog asked for.

#include "mediaplatform/audio/ClipAudioPlayer.h"

#include <QStringList>

struct FakeClipPlayerState {
    QStringList opened;
    bool refuseOpen = false;
    bool playing = false;
    qint64 position = 0;
    qint64 lastSeek = -1;
    int plays = 0;
    std::function<void()> ended;
};

class FakeClipPlayer : public IClipAudioPlayer {
public:
    explicit FakeClipPlayer(FakeClipPlayerState& state) : m_state(state) {}
    bool Open(const QString& path) override
    {
        m_state.opened << path;
        return !m_state.refuseOpen;
    }
    bool Play() override
    {
        m_state.playing = true;
        ++m_state.plays;
        return true;
    }
    bool Pause() override
    {
        m_state.playing = false;
        return true;
    }
    bool Stop() override
    {
        m_state.playing = false;
        return true;
    }
    void Seek(qint64 ms) override
    {
        m_state.position = ms;
        m_state.lastSeek = ms;
    }
    qint64 PositionMs() const override { return m_state.position; }
    void SetEndedCallback(std::function<void()> ended) override { m_state.ended = std::move(ended); }

private:
    FakeClipPlayerState& m_state;
};

// Installs fake players sharing one state for the lifetime of the object.
struct ScopedFakeClipPlayer {
    FakeClipPlayerState state;
    ClipAudioPlayerFactory previous;
    ScopedFakeClipPlayer()
    {
        previous = SetClipAudioPlayerFactory([this] { return std::make_unique<FakeClipPlayer>(state); });
    }
    ~ScopedFakeClipPlayer() { SetClipAudioPlayerFactory(previous); }
};
