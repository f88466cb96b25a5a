#pragma once
// The ISO image stage of the DVD run (the image-only path): genisoimage
// turns the compiled DVD folder into a DVD-Video image (ISO 9660 with the
// UDF bridge) and writes it to its standard output, which goes through the
// FIFO "tarv_wmq_mkiso_pp" into the burning library's disc image writer
// (CDiscImageWriter), which stores the image under a temporary name and
// renames it into place only when the size genisoimage announced in its
// size run has arrived. Extra content (the
// project's original pictures and music, the user's extra files) is added
// through the graft list "original.lst".
//
// Every way out of the stage - a failed size run, a disc too small, a tool
// that does not start, a stream that does not connect or ends short, a
// cancel - ends both of its parts and sets the stage events, and reports
// what happened; nothing waits without end.

#include "authoring/jobs/RunText.h"
#include "platform/messages/Messages.h"
#include "platform/sync/ManualResetEvent.h"

#include <QByteArray>
#include <QString>

class CBurnEngine;
class CDVDProject;

// The capacity used when no disc is burnt: 2295000 sectors of 2048 bytes.
constexpr long long kDefaultDiscCapacitySectors = 2295000;

// Whether original pictures or extra files go on the disc (logs
// "Original or extra files are added to disc..." when they do).
bool ExtraContentWanted(const CDVDProject& project);

// The program's own default music (never copied to the disc).
bool IsDefaultMusicFile(const QString& path);

// The graft list's text: one line "disc path=source path" per file, the
// disc path's "=" and "\" escaped. Empty when nothing extra is wanted.
QByteArray BuildGraftList(const CDVDProject& project);
// Writes it to path. TRUE when written.
bool WriteGraftList(const CDVDProject& project, const QString& path);

struct IsoStageParams {
    CDVDProject* project = nullptr;
    QString dvdFolder;
    QString imageFile;       // where the image goes
    QString graftListPath;   // "original.lst" in the project's work folder
    QString fifoPath;        // "tarv_wmq_mkiso_pp" in the project's work folder
    CPostTarget notifyWindow;
    qfu::ManualResetEvent* cancelEvent = nullptr;
    qfu::ManualResetEvent* isoDone = nullptr;    // stage event 0: genisoimage has ended
    qfu::ManualResetEvent* writerDone = nullptr; // stage event 1: the image writer has ended
    long long capacitySectors = kDefaultDiscCapacitySectors;
    // Burning: the stream goes to this engine's working recorder (stage
    // event 1 is then the burn's end), and into imageFile as well when
    // writeImage is set. Null: the image file only. The engine keeps
    // cancelEvent and writerDone: they must live as long as it does.
    CBurnEngine* burnEngine = nullptr;
    bool writeImage = true;
    bool simulate = false;
};

struct IsoStageResult {
    bool ok = false;
    bool cancelled = false;
    long long sectors = 0;
    RunText failure; // the message for the user
    QString detail;  // the cause, for the log
    bool closeAfterMessage = false; // the run cannot go on at all (disc too small)
};

// Runs the stage on the calling thread (the run's worker). Posts
// WM_MKISO_SIZE with the size once the stream runs, WM_MKISO_PROGRESS while
// genisoimage works and the image writer's messages.
IsoStageResult RunIsoImageStage(const IsoStageParams& params);
