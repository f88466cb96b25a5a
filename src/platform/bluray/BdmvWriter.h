#pragma once
// CBdmvWriter: the Blu-ray folder writer. From M2TS streams (one per album,
// as ffmpeg writes them: H.264 video and AC-3 or LPCM sound, 192-byte source
// packets) it makes a BDMV folder that players and libbluray read:
//
//   <folder>/BDMV/index.bdmv, MovieObject.bdmv
//   <folder>/BDMV/PLAYLIST/00000.mpls      one title: the streams in order
//   <folder>/BDMV/CLIPINF/0000N.clpi       per stream, with its EP map
//   <folder>/BDMV/STREAM/0000N.m2ts        the streams themselves
//   <folder>/BDMV/BACKUP/...               copies of the files above
//   AUXDATA, BDJO, JAR, META, CERTIFICATE/BACKUP (empty)
//
// Chapters start at every stream and every few minutes (five by default) of
// the title, each on an I picture. The folder is built under "<folder>.part"
// and renamed into place when complete: a cancelled or failed write leaves
// no folder behind (and removes an older one at the same place only once the
// new one is complete).

#include "platform/bluray/BdmvFiles.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace qfu {
class ManualResetEvent;
}

namespace bdmv {

// What the streams hold, as the encoder was told (the files say it too:
// the writer reads the PIDs and time stamps, not the picture size).
struct BdmvFormat {
    int width = 1920;
    int height = 1080;
    double fps = 24000.0 / 1001;
    bool interlaced = false;
    int audioChannels = 2;
    int audioSampleRate = 48000;
    QByteArray language = "und";
    int chapterIntervalSeconds = 300;
};

class CBdmvWriter {
public:
    // Called now and then with the work done so far of a total (bytes of the
    // streams scanned and placed).
    void SetProgress(std::function<void(qint64 done, qint64 total)> progress) { m_progress = std::move(progress); }
    // Stops the write when set (may be null).
    void SetCancelEvent(qfu::ManualResetEvent* cancel) { m_cancel = cancel; }

    // Writes the folder. With moveStreams the streams are moved into it
    // (renamed; copied and then removed when they are on another file
    // system), otherwise copied. FALSE with LastError() when something was
    // wrong with a stream, a file could not be written, or the write was
    // cancelled (WasCancelled()).
    bool Write(const QString& folder, const QStringList& streams, const BdmvFormat& format, bool moveStreams);
    // The same for the streams, frame rate, chapter interval and language a
    // meta file names (MuxMeta.h); format gives the rest.
    bool WriteFromMeta(const QString& metaFile, const QString& folder, BdmvFormat format, bool moveStreams);

    QString LastError() const { return m_error; }
    bool WasCancelled() const { return m_cancelled; }
    // What the last write laid out (clips and chapter marks).
    const QList<ClipFacts>& Clips() const { return m_clips; }
    const QList<PlayMark>& Marks() const { return m_marks; }

private:
    bool fail(const QString& why);
    bool cancelled();
    bool scanStreams(const QStringList& streams, const BdmvFormat& format);
    bool writeFiles(const QString& root, const BdmvFormat& format);
    bool placeStream(const QString& from, const QString& to, bool move);

    std::function<void(qint64, qint64)> m_progress;
    qfu::ManualResetEvent* m_cancel = nullptr;
    QString m_error;
    bool m_cancelled = false;
    QList<ClipFacts> m_clips;
    QList<PlayMark> m_marks;
    qint64 m_done = 0;
    qint64 m_total = 0;
};

// The clip facts of a scanned stream in a format (times, codes, sound).
ClipFacts MakeClipFacts(const QString& name, const M2tsScan& scan, const BdmvFormat& format);

} // namespace bdmv
