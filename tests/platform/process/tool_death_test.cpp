// A tool dies with the program that started it: the program killed outright
// (SIGKILL, no handler runs) while its tool waits for ever - here on a FIFO
// nobody will open, as an encoder waited on a run's FIFO - leaves no tool
// behind. The program is this test program run again as a child; the test
// takes the orphans in (a child subreaper), so a tool that outlived its
// program shows here as a child of the test.

#include "platform/process/Fifo.h"
#include "platform/process/ToolRunner.h"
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

// The processes whose parent is parent, as "name (pid)"; zombies left out.
QStringList childrenOf(qint64 parent, const QString& name = {})
{
    QStringList found;
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat("/proc/" + pid + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromLocal8Bit(stat.readAll());
        const int open = text.indexOf('('), close = text.lastIndexOf(')');
        const QStringList rest = text.mid(close + 2).split(' ');
        if (open < 0 || rest.size() < 2 || rest[0] == "Z" || rest[1].toLongLong() != parent)
            continue;
        const QString comm = text.mid(open + 1, close - open - 1);
        if (name.isEmpty() || comm == name)
            found << QStringLiteral("%1 (%2)").arg(comm, pid);
    }
    return found;
}

} // namespace

TEST(ToolDeath, AToolWaitingOnAFifoDiesWithItsProgram)
{
    const QByteArray fifo = qgetenv("QFU_TOOL_DEATH_FIFO");
    if (!fifo.isEmpty()) {
        // The program: a tool that opens the FIFO to read and so waits for a
        // writer that never comes. Killed from outside.
        qfu::ToolCommand cmd;
        cmd.program = QStringLiteral("cat");
        cmd.arguments = {QString::fromLocal8Bit(fifo)};
        qfu::RunTool(cmd);
        return;
    }
    const QString dir = qfutest::freshDir(QStringLiteral("tooldeath"));
    const QString path = dir + "/frames";
    ASSERT_TRUE(qfu::CreateFifo(path));
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QFU_TOOL_DEATH_FIFO"), path);
    program.setProcessEnvironment(env);
    program.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=ToolDeath.AToolWaitingOnAFifoDiesWithItsProgram")});
    ASSERT_TRUE(program.waitForStarted());
    QElapsedTimer clock;
    clock.start();
    while (childrenOf(program.processId(), QStringLiteral("cat")).isEmpty() && clock.elapsed() < 30000)
        QThread::msleep(2);
    ASSERT_FALSE(childrenOf(program.processId(), QStringLiteral("cat")).isEmpty()) << "the tool never started";
    ASSERT_EQ(::kill(pid_t(program.processId()), SIGKILL), 0);
    ASSERT_TRUE(program.waitForFinished(30000));

    // A tool left behind would wait on its FIFO for good; one that dies
    // with its program is reaped here at once.
    QStringList left;
    clock.restart();
    do {
        while (::waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        left = childrenOf(::getpid());
        if (!left.isEmpty())
            QThread::msleep(20);
    } while (!left.isEmpty() && clock.elapsed() < 5000);
    EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
    for (const QString& child : left)
        ::kill(pid_t(child.section('(', 1).chopped(1).toLongLong()), SIGKILL);
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
    qfu::RemoveFifo(path);
}
