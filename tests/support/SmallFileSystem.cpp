#include "support/SmallFileSystem.h"

#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

namespace qfutest {

namespace {

const char* const kFolderVariable = "QFU_SMALL_FS";

// The child: mount the tmpfs on the folder ($0), then become the test
// program with the folder in its environment.
const char* const kChildScript = "mount -t tmpfs -o size=\"$1\"k qfu-small-fs \"$0\" && shift && "
                                 "QFU_SMALL_FS=\"$0\" exec \"$@\"";

struct Result {
    bool started = false;
    int exitCode = -1;
    QString output;
};

Result runInNamespace(const QString& folder, int sizeKiB, const QStringList& command)
{
    Result r;
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty()) {
        r.output = QStringLiteral("unshare is not installed");
        return r;
    }
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QStringList args{QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount"),
                     QStringLiteral("sh"), QStringLiteral("-c"), QString::fromLatin1(kChildScript), folder,
                     QString::number(sizeKiB)};
    args << command;
    p.start(unshare, args);
    if (!p.waitForStarted(10000)) {
        r.output = p.errorString();
        return r;
    }
    p.waitForFinished(-1);
    r.started = true;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.output = QString::fromLocal8Bit(p.readAll());
    return r;
}

} // namespace

QString SmallFileSystemFolder()
{
    return qEnvironmentVariable(kFolderVariable);
}

SmallFileSystemRun RunCurrentTestOnSmallFileSystem(int sizeKiB)
{
    SmallFileSystemRun run;
    const QString folder = freshDir(QStringLiteral("smallfs"));
    // First whether this system lets a user mount a private tmpfs at all.
    const Result probe = runInNamespace(folder, 64, {QStringLiteral("true")});
    if (!probe.started || probe.exitCode != 0) {
        run.output = probe.output;
        return run;
    }
    run.available = true;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString filter = QStringLiteral("--gtest_filter=%1.%2")
                               .arg(QString::fromLatin1(test->test_suite_name()), QString::fromLatin1(test->name()));
    const Result child = runInNamespace(folder, sizeKiB, {QCoreApplication::applicationFilePath(), filter});
    run.exitCode = child.exitCode;
    run.output = child.output;
    return run;
}

} // namespace qfutest
