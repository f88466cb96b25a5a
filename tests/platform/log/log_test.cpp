#include "platform/log/Log.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QString readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

void writeBytes(const QString& path, qint64 n)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(n, 'x'));
}

} // namespace

TEST(Log, WritesOneStampedLinePerCall)
{
    const QString path = QDir(qfutest::freshDir()).filePath("qfu.log");
    ASSERT_TRUE(LogOpen(path));
    LogPrintf("Initialize...(%d)", 1);
    LogError("AfxSocketInit() %s", "Error!");
    LogLine(QStringLiteral("###Burn DVD Video disc."));
    LogClose();
    LogPrintf("dropped after close");
    const QStringList lines = readAll(path).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith(" Initialize...(1)"));
    EXPECT_TRUE(lines[1].endsWith(" ERROR: AfxSocketInit() Error!"));
    EXPECT_TRUE(lines[2].endsWith(" ###Burn DVD Video disc."));
}

TEST(Log, LongLinesAreWrittenWhole)
{
    const QString path = QDir(qfutest::freshDir()).filePath("qfu.log");
    ASSERT_TRUE(LogOpen(path));
    const QByteArray big(5000, 'a');
    LogPrintf("%s|", big.constData());
    LogClose();
    EXPECT_TRUE(readAll(path).contains(QString::fromLatin1(big) + "|"));
}

TEST(Log, SizeRuleAtStartUp)
{
    struct Case { qint64 size; bool deleted; };
    for (const Case c : {Case{1048576, false}, Case{1048577, true}, Case{0, false}}) {
        const QString path = QDir(qfutest::freshDir()).filePath("qfu.log");
        writeBytes(path, c.size);
        EXPECT_EQ(LogDeleteIfLarger(path), c.deleted) << c.size;
        EXPECT_EQ(QFile::exists(path), !c.deleted) << c.size;
    }
    EXPECT_FALSE(LogDeleteIfLarger(QDir(qfutest::freshDir()).filePath("absent.log")));
}
