// The program as a process: start-up order in the log, the "setup" flag, and
// two copies meeting through the single-instance guard.

#include "app/settings/ARRegistry.h"
#include "datamodel/DVDProject.h"
#include "support/ProgramRun.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QString programPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/glennary");
}

using qfutest::programLogHasFailedOpen;
using qfutest::programLogLines;
using qfutest::waitForProgramLogLine;

struct Program : qfutest::ProgramProcess {
    explicit Program(const QStringList& args = {})
        : ProgramProcess(programPath(), args)
    {
    }
};

// Indexes of the lines in order, -1 where one is missing or out of order.
void expectInOrder(const QStringList& log, const QStringList& wanted)
{
    int at = 0;
    for (const QString& w : wanted) {
        const int found = int(log.indexOf(w, at));
        EXPECT_GE(found, 0) << "missing or out of order: " << w.toStdString();
        if (found >= 0)
            at = found + 1;
    }
}

void removeLog()
{
    QFile::remove(qfutest::programLogPath());
}

// A project file of three empty photo albums at dir/name.
QString saveThreeAlbums(const QString& dir, const QString& name)
{
    CDVDProject project;
    for (const char* n : {"One", "Two", "Three"}) {
        CDVDAlbumImage* a = project.AllocImageAlbum(nullptr);
        a->Set_strAlbumName(QString::fromLatin1(n));
        project.AddAlbum(a);
    }
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name;
    EXPECT_TRUE(project.SaveToFile(path));
    return path;
}

} // namespace

TEST(Startup, LogsEveryStepInOrderAndTheExit)
{
    removeLog();
    Program app;
    ASSERT_TRUE(waitForProgramLogLine(QStringLiteral("Main window finish to intialize ...")));
    EXPECT_EQ(app.terminate(), 0);
    QStringList wanted;
    for (int i = 1; i <= 11; ++i)
        wanted << QStringLiteral("Initialize...(%1)").arg(i);
    wanted << QStringLiteral("Perpare to show main window...") << QStringLiteral("Main window begin to initialize ...");
    for (int i = 1; i <= 6; ++i)
        wanted << QStringLiteral("Main window post-intialize(%1) ...").arg(i);
    wanted << QStringLiteral("Main window post-intialize(8) ...") << QStringLiteral("Main window post-intialize(9) ...")
           << QStringLiteral("Main window post-intialize(10) ...") << QStringLiteral("Main window finish to intialize ...")
           << QStringLiteral("Program ExitInstance.");
    const QStringList log = programLogLines();
    expectInOrder(log, wanted);
    // The build tree's program reads the build tree's content.
    const QString content =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/glennary"));
    EXPECT_TRUE(log.contains(QStringLiteral("\tContent Folder: ") + content)) << qPrintable(log.join('\n'));
}

TEST(Startup, SetupFlagResetsTheSettingsInAnyCase)
{
    const QString store = QDir(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")))
                              .filePath(QStringLiteral("glennary/registry-current-user.json"));
    for (const QString& flag : {QStringLiteral("-SETUP"), QStringLiteral("/Setup")}) {
        // A first run writes the settings sections.
        {
            removeLog();
            Program first;
            ASSERT_TRUE(waitForProgramLogLine(QStringLiteral("Main window finish to intialize ...")));
            EXPECT_EQ(first.terminate(), 0);
        }
        QFile f(store);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        ASSERT_TRUE(before.contains("\"Transition\"")) << before.constData();
        // A value the program never writes itself tells whether the key was deleted.
        {
            CARRegistryHolder holder;
            CARRegistry* reg = holder.Create(FALSE, FALSE);
            ASSERT_TRUE(reg->Open(QStringLiteral("Recorder")) || reg->CreateKey(QStringLiteral("Recorder")));
            ASSERT_TRUE(reg->Write(QStringLiteral("TestMarker"), 7));
        }
        removeLog();
        Program app({flag});
        ASSERT_TRUE(waitForProgramLogLine(QStringLiteral("Main window finish to intialize ...")));
        EXPECT_EQ(app.terminate(), 0);
        const QStringList log = programLogLines();
        expectInOrder(log, {QStringLiteral("Setup options to default setting(1)!"),
                            QStringLiteral("Initialize...(1)")});
        EXPECT_FALSE(log.join('\n').contains(QStringLiteral("Project named on the command line")))
            << "the flag is no project path";
        CARRegistryHolder holder;
        CARRegistry* reg = holder.Create(FALSE, TRUE);
        EXPECT_FALSE(reg->Open(QStringLiteral("Recorder")) && reg->VerifyValue(QStringLiteral("TestMarker")))
            << "the settings keys were deleted";
    }
}

TEST(Startup, SecondStartHandsOverItsPathAndEnds)
{
    removeLog();
    Program first;
    ASSERT_TRUE(waitForProgramLogLine(QStringLiteral("Main window finish to intialize ...")));
    const QString path = saveThreeAlbums(qfutest::tempHome() + QStringLiteral("/My Shows"),
                                         QStringLiteral("Summer; $(x).wmq"));
    {
        Program second({path});
        ASSERT_TRUE(second.process.waitForFinished(20000));
        EXPECT_EQ(second.process.exitCode(), 0);
    }
    ASSERT_TRUE(waitForProgramLogLine(QStringLiteral("Project handed over: ") + path));
    // The running copy opens the project it was handed.
    ASSERT_TRUE(waitForProgramLogLine(QStringLiteral("Open project file: ") + path));
    EXPECT_FALSE(programLogHasFailedOpen());
    {
        Program third; // no path: nothing is handed over
        ASSERT_TRUE(third.process.waitForFinished(20000));
        EXPECT_EQ(third.process.exitCode(), 0);
    }
    EXPECT_EQ(first.terminate(), 0);
    const QStringList log = programLogLines();
    expectInOrder(log, {QStringLiteral("Previous instance detected, will now restore it."),
                        QStringLiteral("New instance exit."),
                        QStringLiteral("Previous instance detected, will now restore it."),
                        QStringLiteral("New instance exit.")});
    EXPECT_EQ(log.filter(QStringLiteral("Project handed over: ")).size(), 1);
    EXPECT_EQ(log.filter(QStringLiteral("Initialize...(1)")).size(), 1) << "only the first copy starts";
}

TEST(Startup, AKilledFirstCopyDoesNotBlockOrResetTheNext)
{
    {
        removeLog();
        Program crashed;
        ASSERT_TRUE(waitForProgramLogLine(QStringLiteral("Main window finish to intialize ...")));
        crashed.process.kill(); // leaves its socket file and settings behind
        crashed.process.waitForFinished(5000);
    }
    removeLog();
    QElapsedTimer clock;
    clock.start();
    Program next;
    ASSERT_TRUE(waitForProgramLogLine(QStringLiteral("Main window finish to intialize ...")));
    EXPECT_LT(clock.elapsed(), 12000);
    EXPECT_EQ(next.terminate(), 0);
    const QString log = programLogLines().join('\n');
    EXPECT_FALSE(log.contains(QStringLiteral("Previous instance detected")));
    EXPECT_FALSE(log.contains(QStringLiteral("Setup options to default setting")));
}

TEST(Startup, OpensTheProjectNamedOnTheCommandLine)
{
    const QString path = saveThreeAlbums(qfutest::freshDir(), QStringLiteral("from the command line.wmq"));
    removeLog();
    Program app({path});
    ASSERT_TRUE(waitForProgramLogLine(QStringLiteral("Open project file: ") + path));
    EXPECT_FALSE(programLogHasFailedOpen());
    EXPECT_EQ(app.terminate(), 0);
}
