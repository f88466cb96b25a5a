#pragma once
// The two checks the main window runs once after it is shown, and the helpers
// that report their results later, when the user first needs what is missing:
//
// - Display and media back ends (CheckDirectXInstalled): a display to draw
//   on, libavcodec 58 or later with the decoders the previews and the media
//   import need, and the ffmpeg program every output runs. Until the check has
//   run everything counts as usable; a failed check stores its message (string
//   265) and CheckDirectXInstalled shows it before a preview, an encode or a
//   burn and refuses.
// - Platform requirements for music (WarnMissingServicePack): the decoders of
//   the music formats the program accepts (MP3, WMA, WAV). When adding a music
//   file fails, WarnMissingServicePack names the system and what it lacks;
//   with nothing missing it says nothing.

#include "platform/core/WinTypes.h"

#include <QString>
#include <QStringList>

// What the display and media probe found.
struct DisplayMediaProbe {
    bool hasDisplay = true;
    unsigned libraryVersion = 0;  // libavcodec, (major << 16) | (minor << 8) | micro
    QString libraryVersionText;   // "59.37.100"
    QStringList missingDecoders;  // libavcodec codec names
    QStringList missingPrograms;
};

// The decoders and programs the probe asks for, and the oldest libavcodec
// (58, the one of ffmpeg 4.0) that has them all in the form the program uses.
QStringList RequiredMediaDecoders();
QStringList RequiredMediaPrograms();
inline constexpr unsigned kMinCodecLibraryVersion = 58u << 16;

// Probes this computer.
DisplayMediaProbe ProbeDisplayAndMedia();
// Judges a probe: usable or not, and the description of what was found (in
// the user's language): "Media libraries 59.37.100 are running", or what is
// missing.
struct DisplayMediaVerdict {
    bool usable = true;
    QString description;
};
DisplayMediaVerdict JudgeDisplayAndMedia(const DisplayMediaProbe& probe);
// The post-start check (WM_CHECK_DIRECTX): judges the probe, logs
// "Display and media: 0x%08X | %s" and stores the result and, when not
// usable, the message CheckDirectXInstalled shows.
void RunDisplayAndMediaCheck(const DisplayMediaProbe& probe);
// TRUE when the display and media back ends are usable; otherwise shows the
// stored message and returns FALSE.
BOOL CheckDirectXInstalled();

// What the music formats need.
struct PlatformRequirements {
    QString systemName;               // "Debian GNU/Linux 12 (bookworm)"
    QStringList missingAudioDecoders; // of RequiredAudioDecoders
};
QStringList RequiredAudioDecoders();
PlatformRequirements ProbePlatformRequirements();
// The post-start check (WM_CHECK_SERVICE_PACK): logs and stores the result.
void RunPlatformRequirementsCheck(const PlatformRequirements& requirements);
// Shows what the music formats lack when the check found something missing;
// otherwise nothing.
// TRUE when it warned (some decoder is missing).
BOOL WarnMissingServicePack();

// Back to the state before the checks ran (tests).
void ResetSystemChecks();
