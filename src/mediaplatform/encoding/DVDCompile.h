#pragma once
// The DVD compiler: dvdauthor turns the authoring file "dvd.xml" (dvdauthor's
// own XML) and the streams it names into a DVD-Video folder (VIDEO_TS with
// its IFO, BUP and VOB files, and an empty AUDIO_TS beside it, which players
// and image makers expect).

#include "platform/messages/Messages.h"
#include "platform/sync/ManualResetEvent.h"

#include <QString>
#include <QStringList>

// Compiles dvdXml into folder. While dvdauthor works, message is posted to
// window with its progress, 0 to 10000 (totalMpegBytes, the size of all
// streams, scales the reading part). dvdauthor runs with VIDEO_FORMAT set to
// the first video format the authoring file names (PAL without one), so
// domains without a format of their own get the right one. Returns 0 on
// success, -1 on failure or cancel (an exit code other than 0, an "ERR:"
// line, or no VIDEO_TS.IFO afterwards). errorText (may be null) receives
// dvdauthor's error lines. The last argument is reserved (0).
int fnDVDCompile(const QString& dvdXml, const QString& folder, qfu::ManualResetEvent* cancelEvent, UINT message,
                 const CPostTarget& window, long long totalMpegBytes, int reserved, QString* errorText = nullptr);

// The video format the authoring file names first: TRUE for PAL (also when
// it names none or cannot be read), FALSE for NTSC.
bool AuthoringFileIsPal(const QString& dvdXml);
