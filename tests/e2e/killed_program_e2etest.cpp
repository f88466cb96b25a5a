// The program killed (SIGKILL, nothing of it runs any more) the moment the
// first encoder of a run exists: every tool it started ends with it. The
// test process takes the orphans in (a child subreaper), so a tool that
// outlives the program shows here as a child of the test.

#include "DvdRoad.h"

#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Proc {
    qint64 pid = 0;
    qint64 parent = 0;
    QString name;
};

QList<Proc> processes()
{
    QList<Proc> list;
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat("/proc/" + pid + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromLocal8Bit(stat.readAll());
        const int open = text.indexOf('('), close = text.lastIndexOf(')');
        const QStringList rest = text.mid(close + 2).split(' ');
        // A zombie has ended: only its parent's wait is missing.
        if (open < 0 || rest.size() < 2 || rest[0] == "Z")
            continue;
        list << Proc{pid.toLongLong(), rest[1].toLongLong(), text.mid(open + 1, close - open - 1)};
    }
    return list;
}

QStringList childrenOf(qint64 parent)
{
    QStringList names;
    for (const Proc& p : processes())
        if (p.parent == parent)
            names << QStringLiteral("%1 (%2)").arg(p.name).arg(p.pid);
    return names;
}

// Reaps the test's ended children (the orphans it took in).
void reapEnded()
{
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
}

} // namespace

class KilledProgram : public ::testing::TestWithParam<const char*> {};

TEST_P(KilledProgram, LeavesNoToolRunning)
{
    QString why;
    const QString project = dvdroad::MakeSampleProject(qfutest::freshDir("killed-sample"), &why);
    ASSERT_FALSE(project.isEmpty()) << why.toStdString();
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);

    QProcess drive;
    drive.setProgram(QCoreApplication::applicationDirPath() + "/e2e_drive");
    drive.setArguments({project, GetParam(), qfutest::freshDir("killed-out"), "300"});
    drive.setProcessChannelMode(QProcess::ForwardedChannels);
    drive.start();
    ASSERT_TRUE(drive.waitForStarted());
    const qint64 pid = drive.processId();

    // The moment the run's first encoder exists.
    QElapsedTimer clock;
    clock.start();
    bool toolSeen = false;
    while (!toolSeen && clock.elapsed() < 120000 && drive.state() == QProcess::Running) {
        for (const Proc& p : processes())
            toolSeen = toolSeen || (p.parent == pid && p.name == QLatin1String("ffmpeg"));
        if (!toolSeen)
            QThread::msleep(2);
    }
    ASSERT_TRUE(toolSeen) << "no encoder started";
    ASSERT_EQ(::kill(pid_t(pid), SIGKILL), 0);
    ASSERT_TRUE(drive.waitForFinished(30000));

    // A tool that outlives the program never ends by itself (an encoder
    // waits for ever on a FIFO nobody opens): anything still running after
    // the wait below is a tool left behind. The tools die with the program,
    // so the wait ends as soon as the last one has been reaped.
    clock.restart();
    QStringList left;
    do {
        reapEnded();
        left = childrenOf(::getpid());
        if (!left.isEmpty())
            QThread::msleep(20);
    } while (!left.isEmpty() && clock.elapsed() < 5000);
    EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();

    // Nothing of this test outlives it.
    for (const Proc& p : processes())
        if (p.parent == ::getpid())
            ::kill(pid_t(p.pid), SIGKILL);
    QThread::msleep(50);
    reapEnded();
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
}

// A DVD run (its encoders wait on FIFOs) and a video-file run (its encoder
// writes the ".part" file).
INSTANTIATE_TEST_SUITE_P(Runs, KilledProgram, ::testing::Values("0", "5"));
