#include "platform/log/Log.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

struct LogState {
    QMutex mutex;
    QFile file;
};

LogState& state()
{
    static LogState s;
    return s;
}

QByteArray vformat(const char* format, va_list ap)
{
    va_list copy;
    va_copy(copy, ap);
    char small[512];
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0)
        return QByteArray(format);
    if (n < int(sizeof small))
        return QByteArray(small, n);
    std::vector<char> big(size_t(n) + 1);
    std::vsnprintf(big.data(), big.size(), format, ap);
    return QByteArray(big.data(), n);
}

void writeLine(const QByteArray& text)
{
    LogState& s = state();
    QMutexLocker lock(&s.mutex);
    if (!s.file.isOpen())
        return;
    QByteArray line = QDateTime::currentDateTime()
                          .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz "))
                          .toUtf8();
    line += text;
    line += '\n';
    s.file.write(line);
    // Flushed per line: the log is read after crashes and by tests while the
    // program runs.
    s.file.flush();
}

} // namespace

bool LogOpen(const QString& path)
{
    LogState& s = state();
    QMutexLocker lock(&s.mutex);
    if (s.file.isOpen())
        s.file.close();
    s.file.setFileName(path);
    return s.file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
}

void LogClose()
{
    LogState& s = state();
    QMutexLocker lock(&s.mutex);
    s.file.close();
}

QString LogPath()
{
    LogState& s = state();
    QMutexLocker lock(&s.mutex);
    return s.file.isOpen() ? s.file.fileName() : QString();
}

void LogPrintf(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    QByteArray text = vformat(format, ap);
    va_end(ap);
    writeLine(text);
}

void LogError(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    QByteArray text = "ERROR: " + vformat(format, ap);
    va_end(ap);
    writeLine(text);
}

void LogLine(const QString& text)
{
    writeLine(text.toUtf8());
}

bool LogDeleteIfLarger(const QString& path, qint64 maxBytes)
{
    QFileInfo info(path);
    if (!info.exists() || info.size() <= maxBytes)
        return false;
    return QFile::remove(path);
}
