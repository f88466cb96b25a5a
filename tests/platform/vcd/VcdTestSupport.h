#pragma once
// Fixtures of the Video CD image builder's tests: synthetic packs, streams
// made by ffmpeg at test time, and a sink that records what it receives.

#include "platform/vcd/MpegSource.h"
#include "platform/vcd/VcdSector.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

namespace vcdtest {

using Bytes = std::vector<std::uint8_t>;

// n bytes from p, for comparing fields.
inline Bytes Range(const std::uint8_t* p, int n)
{
    return Bytes(p, p + n);
}

inline void Put(Bytes& b, std::initializer_list<int> v)
{
    for (int x : v)
        b.push_back(std::uint8_t(x));
}

// The five time-stamp bytes with prefix (0010 for a PTS alone).
inline void PutStamp(Bytes& b, std::uint64_t pts, int prefix)
{
    Put(b, {int(prefix << 4 | ((pts >> 29) & 0x0E) | 1), int((pts >> 22) & 0xFF), int(((pts >> 14) & 0xFE) | 1),
            int((pts >> 7) & 0xFF), int(((pts << 1) & 0xFE) | 1)});
}

// A pack of exactly size bytes (2324 unless told) holding one PES packet of
// streamId with payload (padded with 0xFF stuffing after it).
inline Bytes MakePack(int version, int streamId, std::optional<std::uint64_t> pts, const Bytes& payload,
                      std::size_t size = kMpegPackSize)
{
    Bytes b;
    if (version == 1)
        Put(b, {0, 0, 1, 0xBA, 0x21, 0x00, 0x01, 0x00, 0x01, 0x80, 0x1B, 0x91});
    else
        Put(b, {0, 0, 1, 0xBA, 0x44, 0x00, 0x04, 0x00, 0x04, 0x01, 0x00, 0x70, 0xCB, 0xF8});
    const std::size_t pesStart = b.size();
    Put(b, {0, 0, 1, streamId, 0, 0});
    if (version == 1) {
        if (pts)
            PutStamp(b, *pts, 2);
        else
            Put(b, {0x0F});
    } else {
        Put(b, {0x81, pts ? 0x80 : 0x00, pts ? 5 : 0});
        if (pts)
            PutStamp(b, *pts, 2);
    }
    b.insert(b.end(), payload.begin(), payload.end());
    b.resize(size, 0xFF);
    const std::size_t len = size - pesStart - 6;
    b[pesStart + 4] = std::uint8_t(len >> 8);
    b[pesStart + 5] = std::uint8_t(len);
    return b;
}

// Video payload: sequence header (352 x 288, 25 fps), GOP header, I-picture.
inline Bytes IntraPayload(bool withSequenceHeader = true, bool withGop = true)
{
    Bytes p;
    if (withSequenceHeader)
        Put(p, {0, 0, 1, 0xB3, 0x16, 0x01, 0x20, 0x13, 0xFF, 0xFF, 0xE0, 0x18});
    if (withGop)
        Put(p, {0, 0, 1, 0xB8, 0x00, 0x08, 0x00, 0x00});
    Put(p, {0, 0, 1, 0x00, 0x00, 0x08, 0xFF, 0xF8});
    return p;
}

// A padding pack: a pack header and one padding packet.
inline Bytes PaddingPack(int version = 1)
{
    return MakePack(version, 0xBE, std::nullopt, {});
}

inline Bytes Concat(const std::vector<Bytes>& packs)
{
    Bytes all;
    for (const Bytes& p : packs)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// An MPEG source over bytes, scanned.
inline std::unique_ptr<MpegSource> ScannedSource(Bytes bytes, bool strict = true)
{
    auto s = MpegSourceCreate(BufferSourceOpen(std::move(bytes)));
    MpegSourceScan(s.get(), strict);
    return s;
}

// n packs: an access point every 25 packs (one per second), video between.
inline Bytes SyntheticSequence(std::uint32_t n, int version = 1)
{
    std::vector<Bytes> packs;
    for (std::uint32_t i = 0; i < n; ++i) {
        if (i % 25 == 0)
            packs.push_back(MakePack(version, 0xE0, 90000ull * (1 + i / 25), IntraPayload()));
        else
            packs.push_back(MakePack(version, 0xE0, std::nullopt, {0, 0, 1, 0x00, 0x00, 0x10, 0xFF, 0xF8}));
    }
    return Concat(packs);
}

inline Bytes ReadAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray a = f.readAll();
    return Bytes(a.begin(), a.end());
}

// A stream made by ffmpeg: "vcd" (PAL VCD, MPEG-1 352 x 288) or "svcd" (PAL
// SVCD, MPEG-2 480 x 576), seconds long. Empty when ffmpeg failed.
inline QString MakeFfmpegStream(const QString& dir, const QString& kind, double seconds)
{
    const QString size = kind == QLatin1String("vcd") ? QStringLiteral("352x288") : QStringLiteral("480x576");
    const QString out = dir + QLatin1Char('/') + kind + QStringLiteral(".mpg");
    QString log;
    const int rc = qfutest::runTool(
        QStringLiteral("ffmpeg"),
        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
         QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("testsrc=size=%1:rate=25").arg(size),
         QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("sine=frequency=440:sample_rate=44100"), QStringLiteral("-t"), QString::number(seconds),
         QStringLiteral("-target"), QStringLiteral("pal-") + kind, out},
        &log);
    return rc == 0 && QFileInfo(out).size() > 0 ? out : QString();
}

