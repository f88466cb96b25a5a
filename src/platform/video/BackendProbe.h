#pragma once
// The probe of the display and media back ends the previews need: Qt
// Multimedia with a back end (GStreamer here) that decodes video. It keeps the
// contract of the program's old graphics probe: a packed version
// (major << 16) | (minor << 8) | letter index (1 for "a" ...; 0 for none), its
// text "%d.%d" or "%d.%d%c", and a result that is S_OK or E_FAIL.
//
// The version is the Qt Multimedia version when a back end that decodes video
// is present, 0.0 when none is (no back end, or one without decoders).

#include "platform/core/WinTypes.h"

#include <QString>

#include <cstdint>

// Results of the probes that keep the COM convention: 0 success, negative failure.
using HRESULT = std::int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = HRESULT(0x80004005u);

namespace video {

// The oldest back end the previews work with.
constexpr DWORD kMinimumBackendVersion = (6u << 16) | (4u << 8);

struct BackendFacts {
    bool probed = false;       // the probe ran (false: E_FAIL)
    int major = 0, minor = 0;
    char letter = ' ';
    QString backend;           // the back end's name ("gstreamer", ...)
    bool decodesVideo = false; // it decodes at least one video format
    bool hasAudioOutput = false;
};

// What the system has.
BackendFacts ProbeBackends();

// The packed version and text of facts, as ProbeMediaBackendVersion writes them.
DWORD PackBackendVersion(int major, int minor, char letter);
QString BackendVersionText(int major, int minor, char letter);

// version and text may be null; text is used only when textSize > 0 (cut to
// textSize - 1 characters and zero-terminated). S_OK, or E_FAIL when the
// probe could not run.
HRESULT ProbeMediaBackendVersion(DWORD* version, char* text, int textSize);
HRESULT ProbeMediaBackendVersion(const BackendFacts& facts, DWORD* version, char* text, int textSize);

} // namespace video
