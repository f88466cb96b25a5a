#pragma once
// Reading a Blu-ray folder back with libbluray (titles, clips, chapters, the
// clip information's EP map) and checking each entry point in the stream
// itself: the source packet it names must start the PES packet of a video
// picture with the entry's time stamp, and ffprobe must call that packet a
// key frame. For the tests of the Blu-ray folder writer and the Blu-ray run.
// Link PkgConfig::LIBBLURAY.

#include "support/TestEnv.h"

#include <libbluray/bluray.h>
#include <libbluray/clpi_data.h>

#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace qfutest {

struct BlurayTitle {
    bool opened = false;
    bool detected = false;
    unsigned titles = 0;
    double seconds = 0;
    QStringList clips;
    QList<double> chapterStarts; // seconds of the title
    QList<unsigned> chapterClips;
    QList<double> clipStarts;    // seconds of the title
};

inline BlurayTitle ReadBlurayTitle(const QString& folder)
{
    BlurayTitle t;
    BLURAY* bd = bd_open(folder.toUtf8().constData(), nullptr);
    if (!bd)
        return t;
    t.opened = true;
    const BLURAY_DISC_INFO* disc = bd_get_disc_info(bd);
    t.detected = disc && disc->bluray_detected;
    t.titles = bd_get_titles(bd, TITLES_ALL, 0);
    if (t.titles > 0) {
        if (BLURAY_TITLE_INFO* ti = bd_get_title_info(bd, 0, 0)) {
            t.seconds = ti->duration / 90000.0;
            for (uint32_t i = 0; i < ti->clip_count; ++i) {
                t.clips << QString::fromLatin1(ti->clips[i].clip_id);
                t.clipStarts << ti->clips[i].start_time / 90000.0;
            }
            for (uint32_t i = 0; i < ti->chapter_count; ++i) {
                t.chapterStarts << ti->chapters[i].start / 90000.0;
                t.chapterClips << ti->chapters[i].clip_ref;
            }
            bd_free_title_info(ti);
        }
    }
    bd_close(bd);
    return t;
}

// Checks every EP map entry of a clip; returns the problems (empty: all
// good) and the number of entries checked in *entries.
inline QStringList CheckEntryPoints(const QString& clpiPath, const QString& m2tsPath, int* entries)
{
    QStringList problems;
    *entries = 0;
    CLPI_CL* cl = bd_read_clpi(clpiPath.toUtf8().constData());
    if (!cl)
        return {QStringLiteral("libbluray cannot read %1").arg(clpiPath)};
    QFile stream(m2tsPath);
    if (!stream.open(QIODevice::ReadOnly) || cl->cpi.num_stream_pid < 1) {
        bd_free_clpi(cl);
        return {QStringLiteral("no stream or no EP map")};
    }
    // ffprobe's key frames: byte positions of their first packets.
    QString out;
    runTool("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries", "packet=pos,flags", "-of",
                        "csv=p=0", m2tsPath},
            &out);
    QSet<qint64> keyPositions;
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(',');
        if (f.size() >= 2 && f[1].contains('K'))
            keyPositions.insert(f[0].toLongLong());
    }
    const CLPI_EP_MAP_ENTRY& map = cl->cpi.entry[0];
    for (int c = 0; c < map.num_ep_coarse; ++c) {
        const int first = int(map.coarse[c].ref_ep_fine_id);
        const int next = c + 1 < map.num_ep_coarse ? int(map.coarse[c + 1].ref_ep_fine_id) : int(map.num_ep_fine);
        for (int f = first; f < next; ++f) {
            ++*entries;
            const uint32_t spn = (map.coarse[c].spn_ep & ~0x1FFFFu) + map.fine[f].spn_ep;
            const uint64_t pts45 = (uint64_t(map.coarse[c].pts_ep & ~1u) << 18) + (uint64_t(map.fine[f].pts_ep) << 8);
            stream.seek(qint64(spn) * 192);
            const QByteArray sp = stream.read(192);
            const auto* p = reinterpret_cast<const uint8_t*>(sp.constData());
            if (sp.size() != 192 || p[4] != 0x47) {
                problems << QStringLiteral("entry %1: no source packet at %2").arg(*entries).arg(spn);
                continue;
            }
            const int pid = (p[5] & 0x1f) << 8 | p[6];
            const bool unitStart = p[5] & 0x40;
            int at = 8;
            if (p[7] & 0x20)
                at += 1 + p[8];
            if (pid != map.pid || !unitStart || p[at] != 0 || p[at + 1] != 0 || p[at + 2] != 1 ||
                !(p[at + 7] & 0x80)) {
                problems << QStringLiteral("entry %1: packet %2 does not start a video picture").arg(*entries).arg(spn);
                continue;
            }
            const uint8_t* t = p + at + 9;
            const uint64_t pts = (uint64_t(t[0] >> 1) & 7) << 30 | uint64_t(t[1]) << 22 | uint64_t(t[2] >> 1) << 15 |
                                 uint64_t(t[3]) << 7 | uint64_t(t[4] >> 1);
            if ((pts / 2) >> 8 != pts45 >> 8)
                problems << QStringLiteral("entry %1: time %2 in the map, %3 in the stream")
                                .arg(*entries)
                                .arg(pts45 * 2)
                                .arg(pts);
            if (!keyPositions.contains(qint64(spn) * 192))
                problems << QStringLiteral("entry %1: packet %2 is not a key frame").arg(*entries).arg(spn);
        }
    }
    bd_free_clpi(cl);
    return problems;
}

} // namespace qfutest