// A VCD still (mpeg2enc and mplex, format 6: video stream 0xE1), made from
// one noisy 352 x 288 picture so that it meets the still's size rules.
inline QString MakeVcdStill(const QString& dir)
{
    const QString y4m = dir + QStringLiteral("/still.y4m");
    const QString m1v = dir + QStringLiteral("/still.m1v");
    const QString out = dir + QStringLiteral("/still.mpg");
    if (qfutest::runTool(QStringLiteral("ffmpeg"),
                         {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                          QStringLiteral("lavfi"), QStringLiteral("-i"),
                          QStringLiteral("testsrc=size=352x288:rate=25,noise=alls=60:allf=t"),
                          QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-f"),
                          QStringLiteral("yuv4mpegpipe"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), y4m})
        != 0)
        return {};
    // mpeg2enc reads its pictures from standard input: a shell-free pipe.
    QProcess enc;
    enc.setStandardInputFile(y4m);
    enc.start(QStringLiteral("mpeg2enc"), {QStringLiteral("-v"), QStringLiteral("0"), QStringLiteral("-f"),
                                           QStringLiteral("6"), QStringLiteral("-T"), QStringLiteral("30"),
                                           QStringLiteral("-o"), m1v});
    if (!enc.waitForFinished(60000) || enc.exitCode() != 0)
        return {};
    if (qfutest::runTool(QStringLiteral("mplex"), {QStringLiteral("-v"), QStringLiteral("0"), QStringLiteral("-f"),
                                                   QStringLiteral("6"), QStringLiteral("-o"), out, m1v})
        != 0)
        return {};
    return QFileInfo(out).size() > 0 ? out : QString();
}

// Frames of the first video stream, counted by ffprobe (-1 on failure).
inline int ProbeFrames(const QString& path)
{
    QString out;
    const int rc = qfutest::runTool(QStringLiteral("ffprobe"),
                                    {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
                                     QStringLiteral("-select_streams"), QStringLiteral("v:0"),
                                     QStringLiteral("-show_entries"), QStringLiteral("stream=nb_read_frames"),
                                     QStringLiteral("-of"), QStringLiteral("csv=p=0"), path},
                                    &out);
    bool ok = false;
    const int n = out.trimmed().section(QLatin1Char('\n'), 0, 0).section(QLatin1Char(','), 0, 0).toInt(&ok);
    return rc == 0 && ok ? n : -1;
}

