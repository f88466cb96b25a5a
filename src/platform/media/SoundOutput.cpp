#include "platform/media/SoundOutput.h"

#include <QAudioDevice>
#include <QMediaDevices>

namespace {

std::function<bool()>& soundOutputCheck()
{
    static std::function<bool()> check;
    return check;
}

} // namespace

bool HasSoundOutput()
{
    if (soundOutputCheck())
        return soundOutputCheck()();
    return !QMediaDevices::defaultAudioOutput().isNull();
}

std::function<bool()> SetSoundOutputCheck(std::function<bool()> check)
{
    std::function<bool()> old = std::move(soundOutputCheck());
    soundOutputCheck() = std::move(check);
    return old;
}
