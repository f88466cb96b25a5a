#pragma once
// Encoding one album of a DVD run into its program stream, base ".mpg"
// (base = the album's encode name):
//
// Photo album: the album's music is mixed to PCM and encoded to AC-3 (base
// ".ac3") while its slideshow is rendered as 4:2:0 frames and encoded, with
// one encoder thread, to MPEG-2 (base ".m2v"); both go through FIFOs into
// ffmpeg, so sound and pictures are made side by side. A long album is
// encoded as several pieces at once, cut at GOP starts, by encoders inside
// the program, its sound too, and the pieces' video streams are joined
// (PhotoAlbumSplitEncode.cpp). The two are multiplexed (ffmpeg's DVD muxer,
// mplex as the retry); an album with slide subtitles gets its subpicture
// track from spumux. The steps are AlbumStreamJob's (AlbumStreamJob.h).
//
// Video album: the album's clips are encoded through the timeline (one ffmpeg
// filter graph) into "temp.m2v" and "temp.ac3" of the album's own work
// folder, then multiplexed the same way.
//
// Either way the finished stream is read back and must hold exactly the
// planned pictures, with sound as long as the pictures; otherwise the album
// fails. Several albums may encode at the same time: each has its own FIFOs
// and work files.

#include "platform/messages/Messages.h"
#include "platform/sync/ManualResetEvent.h"

#include <QString>

#include <functional>

class CDVDAlbumBase;
class CDVDAlbumImage;

struct AlbumEncodeContext {
    // Stops the album's tools and threads when set (may be null).
    qfu::ManualResetEvent* cancelEvent = nullptr;
    // Called with the frames encoded so far (from the encoder's thread).
    std::function<void(int frames)> progress;
    // Drawing threads of the renderer (0: its own choice).
    int renderThreads = 0;
    // Processors this album may use (0: all the process may use) and the
    // pieces a photo album is encoded in (0: by its length and those
    // processors; see AlbumSplit.h).
    int cores = 0;
    int pieces = 0;
    // Seed of the slideshow's random choices (0: the clock); the same seed
    // gives the same show however it is cut into pieces.
    unsigned seed = 0;
    // Filled on failure: the message for the user (a string id and its
    // formatted text, or only a text) - empty after a cancel.
    UINT failureStringId = 0;
    QString failureText;
    // Set when the album ended because of the cancel event.
    bool cancelled = false;
    // When given: set once the album has drawn its first frame (an album in
    // pieces), or as its stages start (any other album). The DVD run starts
    // its disc menu then, not beside the first photo (may be null).
    qfu::ManualResetEvent* firstFrameDrawn = nullptr;
};

// Returns 1 on success, 0 on failure or cancel; written is 0 at entry and 1
// only when base ".mpg" is complete. engineFlag 0 asks for the quality
// encode (the project's encoding engine 1), 1 for the fast one.
int EncodePhotoAlbumForDvd(CDVDAlbumImage* album, int* written, int engineFlag, AlbumEncodeContext& context);

// The same for a video album (0 at once, written untouched, for anything
// else). ac3 1 for a DVD (AC-3 sound), 0 for MPEG-1 Layer II.
int EncodeVideoAlbum(CDVDAlbumBase* album, int* written, int ac3, AlbumEncodeContext& context);
int EncodeVideoAlbumForDvd(CDVDAlbumBase* album, int* written, AlbumEncodeContext& context);