// A sink that keeps every sector it receives.
class CaptureSink final : public VcdImageSink {
public:
    struct Log {
        std::vector<VcdCueEntry> cues;
        std::vector<Bytes> sectors;
        bool inOrder = true;
        int freed = -1; // -1 not freed, 0 incomplete, 1 complete
        int failAt = -1; // write of this LSN fails
    };
    explicit CaptureSink(Log& log) : m_log(log) {}

    int set_cuesheet(const std::vector<VcdCueEntry>& cues, VcdNotifyContext*) override
    {
        m_log.cues = cues;
        return 0;
    }
    int write(std::uint8_t* sector, std::uint32_t lsn) override
    {
        if (int(lsn) == m_log.failAt)
            return -1;
        if (lsn != m_log.sectors.size())
            m_log.inOrder = false;
        m_log.sectors.emplace_back(sector, sector + kCdSectorSize);
        return 0;
    }
    int free(bool complete) override
    {
        m_log.freed = complete ? 1 : 0;
        return 0;
    }
    QString errorText() const override { return QStringLiteral("test sink failed"); }

private:
    Log& m_log;
};

// A small Mode 2 reader over a .bin of 2352-byte sectors.
struct BinReader {
    Bytes bin;

    const std::uint8_t* Sector(std::uint32_t lsn) const { return bin.data() + std::size_t(lsn) * 2352; }
    std::uint32_t Sectors() const { return std::uint32_t(bin.size() / 2352); }

    // The directory record of path ("MPEGAV/AVSEQ01.DAT;1"): extent and size.
    bool Find(const QString& path, std::uint32_t* extent, std::uint32_t* size) const
    {
        const std::uint8_t* pvd = Sector(16) + 24;
        std::uint32_t ext = pvd[158] | pvd[159] << 8 | pvd[160] << 16 | std::uint32_t(pvd[161]) << 24;
        std::uint32_t len = pvd[166] | pvd[167] << 8 | pvd[168] << 16 | std::uint32_t(pvd[169]) << 24;
        for (const QString& part : path.split('/')) {
            bool found = false;
            for (std::uint32_t off = 0; off < len && !found;) {
                const std::uint8_t* r = Sector(ext + off / 2048) + 24 + off % 2048;
                if (r[0] == 0) {
                    off = (off / 2048 + 1) * 2048;
                    continue;
                }
                const QString name = QString::fromLatin1(reinterpret_cast<const char*>(r + 33), r[32]);
                if (name == part) {
                    ext = r[2] | r[3] << 8 | r[4] << 16 | std::uint32_t(r[5]) << 24;
                    len = r[10] | r[11] << 8 | r[12] << 16 | std::uint32_t(r[13]) << 24;
                    found = true;
                }
                off += r[0];
            }
            if (!found)
                return false;
        }
        *extent = ext;
        *size = len;
        return true;
    }

    // The data of a Form 2 file (2324 bytes a sector) or of track 1 as a
    // plain ISO image (2048 bytes a sector).
    Bytes Extract(std::uint32_t first, std::uint32_t count, bool form2) const
    {
        Bytes out;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint8_t* d = Sector(first + i) + 24;
            out.insert(out.end(), d, d + (form2 ? 2324 : 2048));
        }
        return out;
    }
};

inline void WriteBytes(const QString& path, const Bytes& b)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(reinterpret_cast<const char*>(b.data()), qint64(b.size()));
}

// cd-info on a cue/bin with its ISO 9660 listing (its own VCD reader off).
inline int CdInfo(const QString& cue, QString* out)
{
    return qfutest::runTool("cd-info", {"--no-vcd", "--no-header", "--no-device-info", "--iso9660",
                                        "--cue-file=" + cue},
                            out);
}

} // namespace vcdtest
