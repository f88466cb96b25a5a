// A project's work folder is marked in use while the project lives, so that
// the cleaning of old work folders leaves it to the run working in it.

#include "datamodel/DVDProject.h"
#include "platform/core/WorkFolderLock.h"
#include "support/TestEnv.h"

#include <QDir>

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
