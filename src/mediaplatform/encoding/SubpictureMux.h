#pragma once
// CSubpictureMux: adds a DVD subpicture stream to a program stream with
// spumux, from a control file (text subtitles, or menu highlights).
//
// spumux ends with exit code 0 after several errors (unusable pictures,
// garbage input), so a run counts as failed when spumux exits non-zero,
// prints any "ERR:" line, or leaves an output without a subpicture stream.
// VIDEO_FORMAT is always set: spumux needs it to lay out its pictures.

#include "platform/sync/ManualResetEvent.h"

#include <QString>

class CSubpictureMux {
public:
    // PAL (default) or NTSC: the VIDEO_FORMAT spumux runs with.
    void SetPAL(bool pal) { m_pal = pal; }
    // The subpicture stream number to add (0 unless set).
    void SetStream(int stream) { m_stream = stream; }

    // mode: 1 subtitles of an album stream, 0 the buttons of a menu page.
    // Returns 0 when output was written with its subpicture stream, -1
    // otherwise (the output is then removed). cancelEvent may be null.
    int SubPictureMux(int mode, const QString& input, const QString& output, const QString& controlFile,
                      qfu::ManualResetEvent* cancelEvent);

    QString LastError() const { return m_lastError; }

private:
    bool m_pal = true;
    int m_stream = 0;
    QString m_lastError;
};
