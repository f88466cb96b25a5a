#include "mediaplatform/encoding/VcdTrackCheck.h"

#include "platform/log/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cdio/cdio.h>
#include <cdio/logging.h>
#include <cdio/sector.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace dvdenc {

namespace {

// libcdio's own handler ends the process on an error message (a cue sheet it
// cannot read is one): its messages go to the log instead.
void logCdio(cdio_log_level_t level, const char* message)
{
    if (level >= CDIO_LOG_WARN)
        LogPrintf("libcdio: %s", message);
}

struct CdioCloser {
    void operator()(CdIo_t* p) const { cdio_destroy(p); }
};

// Copies the payload of the track's Form 2 sectors into path; sectors that
// hold only zeros (the margins around the stream) are left out.
bool copyTrack(CdIo_t* cd, track_t track, const QString& path, QString* why)
{
    const lsn_t first = cdio_get_track_lsn(cd, track);
    const lsn_t last = cdio_get_track_last_lsn(cd, track);
    if (first == CDIO_INVALID_LSN || last == CDIO_INVALID_LSN || last < first) {
        *why = QStringLiteral("track %1 has no sectors").arg(track);
        return false;
    }
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *why = QStringLiteral("cannot write %1: %2").arg(path, out.errorString());
        return false;
    }
    // M2RAW_SECTOR_SIZE bytes a sector: 8 bytes of subheader, the 2324 bytes
    // of a Form 2 payload, its 4 bytes of EDC.
    constexpr int kBatch = 64;
    std::vector<std::uint8_t> buf(std::size_t(kBatch) * M2RAW_SECTOR_SIZE);
    for (lsn_t lsn = first; lsn <= last; lsn += kBatch) {
        const int n = int(std::min<lsn_t>(kBatch, last - lsn + 1));
        if (cdio_read_mode2_sectors(cd, buf.data(), lsn, true, unsigned(n)) != DRIVER_OP_SUCCESS) {
            *why = QStringLiteral("track %1: sector %2 cannot be read").arg(track).arg(lsn);
            return false;
        }
        for (int i = 0; i < n; ++i) {
            const std::uint8_t* data = buf.data() + std::size_t(i) * M2RAW_SECTOR_SIZE + CDIO_CD_SUBHEADER_SIZE;
            if (std::all_of(data, data + M2F2_SECTOR_SIZE, [](std::uint8_t c) { return c == 0; }))
                continue;
            if (out.write(reinterpret_cast<const char*>(data), M2F2_SECTOR_SIZE) != M2F2_SECTOR_SIZE) {
                *why = QStringLiteral("cannot write %1: %2").arg(path, out.errorString());
                return false;
            }
        }
    }
    if (!out.flush()) {
        *why = QStringLiteral("cannot write %1: %2").arg(path, out.errorString());
        return false;
    }
    return true;
}

} // namespace

VcdTrackReadBack ReadBackVcdTracks(const QString& cuePath, const QString& workFolder)
{
    VcdTrackReadBack r;
    static std::once_flag handler;
    std::call_once(handler, [] { cdio_log_set_handler(logCdio); });
    if (!QFileInfo(cuePath).isFile()) {
        r.error = QStringLiteral("%1 is missing").arg(cuePath);
        return r;
    }
    cdio_init();
    std::unique_ptr<CdIo_t, CdioCloser> cd(cdio_open_cue(QFile::encodeName(cuePath).constData()));
    if (!cd) {
        r.error = QStringLiteral("libcdio cannot open %1").arg(cuePath);
        return r;
    }
    const track_t firstTrack = cdio_get_first_track_num(cd.get());
    const track_t count = cdio_get_num_tracks(cd.get());
    if (firstTrack == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK) {
        r.error = QStringLiteral("%1 has no track list").arg(cuePath);
        return r;
    }
    r.opened = true;
    const QString copy = QDir(workFolder).filePath(QStringLiteral("readback_track.mpg"));
    for (track_t t = track_t(firstTrack + 1); t < firstTrack + count; ++t) {
        QString why;
        ProgramStreamInfo info;
        if (copyTrack(cd.get(), t, copy, &why))
            info = ProbeProgramStream(copy);
        else
            info.error = why;
        QFile::remove(copy);
        r.tracks.push_back(info);
    }
    return r;
}

bool CheckVcdTracks(const VcdTrackReadBack& readBack, const std::vector<int>& plannedFrames, QString* why)
{
    auto say = [why](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    if (!readBack.opened)
        return say(readBack.error);
    if (readBack.tracks.size() != plannedFrames.size())
        return say(QStringLiteral("the image has %1 MPEG tracks, %2 were planned")
                       .arg(readBack.tracks.size())
                       .arg(plannedFrames.size()));
    for (std::size_t i = 0; i < plannedFrames.size(); ++i) {
        const ProgramStreamInfo& t = readBack.tracks[i];
        if (!t.opened)
            return say(QStringLiteral("track %1 cannot be read: %2").arg(i + 2).arg(t.error));
        if (t.videoFrames != plannedFrames[i])
            return say(QStringLiteral("track %1 holds %2 of %3 pictures")
                           .arg(i + 2)
                           .arg(t.videoFrames)
                           .arg(plannedFrames[i]));
    }
    return true;
}

} // namespace dvdenc
