#pragma once
// The DVD folder compiled while the run's last album is still multiplexed:
// dvdauthor starts on an authoring file that names a FIFO for that album's
// stream, and the stream is fed into the FIFO as it is written (the album's
// "<stream>.part", GrowingFileFeed). dvdauthor reads every stream once, in
// order, so it makes the same folder byte for byte; it works through the
// menus and the other albums meanwhile, and ends some 50 ms after the album's
// last byte instead of reading the whole stream again after it.
//
// When the album's stream was not the file that was fed (multiplexed again,
// given its subtitles in a new file) or anything else went wrong, Finish
// stops dvdauthor before its stream ends, removes the folder and says why:
// the run then compiles the folder the usual way, from the finished streams.

#include "mediaplatform/encoding/DVDCompile.h"
#include "platform/sync/EventRelay.h"
#include "platform/process/GrowingFileFeed.h"
#include "platform/sync/ManualResetEvent.h"

#include <QString>

#include <memory>

class CDvdCompileAhead {
public:
    // dvdXml names fifo (made here, removed when done) for stream's album.
    // cancel (may be null) stops dvdauthor and the feed.
    CDvdCompileAhead(const QString& dvdXml, const QString& folder, const QString& fifo, const QString& stream,
                     qfu::ManualResetEvent* cancel);
    // Abandons a compile not finished.
    ~CDvdCompileAhead();
    CDvdCompileAhead(const CDvdCompileAhead&) = delete;
    CDvdCompileAhead& operator=(const CDvdCompileAhead&) = delete;

    // The album's stream is finished: true when the folder was compiled
    // from it whole. Otherwise the folder is gone and why says why.
    bool Finish(QString* why);
    // Stops dvdauthor, then the feed; removes the folder.
    void Abandon();

private:
    void removeFifo();

    const QString m_folder, m_fifo, m_stream;
    bool m_running = false;
    QString m_startError;
    // dvdauthor stops on the caller's cancel; the feed also when dvdauthor
    // ended before its stream did (it would wait for a reader forever).
    qfu::ManualResetEvent m_toolStop, m_feedStop, m_compileEnded;
    CEventRelay m_cancelToTool, m_cancelToFeed, m_endToFeed;
    CDvdCompile m_compile;
    std::unique_ptr<qfu::GrowingFileFeed> m_feed;
};
