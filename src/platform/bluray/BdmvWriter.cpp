#include "platform/bluray/BdmvWriter.h"

#include "platform/bluray/MuxMeta.h"
#include "platform/core/AtomicFile.h"
#include "platform/log/Log.h"
#include "platform/sync/ManualResetEvent.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace bdmv {

namespace {

const char* const kFolders[] = {"BDMV/PLAYLIST", "BDMV/CLIPINF", "BDMV/STREAM", "BDMV/AUXDATA",
                                "BDMV/BDJO", "BDMV/JAR", "BDMV/META", "BDMV/BACKUP/PLAYLIST",
                                "BDMV/BACKUP/CLIPINF", "BDMV/BACKUP/BDJO", "CERTIFICATE/BACKUP"};

QString clipName(int index)
{
    return QStringLiteral("%1").arg(index, 5, 10, QLatin1Char('0'));
}

} // namespace

ClipFacts MakeClipFacts(const QString& name, const M2tsScan& scan, const BdmvFormat& format)
{
    ClipFacts c;
    c.name = name;
    c.scan = scan;
    c.videoFormat = VideoFormatCode(format.height, format.interlaced);
    c.frameRate = FrameRateCode(format.fps);
    c.aspect = format.width * 3 >= format.height * 4 + format.height / 2 ? 3 : 2;
    for (const TsStream& s : scan.audio) {
        ClipAudio a;
        a.stream = s;
        a.formatCode = AudioFormatCode(format.audioChannels);
        a.rateCode = AudioRateCode(format.audioSampleRate);
        a.language = format.language;
        c.audio << a;
    }
    // The clip plays from its first picture to the end of its last one.
    const uint64_t frame = format.fps > 0 ? uint64_t(std::llround(90000.0 / format.fps)) : 3754;
    c.inTime = scan.firstVideoPts;
    c.outTime = scan.lastVideoPts + frame;
    return c;
}

bool CBdmvWriter::fail(const QString& why)
{
    if (m_error.isEmpty())
        m_error = why;
    LogError("Blu-ray folder: %s", qUtf8Printable(why));
    return false;
}

bool CBdmvWriter::cancelled()
{
    if (m_cancel && m_cancel->isSet()) {
        m_cancelled = true;
        if (m_error.isEmpty())
            m_error = QStringLiteral("cancelled");
        return true;
    }
    return false;
}

bool CBdmvWriter::scanStreams(const QStringList& streams, const BdmvFormat& format)
{
    for (int i = 0; i < streams.size(); ++i) {
        const qint64 before = m_done;
        const M2tsScan scan = ScanM2ts(streams[i], m_cancel, [this, before](qint64 read, qint64) {
            m_done = before + read;
            if (m_progress)
                m_progress(m_done, m_total);
        });
        if (cancelled())
            return false;
        if (!scan.ok)
            return fail(QStringLiteral("%1: %2").arg(streams[i], scan.error));
        if (scan.pictures == 0)
            return fail(QStringLiteral("%1 holds no pictures").arg(streams[i]));
        if (scan.audio.isEmpty())
            return fail(QStringLiteral("%1 holds no sound a Blu-ray player plays").arg(streams[i]));
        m_clips << MakeClipFacts(clipName(i), scan, format);
    }
    return true;
}

bool CBdmvWriter::writeFiles(const QString& root, const BdmvFormat& format)
{
    const ClipFacts& first = m_clips.first();
    QList<QPair<QString, QByteArray>> files;
    files << qMakePair(QStringLiteral("index.bdmv"), BuildIndexBdmv(first.videoFormat, first.frameRate));
    files << qMakePair(QStringLiteral("MovieObject.bdmv"), BuildMovieObjectBdmv());
    m_marks = PlanChapterMarks(m_clips, format.chapterIntervalSeconds);
    files << qMakePair(QStringLiteral("PLAYLIST/00000.mpls"), BuildPlaylist(m_clips, m_marks));
    for (const ClipFacts& c : m_clips)
        files << qMakePair(QStringLiteral("CLIPINF/%1.clpi").arg(c.name), BuildClipInfo(c));
    for (const auto& f : files) {
        for (const QString& base : {QStringLiteral("/BDMV/"), QStringLiteral("/BDMV/BACKUP/")}) {
            QString why;
            if (!qfu::writeFileAtomically(root + base + f.first, f.second, &why))
                return fail(QStringLiteral("cannot write %1: %2").arg(f.first, why));
        }
    }
    return true;
}

