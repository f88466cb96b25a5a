#pragma once
// The photo album stream of a DVD run encoded as several pieces at once
// (see AlbumSplit.h): every piece's renderer slice feeds its own one-thread
// MPEG-2 encoder through its own FIFO, all drawing from one shared slideshow
// setup, while the album's whole sound is mixed and encoded once by an
// encoder of its own. The video pieces are then joined into the album's
// elementary stream and multiplexed once with the sound.

#include "authoring/encode/AlbumSplit.h"
#include "authoring/encode/AlbumStreamPlan.h"
#include "mediaplatform/encoding/DvdFormat.h"
#include "platform/sync/ManualResetEvent.h"

#include <QSize>
#include <QString>

#include <functional>

class CDVDAlbumImage;

struct PieceEncodeJob {
    CDVDAlbumImage* album = nullptr;
    dvdenc::DvdVideoFormat format;
    AlbumStreamPlan plan;
    QList<AlbumPiece> pieces;
    int discFormat = 0;    // 0 DVD, 1 VCD, 2 SVCD (as the project's output)
    int sampleRate = 48000;
    int musicLength = 0;   // seconds of sound the mixer makes
    qint64 samples = 0;    // exactly this many in the encoded sound
    QSize photoSize;
    int cropRatio = 0;
    int renderThreads = 1; // drawing threads of each piece's renderer
    unsigned seed = 0;     // of the slideshow's random choices (0: the clock)
    QString m2vFile;       // the joined elementary video stream
    QString audioFile;     // the encoded sound
    QString programFile;   // the multiplexed stream
    // Frames encoded so far over every piece (from the encoders' threads).
    std::function<void(int frames)> progress;
};

// True when the program stream was written. *checkedComplete (may be null)
// is true when the stream was read back here and holds every frame and the
// sound; otherwise the caller reads it back and multiplexes again from the
// elementary streams, which are then both there. False on a failure (error
// says what) or when stop was set (error empty). Every piece's processes and
// threads have ended when it returns, and the piece files are gone.
bool EncodePhotoAlbumInPieces(const PieceEncodeJob& job, qfu::ManualResetEvent& stop, QString* error,
                              bool* checkedComplete = nullptr);
