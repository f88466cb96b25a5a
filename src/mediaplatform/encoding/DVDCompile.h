#pragma once
// The DVD compiler: dvdauthor turns the authoring file "dvd.xml" (dvdauthor's
// own XML) and the streams it names into a DVD-Video folder (VIDEO_TS with
// its IFO, BUP and VOB files, and an empty AUDIO_TS beside it, which players
// and image makers expect).

#include "mediaplatform/encoding/CmdEncoder.h"
#include "platform/messages/Messages.h"
#include "platform/sync/ManualResetEvent.h"

#include <QString>
#include <QStringList>

// The same compile started and ended apart, so the run can work on while
// dvdauthor reads (the last album's stream through a FIFO, say). Start posts
// message 0 and starts dvdauthor; Finish waits for it, checks it as
// fnDVDCompile does, posts 10000 on success and returns 0 (else -1). done
// (may be null) is set when dvdauthor has ended.
class CDvdCompile {
public:
    void Start(const QString& dvdXml, const QString& folder, qfu::ManualResetEvent* cancelEvent, UINT message,
               const CPostTarget& window, long long totalMpegBytes, qfu::ManualResetEvent* done = nullptr);
    int Finish(QString* errorText = nullptr);

private:
    CCmdEncoder m_runner;
    QString m_folder;
    UINT m_message = 0;
    CPostTarget m_window;
    bool m_started = false;
};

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
