// A project's work folder is marked in use while the project lives, so that
// the cleaning of old work folders leaves it to the run working in it.

#include "datamodel/DVDProject.h"
#include "platform/core/WorkFolderLock.h"
#include "support/TestEnv.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(WorkFolder, IsInUseWhileItsProjectLives)
{
    const QString base = qfutest::freshDir(QStringLiteral("work-base"));
    QString folder;
    {
        CDVDProject project;
        project.Put_strTempFilePathBase(base);
        folder = project.Get_strTempFilePath();
        ASSERT_TRUE(QDir(folder).exists());
        EXPECT_TRUE(qfu::IsWorkFolderInUse(folder));
        EXPECT_EQ(project.Get_strTempFilePath(), folder) << "asking again keeps the folder and its lock";
        EXPECT_TRUE(qfu::IsWorkFolderInUse(folder));
    }
    EXPECT_TRUE(QDir(folder).exists()) << "the folder stays for the next start's cleaning";
    EXPECT_FALSE(qfu::IsWorkFolderInUse(folder));
}

// A work folder removed while its project lives (by hand, or by a tool) is
// made again when next asked for, with its lock in it: without the lock,
// another copy's cleaning at its start would remove the folder a run works
// in.
TEST(WorkFolder, AFolderRemovedWhileInUseIsMadeAgainWithItsLock)
{
    const QString base = qfutest::freshDir(QStringLiteral("work-removed"));
    CDVDProject project;
    project.Put_strTempFilePathBase(base);
    const QString folder = project.Get_strTempFilePath();
    const QString lock = QDir(folder).filePath(QLatin1String(qfu::kWorkFolderLockName));
    ASSERT_TRUE(QFileInfo::exists(lock));
    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_EQ(project.Get_strTempFilePath(), folder);
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_TRUE(QFileInfo::exists(lock)) << "the folder made again holds its lock again";
}

// Two copies started in the same second choose the same name; the folder is
// made only when it is first needed. The copy that finds the folder made by
// the other one meanwhile works in the next free one.
TEST(WorkFolder, AFolderAnotherCopyMadeMeanwhileIsNeverShared)
{
    const QString base = qfutest::freshDir(QStringLiteral("work-race"));
    const qint64 before = QDateTime::currentDateTime().toString(QStringLiteral("yyMMddHHmmss")).toLongLong();
    CDVDProject project;
    const qint64 after = QDateTime::currentDateTime().toString(QStringLiteral("yyMMddHHmmss")).toLongLong();
    project.Put_strTempFilePathBase(base);
    // The other copy: every name this project can have chosen (a name is
    // counted up past those this process has handed out already).
    QStringList taken;
    for (qint64 n = before; n <= after + 300; ++n) {
        const QString name = QStringLiteral("%1").arg(n, 12, 10, QLatin1Char('0'));
        ASSERT_TRUE(QDir(base).mkdir(name));
        taken << QDir(base).filePath(name) + QLatin1Char('/');
    }
    const QString folder = project.Get_strTempFilePath();
    EXPECT_FALSE(taken.contains(folder)) << qPrintable(folder);
    EXPECT_TRUE(folder.startsWith(base + QLatin1Char('/')));
    EXPECT_TRUE(qfu::IsWorkFolderInUse(folder));
    EXPECT_EQ(project.Get_strTempFilePath(), folder) << "once made, the folder stays the project's";
}

TEST(WorkFolder, OnlyTheCopyThatMakesAFolderClaimsIt)
{
    const QString base = qfutest::freshDir(QStringLiteral("work-claim"));
    const QString folder = QDir(base).filePath(QStringLiteral("261212230000"));
    qfu::WorkFolderLock first;
    qfu::WorkFolderLock second;
    EXPECT_TRUE(first.claim(folder));
    EXPECT_TRUE(first.held());
    EXPECT_FALSE(second.claim(folder)) << "the folder exists: it is the first copy's";
    EXPECT_FALSE(second.held());
    const QString leftover = QDir(base).filePath(QStringLiteral("261212230001"));
    ASSERT_TRUE(QDir(base).mkdir(QStringLiteral("261212230001")));
    EXPECT_FALSE(second.claim(leftover)) << "a folder a killed run left is not taken over";
}
