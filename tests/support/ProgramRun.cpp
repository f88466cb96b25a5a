#include "ProgramRun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

namespace qfutest {

QString programLogPath()
{
    return QDir(QString::fromLocal8Bit(qgetenv("XDG_CACHE_HOME"))).filePath(QStringLiteral("glennary/qfu.log"));
}

QStringList programLogLines()
{
    QFile f(programLogPath());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QByteArray& raw : f.readAll().split('\n'))
        if (raw.size() > 24)
            lines << QString::fromUtf8(raw.mid(24));
    return lines;
}

bool waitForProgramLogLine(const QString& line, int fromIndex, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (programLogLines().indexOf(line, fromIndex) >= 0)
            return true;
        QThread::msleep(50);
    }
    return false;
}

bool programLogHasFailedOpen()
{
    for (const QString& line : programLogLines())
        if (line.startsWith(QStringLiteral("Open project file")) && line.contains(QStringLiteral("failed")))
            return true;
    return false;
}

ProgramProcess::ProgramProcess(const QString& path, const QStringList& args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(path, args);
    EXPECT_TRUE(process.waitForStarted(10000)) << qPrintable(path);
}

ProgramProcess::~ProgramProcess()
{
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
    }
}

int ProgramProcess::terminate()
{
    ::kill(pid_t(process.processId()), SIGTERM);
    if (!process.waitForFinished(15000))
        return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace qfutest
