#pragma once
// A PulseAudio server of one test process, with a null sink "qfu_null" whose
// monitor can be recorded: the sound tests' real server on a machine without
// a sound card.

#include "support/TestEnv.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

// A PulseAudio server of this test process only: its socket in the test's
// own runtime folder, where the client library looks first.
class PrivateSoundServer {
public:
    bool start()
    {
        const QString exe = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (exe.isEmpty())
            return false;
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.start(exe, {"-n", "--daemonize=no", "--exit-idle-time=-1", "--disable-shm=yes",
                             "--load=module-null-sink sink_name=qfu_null", "--load=module-native-protocol-unix",
                             "--log-target=stderr"});
        if (!m_server.waitForStarted(5000))
            return false;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000) {
            if (qfutest::runTool(QStringLiteral("pactl"), {"info"}) == 0)
                return true;
            QThread::msleep(50);
        }
        return false;
    }
    QString log() { return QString::fromLocal8Bit(m_server.readAll()); }
    ~PrivateSoundServer()
    {
        m_server.terminate();
        if (!m_server.waitForFinished(3000))
            m_server.kill();
        m_server.waitForFinished(1000);
    }

private:
    QProcess m_server;
};

