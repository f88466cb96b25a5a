#include "mediaplatform/encoding/ProgressParsers.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <limits>

namespace dvdenc {

bool ParseFfmpegProgressFrame(const QString& line, int* frame)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1String("frame=")))
        return false;
    bool ok = false;
    const int n = t.mid(6).trimmed().toInt(&ok);
    if (!ok || n < 0)
        return false;
    if (frame)
        *frame = n;
    return true;
}

bool IsFfmpegProgressEnd(const QString& line)
{
    return line.trimmed() == QLatin1String("progress=end");
}

bool ParseFfmpegProgressNumber(const QString& line, const char* key, long long* value)
{
    const QString t = line.trimmed();
    const QLatin1String k(key);
    if (!t.startsWith(k) || t.size() <= k.size() || t.at(k.size()) != QLatin1Char('='))
        return false;
    bool ok = false;
    const long long n = t.mid(k.size() + 1).trimmed().toLongLong(&ok);
    if (!ok || n < 0)
        return false;
    if (value)
        *value = n;
    return true;
}

bool IsFfmpegProgressBlockEnd(const QString& line)
{
    return line.trimmed().startsWith(QLatin1String("progress="));
}

bool ParseMkisoPercent(const QString& line, int* percent)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d+)(?:\\.\\d+)?% done"));
    const QRegularExpressionMatch m = re.match(line);
    if (!m.hasMatch())
        return false;
    const int p = m.captured(1).toInt();
    if (p > 100)
        return false;
    if (percent)
        *percent = p;
    return true;
}

long long ParseMkisoPrintSize(const QString& output)
{
    long long size = -1;
    const QStringList lines = output.split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts);
    for (const QString& l : lines) {
        bool ok = false;
        const long long v = l.trimmed().toLongLong(&ok);
        if (ok && v >= 0)
            size = v;
    }
    return size;
}

bool ParseDvdauthorProgress(const QString& line, long long totalInputBytes, int* progress)
{
    static const QRegularExpression vobu(QStringLiteral("^STAT: VOBU \\d+ at (\\d+)MB"));
    static const QRegularExpression fixing(QStringLiteral("^STAT: fixing VOBU at \\d+MB \\(\\d+/\\d+, (\\d+)%\\)"));
    const QString t = line.trimmed();
    QRegularExpressionMatch m = fixing.match(t);
    if (m.hasMatch()) {
        const int pct = std::clamp(m.captured(1).toInt(), 0, 100);
        if (progress)
            *progress = 9000 + pct * 10;
        return true;
    }
    m = vobu.match(t);
    if (m.hasMatch() && totalInputBytes > 0) {
        // In floating point: a line with an absurd number of megabytes must
        // not overflow the product (it fills the bar, like any count past the
        // total); digits beyond a double's range do not convert at all.
        bool ok = false;
        const double megabytes = m.captured(1).toDouble(&ok);
        const double read = ok ? megabytes * 1024.0 * 1024.0 : std::numeric_limits<double>::infinity();
        if (progress)
            *progress = int(std::min(9000.0, read * 9000.0 / double(totalInputBytes)));
        return true;
    }
    return false;
}

bool IsToolErrorLine(const QString& line)
{
    return line.trimmed().startsWith(QLatin1String("ERR:"));
}

} // namespace dvdenc
