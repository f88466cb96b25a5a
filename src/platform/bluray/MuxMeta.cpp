#include "platform/bluray/MuxMeta.h"

#include <QRegularExpression>

namespace bdmv {

namespace {

QString quotedList(const QStringList& streams)
{
    QStringList quoted;
    for (const QString& s : streams)
        quoted << QLatin1Char('"') + s + QLatin1Char('"');
    return quoted.join(QLatin1Char('+'));
}

// The track line's file list: the text between the first ", " and the next
// ", " outside quotes.
QStringList trackFiles(const QString& line)
{
    QStringList files;
    const int start = line.indexOf(QLatin1Char(','));
    if (start < 0)
        return files;
    bool quoted = false;
    QString current;
    for (int i = start + 1; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            if (!quoted) {
                files << current;
                current.clear();
            }
        } else if (quoted) {
            current += c;
        } else if (c == QLatin1Char(',')) {
            break;
        }
    }
    return files;
}

QString option(const QString& line, const QString& key)
{
    for (const QString& part : line.split(QLatin1Char(','))) {
        const QString t = part.trimmed();
        if (t.startsWith(key + QLatin1Char('=')))
            return t.mid(key.size() + 1);
    }
    return QString();
}

} // namespace

QString BuildMuxMeta(const QStringList& streams, double fps)
{
    const QString list = quotedList(streams);
    QString text = QStringLiteral(
        "MUXOPT --no-pcr-on-video-pid --new-audio-pes --blu-ray --vbr  --auto-chapters=5 --vbv-len=500\n");
    text += QStringLiteral("V_MPEG4/ISO/AVC, ") + list +
            QString::asprintf(", fps=%.3f, insertSEI, contSPS, track=1, lang=und\n", fps);
    text += QStringLiteral("A_AC3, ") + list + QStringLiteral(", track=2, lang=und\n");
    return text;
}

bool ParseMuxMeta(const QString& text, MuxMeta* meta, QString* why)
{
    MuxMeta m;
    QStringList audioFiles;
    bool video = false;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1String("MUXOPT"))) {
            static const QRegularExpression chapters(QStringLiteral("--auto-chapters=(\\d+)"));
            const QRegularExpressionMatch match = chapters.match(line);
            if (match.hasMatch())
                m.autoChapterMinutes = match.captured(1).toInt();
        } else if (line.startsWith(QLatin1String("V_"))) {
            video = true;
            m.streams = trackFiles(line);
            m.fps = option(line, QStringLiteral("fps")).toDouble();
            const QString lang = option(line, QStringLiteral("lang"));
            if (lang.size() == 3)
                m.language = lang.toLatin1();
        } else if (line.startsWith(QLatin1String("A_"))) {
            audioFiles = trackFiles(line);
        }
    }
    auto refuse = [why](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    if (!video || m.streams.isEmpty())
        return refuse(QStringLiteral("the meta file names no video track"));
    if (m.fps <= 0)
        return refuse(QStringLiteral("the video track has no frame rate"));
    if (!audioFiles.isEmpty() && audioFiles != m.streams)
        return refuse(QStringLiteral("the sound track names other files than the video track"));
    if (meta)
        *meta = m;
    return true;
}

} // namespace bdmv
