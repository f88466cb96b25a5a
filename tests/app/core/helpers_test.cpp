#include "app/core/Helpers.h"
#include "platform/core/PartFiles.h"
#include "platform/core/WorkFolderLock.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

TEST(Helpers, FormatThousands)
{
    const struct { unsigned n; const char* text; } cases[] = {
        {0, ""}, {7, "7"}, {999, "999"}, {1000, "1,000"}, {123456, "123,456"},
        {1000000, "1,000,000"}, {1001001, "1,001,001"}, {4294967295u, "4,294,967,295"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatThousands(c.n), QString::fromLatin1(c.text)) << c.n;
}

TEST(Helpers, FormatKilobytes)
{
    const struct { int bytes; const char* text; } cases[] = {
        {0, "0 KB"}, {1, "1 KB"}, {1024, "1 KB"}, {1025, "2 KB"},
        {1048576, "1,024 KB"}, {1263616, "1,234 KB"}, {2147482624, "2,097,151 KB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatKilobytes(c.bytes), QString::fromLatin1(c.text)) << c.bytes;
}

TEST(Helpers, IsAllDigits)
{
    EXPECT_TRUE(IsAllDigits(QString()));
    EXPECT_TRUE(IsAllDigits(QStringLiteral("")));
    EXPECT_TRUE(IsAllDigits(QStringLiteral("202612120357")));
    EXPECT_FALSE(IsAllDigits(QStringLiteral("2026121203a7")));
    EXPECT_FALSE(IsAllDigits(QStringLiteral(" 1")));
    EXPECT_FALSE(IsAllDigits(QStringLiteral("-1")));
}

TEST(Helpers, RoundToHundredths)
{
    const struct { double in; int n; } cases[] = {
        {1.234, 123}, {1.235, 124}, {-1.235, -124}, {0.0, 0}, {-0.004, 0}, {2.999, 300},
    };
    for (const auto& c : cases) {
        double v = c.in;
        EXPECT_EQ(RoundToHundredths(&v), c.n) << c.in;
        EXPECT_DOUBLE_EQ(v, c.n * 0.01) << c.in;
    }
}

TEST(Helpers, SanitizePath)
{
    const QString home = QDir::homePath();
    const struct { const char* in; bool abs; QString out; } cases[] = {
        {"a:b//c", false, QStringLiteral("a_b_/c")},
        {"/out/My*Show?/", false, QStringLiteral("/out/My_Show_/")},
        {"//server/share//x", false, QStringLiteral("//server/share_/x")},
        {"\\\\server\\share", true, QStringLiteral("//server/share")},
        {"/already/absolute", true, QStringLiteral("/already/absolute")},
        {"Videos/out", true, home + QStringLiteral("/Videos/out")},
        // "~" is the home folder as in every shell, not a folder named "~".
        {"~/Filme", true, home + QStringLiteral("/Filme")},
        {"~", true, home},
        {"~\\Web Test", true, home + QStringLiteral("/Web Test")},
        {"~user/x", true, home + QStringLiteral("/~user/x")},
        {"~/Filme", false, QStringLiteral("~/Filme")},
        {"Mixed\\Case/Path", false, QStringLiteral("Mixed/Case/Path")},
        {"", true, QString()},
    };
    for (const auto& c : cases) {
        QString s = QString::fromUtf8(c.in);
        const int n = SanitizePath(s, QLatin1Char('_'), c.abs);
        EXPECT_EQ(s, c.out) << c.in;
        EXPECT_EQ(n, c.out.size()) << c.in;
    }
}

TEST(Helpers, CleanTempSessionFolders)
{
    const QString root = qfutest::freshDir(QStringLiteral("clean"));
    QDir d(root);
    const QStringList made = {
        "123456789012", "Temp/210987654321", "12345678901", "12345678901a", "Temp/abcdefghijkl",
        "Temp/12345678901", "keep/123456789012",
    };
    for (const QString& m : made) {
        ASSERT_TRUE(d.mkpath(m + "/inner"));
    }
    CleanTempSessionFolders(root);
    EXPECT_FALSE(d.exists("123456789012"));
    EXPECT_FALSE(d.exists("Temp/210987654321"));
    EXPECT_TRUE(d.exists("12345678901"));
    EXPECT_TRUE(d.exists("12345678901a"));
    EXPECT_TRUE(d.exists("Temp/abcdefghijkl"));
    EXPECT_TRUE(d.exists("Temp/12345678901"));
    EXPECT_TRUE(d.exists("keep/123456789012")) << "only direct children are session folders";
    CleanTempSessionFolders(QString()); // nothing happens
}

// A work folder a living copy holds stays; one whose holder was killed (its
// lock names a process that is gone) and one without a lock go.
TEST(Helpers, CleaningKeepsTheWorkFoldersOfRunningCopiesOnly)
{
    const QString root = qfutest::freshDir(QStringLiteral("clean-in-use"));
    QDir d(root);
    for (const char* name : {"111111111111", "222222222222", "333333333333"})
        ASSERT_TRUE(d.mkpath(QString::fromLatin1(name) + "/inner"));

    qfu::WorkFolderLock held;
    ASSERT_TRUE(held.take(d.filePath("111111111111")));

    // A child process takes the lock of the second folder and dies without
    // letting go, as a killed copy does.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        QLockFile lock(d.filePath("222222222222") + "/" + qfu::kWorkFolderLockName);
        lock.setStaleLockTime(0);
        _exit(lock.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFileInfo::exists(d.filePath("222222222222") + "/" + qfu::kWorkFolderLockName));

    // Another copy that is still running holds the fourth.
    ASSERT_TRUE(d.mkpath("444444444444/inner"));
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t living = fork();
    ASSERT_GE(living, 0);
    if (living == 0) {
        QLockFile lock(d.filePath("444444444444") + "/" + qfu::kWorkFolderLockName);
        lock.setStaleLockTime(0);
        const char ok = lock.tryLock(0) ? 1 : 0;
        [[maybe_unused]] auto n = write(ready[1], &ok, 1);
        sleep(30);
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 1);
    EXPECT_TRUE(qfu::IsWorkFolderInUse(d.filePath("444444444444")));

    EXPECT_TRUE(qfu::IsWorkFolderInUse(d.filePath("111111111111")));
    EXPECT_FALSE(qfu::IsWorkFolderInUse(d.filePath("222222222222")));
    CleanTempSessionFolders(root);
    EXPECT_TRUE(d.exists("111111111111/inner")) << "a running copy's folder stays";
    EXPECT_FALSE(d.exists("222222222222")) << "a killed copy's folder goes";
    EXPECT_FALSE(d.exists("333333333333"));
    EXPECT_TRUE(d.exists("444444444444/inner")) << "another running copy's folder stays";
    kill(living, SIGKILL);
    waitpid(living, &status, 0);
    close(ready[0]);
    close(ready[1]);
}

// A killed video-file run leaves "NAME.mp4.part" in the user's output folder;
// its work folder notes the name, so the cleaning that takes the folder takes
// the file too, and only what was noted: the finished file, a file of
// another name and a running copy's half-written file stay.
TEST(Helpers, CleaningRemovesTheHalfWrittenFilesAKilledRunNoted)
{
    const QString root = qfutest::freshDir(QStringLiteral("clean-parts"));
    const QString out = qfutest::freshDir(QStringLiteral("clean-parts-out"));
    QDir d(root);
    auto touch = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
    };
    ASSERT_TRUE(d.mkpath("555555555555") && d.mkpath("666666666666"));
    for (const char* name : {"/Trip.mp4.part", "/Trip.mp4", "/notes.txt", "/Running.mp4.part"})
        ASSERT_TRUE(touch(out + name));
    const QString killed = d.filePath("555555555555");
    EXPECT_TRUE(qfu::NotePartFile(killed, out + "/Trip.mp4.part"));
    EXPECT_FALSE(qfu::NotePartFile(killed, out + "/notes.txt")) << "only .part names are noted";
    const QString running = d.filePath("666666666666");
    qfu::WorkFolderLock held;
    ASSERT_TRUE(held.take(running));
    EXPECT_TRUE(qfu::NotePartFile(running, out + "/Running.mp4.part"));

    CleanTempSessionFolders(root);
    EXPECT_FALSE(QFileInfo::exists(out + "/Trip.mp4.part"));
    EXPECT_FALSE(d.exists("555555555555"));
    EXPECT_TRUE(QFileInfo::exists(out + "/Trip.mp4"));
    EXPECT_TRUE(QFileInfo::exists(out + "/notes.txt"));
    EXPECT_TRUE(QFileInfo::exists(out + "/Running.mp4.part")) << "a running copy's file stays";
}

TEST(Helpers, DiskTotalAndFree)
{
    ULONGLONG total = 7, free = 7;
    EXPECT_FALSE(GetDiskTotalAndFree(QString(), &total, &free));
    EXPECT_EQ(total, 7u);
    ASSERT_TRUE(GetDiskTotalAndFree(qfutest::tempHome(), &total, &free));
    EXPECT_GT(total, 0u);
    EXPECT_LE(free, total);
    EXPECT_TRUE(GetDiskTotalAndFree(qfutest::tempHome(), nullptr, nullptr));
}
