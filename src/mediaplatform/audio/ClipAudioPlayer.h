#pragma once
// One sound file played with seeking: the music trim dialog plays a clip,
// pauses, stops and jumps to a position while it polls where playback is.
// The system's backend is Qt Multimedia; tests install a fake through the
// factory so that positions and the end of the file are theirs to set.
//
// UI thread only: the ended callback comes on the thread that called Play.

#include <QString>

#include <functional>
#include <memory>

class IClipAudioPlayer {
public:
    virtual ~IClipAudioPlayer() = default;
    // Loads path; false when it cannot be played (missing, no sound).
    virtual bool Open(const QString& path) = 0;
    // Each returns false when the player refuses (nothing open).
    virtual bool Play() = 0;
    virtual bool Pause() = 0;
    virtual bool Stop() = 0;
    // Position in the file, milliseconds.
    virtual void Seek(qint64 ms) = 0;
    virtual qint64 PositionMs() const = 0;
    // Called when playback reaches the end of the file.
    virtual void SetEndedCallback(std::function<void()> ended) = 0;
};

using ClipAudioPlayerFactory = std::function<std::unique_ptr<IClipAudioPlayer>()>;

// A player of the installed backend (the system's unless a test set another).
std::unique_ptr<IClipAudioPlayer> CreateClipAudioPlayer();
// Installs the factory CreateClipAudioPlayer uses (empty: the system's);
// returns the previous one.
ClipAudioPlayerFactory SetClipAudioPlayerFactory(ClipAudioPlayerFactory factory);
