#include "app/core/PathParts.h"
#include "app/core/TraceScope.h"
#include "platform/log/Log.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QStringList logLines(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

} // namespace

TEST(TraceScope, WritesEnterAndExitLinesWithDiskSpace)
{
    const QString dir = qfutest::freshDir();
    const QString log = QDir(dir).filePath("qfu.log");
    ASSERT_TRUE(LogOpen(log));
    {
        CTraceScope scope(dir);
        LogPrintf("inside");
    }
    CTraceScope* failing = new CTraceScope(QString()); // a drive that cannot be queried
    delete failing;
    LogClose();

    const QStringList lines = logLines(log);
    ASSERT_EQ(lines.size(), 5);
    // Megabyte counts are grouped by thousands: "12,345" or "999" or "0".
    const QRegularExpression line(
        QStringLiteral(R"( (Enter|Exit): Hard Disk Space: Total:([0-9]{1,3}(,[0-9]{3})*)MB, )"
                       R"(Free:([0-9]{1,3}(,[0-9]{3})*)MB in (.*)$)"));
    auto m = line.match(lines[0]);
    ASSERT_TRUE(m.hasMatch()) << lines[0].toStdString();
    EXPECT_EQ(m.captured(1), "Enter");
    EXPECT_EQ(m.captured(6), dir);
    EXPECT_TRUE(lines[1].endsWith(" inside"));
    m = line.match(lines[2]);
    ASSERT_TRUE(m.hasMatch()) << lines[2].toStdString();
    EXPECT_EQ(m.captured(1), "Exit");
    // A failed query logs a number all the same: zero.
    EXPECT_TRUE(lines[3].endsWith(" Enter: Hard Disk Space: Total:0MB, Free:0MB in ")) << lines[3].toStdString();
    EXPECT_TRUE(lines[4].endsWith(" Exit: Hard Disk Space: Total:0MB, Free:0MB in ")) << lines[4].toStdString();
}

TEST(PathParts, SplitsPaths)
{
    const struct { const char* path; const char* folder; const char* name; const char* ext; } cases[] = {
        {"/photos/2026/archive.tar.gz", "/photos/2026/", "archive.tar", ".gz"},
        {"/photos/README", "/photos/", "README", ""},
        {"IMG_0001.JPG", "", "IMG_0001", ".JPG"},
        {"/photos/Holiday/", "/photos/Holiday/", "", ""},
    };
    for (const auto& c : cases) {
        CPathParts p(QString::fromUtf8(c.path));
        EXPECT_EQ(p.GetFolderPath(), QString::fromUtf8(c.folder)) << c.path;
        EXPECT_EQ(p.GetName(), QString::fromUtf8(c.name)) << c.path;
        EXPECT_EQ(p.GetExtension(), QString::fromUtf8(c.ext)) << c.path;
        EXPECT_TRUE(p.GetDrive().isEmpty());
    }
}

TEST(PathParts, Exists)
{
    const QString dir = qfutest::freshDir();
    EXPECT_TRUE(CPathParts("/").Exists());
    EXPECT_TRUE(CPathParts(dir).Exists());
    EXPECT_TRUE(CPathParts(dir + "/").Exists());
    EXPECT_FALSE(CPathParts(dir + "/absent").Exists());
    EXPECT_FALSE(CPathParts(dir.toUpper() + "/x").Exists()) << "no case folding";
}
