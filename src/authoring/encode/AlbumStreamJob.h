#pragma once
// One photo album's DVD (or SVCD) stream as named steps, the same for an
// album in one piece and in several (AlbumStreamStages.h):
//   plan       - the picture format, the frames and key frames, the pieces,
//                the sound's length, the file names;
//   stages     - renderers, mixer, encoders (and for pieces the joiner and
//                multiplexer) started side by side;
//   wait       - until every task has ended; one failure stops the others;
//   remux      - a stream that was not read back complete is multiplexed
//                again from the elementary streams;
//   subtitles  - the slide subtitles' subpicture track, when there are any;
//   check      - the finished stream holds every picture and as much sound.
// Used by EncodePhotoAlbumForDvd (AlbumEncode.h), which says what it returns.

#include "authoring/encode/AlbumStreamStages.h"
#include "platform/core/WinTypes.h"

struct AlbumEncodeContext;
struct _PROJECT_OPTIONS_DATA;

class AlbumStreamJob {
public:
    AlbumStreamJob(CDVDAlbumImage& album, int engineFlag, AlbumEncodeContext& context);
    AlbumStreamJob(const AlbumStreamJob&) = delete;
    AlbumStreamJob& operator=(const AlbumStreamJob&) = delete;

    // Runs every step; 1 when the album's ".mpg" is complete, 0 otherwise
    // (the context says why, or that it was cancelled).
    int Run();

private:
    void plan();
    bool runStages(bool* checkedComplete);
    bool remux();
    bool addSubtitles();
    bool check();

    bool cancelled();
    bool fail(const QString& why, UINT stringId = 0);
    void removeWorkFiles();

    CDVDAlbumImage& m_album;
    const int m_engineFlag;
    AlbumEncodeContext& m_ctx;
    const _PROJECT_OPTIONS_DATA* m_options = nullptr;
    AlbumStreamWork m_work;
    QString m_base, m_mpgFile;
    bool m_subtitles = false;
    // Everything of this album stops on the run's cancel and on the failure
    // of any of its parts.
    qfu::ManualResetEvent m_stop;
};
