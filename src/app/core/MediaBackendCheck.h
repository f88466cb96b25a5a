#pragma once
// The start-up check of the media back end the previews need (the main
// window runs it once its loop runs, WM_CHECK_DIRECTX) and the check every
// preview makes before it plays: when the back end was found unusable, the
// stored message is shown and the preview does not start.

#include "platform/core/WinTypes.h"

#include <QString>

namespace video {
struct BackendFacts;
}

// Probes, logs "Media back end: 0x%08X | %s" and keeps the verdict and, when
// unusable, the message (string 57562 with the reason).
void RunMediaBackendCheck();
// The same with given facts (tests).
void ApplyMediaBackendFacts(const video::BackendFacts& facts);
// TRUE when the back end is usable (or was never probed); otherwise shows the
// stored message and returns FALSE.
BOOL CheckMediaBackendInstalled();
// The stored message (empty while usable).
QString MediaBackendMessage();
