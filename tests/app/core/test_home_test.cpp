// The test main's temporary home goes only after every process-wide object
// is gone: the project's work folder lock lives in a function-local static
// and lets go of its lock file at exit, which must still find its file.

#include "app/core/Globals.h"
#include "datamodel/DVDProject.h"
#include "platform/core/WorkFolderLock.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

constexpr const char* kChildVariable = "QFU_TEST_HOME_CHILD";

} // namespace

// Run only as the child of the test below: takes the project's work folder,
// and with it its lock, in the temporary home, and ends.
TEST(TestHome, ChildHoldsTheWorkFolderLockTillItEnds)
{
    if (qEnvironmentVariableIsEmpty(kChildVariable))
        GTEST_SKIP() << "run by TestHome.AWorkFolderLockHeldTillExitIsLetGoBeforeTheHomeGoes";
    GetDVDProject()->Put_strTempFilePathBase(qfutest::tempHome() + "/temp");
    const QString folder = GetDVDProject()->Get_strTempFilePath();
    ASSERT_TRUE(QFileInfo::exists(folder + qfu::kWorkFolderLockName));
}

TEST(TestHome, AWorkFolderLockHeldTillExitIsLetGoBeforeTheHomeGoes)
{
    // The child makes its home under a folder of ours, to see it go.
    const QString base = qfutest::freshDir("child-tmp");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildVariable, "1");
    env.insert("TMPDIR", base);
    env.remove("QFU_KEEP_TEST_HOME");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=TestHome.ChildHoldsTheWorkFolderLockTillItEnds"});
    ASSERT_TRUE(child.waitForStarted(-1));
    ASSERT_TRUE(child.waitForFinished(-1));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << qPrintable(output);
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << qPrintable(output);
    EXPECT_FALSE(output.contains("Could not remove our own lock file")) << qPrintable(output);
    // And the home is gone all the same.
    EXPECT_TRUE(QDir(base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}