bool CBdmvWriter::placeStream(const QString& from, const QString& to, bool move)
{
    const qint64 size = QFileInfo(from).size();
    if (move && QFile::rename(from, to)) {
        m_done += size;
        if (m_progress)
            m_progress(m_done, m_total);
        return true;
    }
    QFile in(from), out(to);
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot open %1: %2").arg(from, in.errorString()));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(QStringLiteral("cannot write %1: %2").arg(to, out.errorString()));
    QByteArray buffer(4 << 20, Qt::Uninitialized);
    qint64 copied = 0;
    while (copied < size) {
        if (cancelled())
            return false;
        const qint64 got = in.read(buffer.data(), buffer.size());
        if (got <= 0)
            return fail(QStringLiteral("cannot read %1: %2").arg(from, in.errorString()));
        if (out.write(buffer.constData(), got) != got)
            return fail(QStringLiteral("cannot write %1: %2").arg(to, out.errorString()));
        copied += got;
        m_done += got;
        if (m_progress)
            m_progress(m_done, m_total);
    }
    if (!out.flush())
        return fail(QStringLiteral("cannot write %1: %2").arg(to, out.errorString()));
    out.close();
    if (move)
        QFile::remove(from);
    return true;
}

bool CBdmvWriter::Write(const QString& folder, const QStringList& streams, const BdmvFormat& format,
                        bool moveStreams)
{
    m_error.clear();
    m_cancelled = false;
    m_clips.clear();
    m_marks.clear();
    m_done = 0;
    m_total = 0;
    if (streams.isEmpty())
        return fail(QStringLiteral("there is no stream to put on the disc"));
    for (const QString& s : streams)
        m_total += 2 * QFileInfo(s).size(); // scanned, then placed
    if (!scanStreams(streams, format))
        return false;

    const QString part = folder + QStringLiteral(".part");
    QDir(part).removeRecursively();
    auto abandon = [&part] {
        QDir(part).removeRecursively();
        return false;
    };
    for (const char* d : kFolders)
        if (!QDir().mkpath(part + QLatin1Char('/') + QLatin1String(d))) {
            fail(QStringLiteral("cannot make the folder %1").arg(part));
            return abandon();
        }
    if (!writeFiles(part, format))
        return abandon();
    for (int i = 0; i < streams.size(); ++i) {
        if (cancelled() ||
            !placeStream(streams[i], part + QStringLiteral("/BDMV/STREAM/%1.m2ts").arg(m_clips[i].name), moveStreams))
            return abandon();
    }
    if (cancelled())
        return abandon();
    QDir(folder).removeRecursively();
    if (!QDir().rename(part, folder)) {
        fail(QStringLiteral("cannot rename %1 to %2").arg(part, folder));
        return abandon();
    }
    LogPrintf("Blu-ray folder %s: %d clips, %d chapters", qUtf8Printable(folder), int(m_clips.size()),
              int(m_marks.size()));
    return true;
}

bool CBdmvWriter::WriteFromMeta(const QString& metaFile, const QString& folder, BdmvFormat format, bool moveStreams)
{
    m_error.clear();
    QFile file(metaFile);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(metaFile, file.errorString()));
    MuxMeta meta;
    QString why;
    if (!ParseMuxMeta(QString::fromUtf8(file.readAll()), &meta, &why))
        return fail(QStringLiteral("%1: %2").arg(metaFile, why));
    format.fps = meta.fps;
    format.chapterIntervalSeconds = meta.autoChapterMinutes * 60;
    format.language = meta.language;
    return Write(folder, meta.streams, format, moveStreams);
}

} // namespace bdmv
