#pragma once
// Whether the system has a sound output to play to: Qt Multimedia's default
// output device. A media player given a sound output on a machine without
// one stalls or fails at random (GStreamer tries each sound system in turn),
// so the players ask first. Tests replace the answer, so what they see does
// not depend on the machine's sound devices.

#include <functional>

bool HasSoundOutput();
// Installs the check HasSoundOutput uses (empty: the system's); returns the
// previous one.
std::function<bool()> SetSoundOutputCheck(std::function<bool()> check);
