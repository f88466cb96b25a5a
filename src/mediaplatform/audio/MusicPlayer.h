#pragma once
// Music played to the sound output: the menu pages' music preview and the
// menu preview's background music. An interface with two backends: the
// system's (Qt Multimedia, GStreamer), and a null sink that plays nothing
// but takes each file's real length, so previews behave the same on a
// machine without sound and in tests (which may also speed it up).
//
// UI thread only: the callbacks come on the thread that called Play.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class IMusicPlayer {
public:
    virtual ~IMusicPlayer() = default;
    // Plays files one after the other (a file that cannot be played is
    // skipped); ended is called once the last has played to its end. A Play
    // while playing starts over with the new files.
    virtual void Play(const QStringList& files, std::function<void()> ended) = 0;
    // Stops at once; ended is not called.
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    // Milliseconds played since Play.
    virtual qint64 PositionMs() const = 0;
    // Why the last Play is not heard: there is no sound output (known at
    // Play), or the output failed on a file (known by the end). English,
    // the known texts in the dictionary; empty while all is well.
    virtual QString ErrorText() const { return {}; }
};

using MusicPlayerFactory = std::function<std::unique_ptr<IMusicPlayer>()>;

// A player of the installed backend (the system's unless a test set another;
// on a machine without a sound output the null sink, whose ErrorText says so).
std::unique_ptr<IMusicPlayer> CreateMusicPlayer();
// Installs the factory CreateMusicPlayer uses (empty: the system's); returns
// the previous one.
MusicPlayerFactory SetMusicPlayerFactory(MusicPlayerFactory factory);

// The null sink: each file lasts its decoded length divided by speed.
std::unique_ptr<IMusicPlayer> CreateNullMusicPlayer(double speed = 1.0);
