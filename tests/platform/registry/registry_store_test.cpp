#include "platform/registry/RegistryStore.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

using qfu::RegistryStore;

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray valueBytes(RegistryStore& s, HKEY k, const QString& name, DWORD* type = nullptr)
{
    DWORD size = 0;
    if (s.queryValue(k, name, type, nullptr, &size) != ERROR_SUCCESS)
        return "<absent>";
    QByteArray buf(qsizetype(size), '\0');
    EXPECT_EQ(s.queryValue(k, name, type, reinterpret_cast<BYTE*>(buf.data()), &size), ERROR_SUCCESS);
    return buf.left(size);
}

LONG setBytes(RegistryStore& s, HKEY k, const QString& name, DWORD type, const QByteArray& b)
{
    return s.setValue(k, name, type, reinterpret_cast<const BYTE*>(b.constData()), DWORD(b.size()));
}

HKEY create(RegistryStore& s, const QString& path, HKEY root = HKEY_CURRENT_USER)
{
    HKEY k = nullptr;
    EXPECT_EQ(s.createKey(root, path, KEY_ALL_ACCESS, &k), ERROR_SUCCESS);
    return k;
}

struct TypedCase {
    const char* name;
    DWORD type;
    QByteArray data;
};

} // namespace

TEST(RegistryStore, TypedValuesKeepTypeAndBytesAcrossInstances)
{
    const QString dir = qfutest::freshDir("reg");
    const std::vector<TypedCase> cases = {
        {"Text", REG_SZ, QByteArray("C:\\Temp\xc3\xa9", 9) + '\0'},
        {"NoZero", REG_SZ, QByteArray("abc")},
        {"Number", REG_DWORD, QByteArray("\x78\x56\x34\x12", 4)},
        {"ShortDword", REG_DWORD, QByteArray("\x01\x02", 2)},
        {"Blob", REG_BINARY, QByteArray("\x00\xff\x10\x00", 4)},
        {"Empty", REG_BINARY, QByteArray()},
        {"List", REG_MULTI_SZ, QByteArray("one\0two\0\0", 9)},
        {"OddList", REG_MULTI_SZ, QByteArray("x\0\0\0", 4)},
        {"Other", 42, QByteArray("zz")},
    };
    {
        RegistryStore first(dir);
        HKEY k = create(first, "Software\\Test\\Typed");
        for (const TypedCase& c : cases)
            ASSERT_EQ(setBytes(first, k, c.name, c.type, c.data), ERROR_SUCCESS) << c.name;
        first.closeKey(k);
    }
    // A second store on the same folder stands for a second process.
    RegistryStore second(dir);
    HKEY k = nullptr;
    ASSERT_EQ(second.openKey(HKEY_CURRENT_USER, "software\\TEST\\typed", KEY_READ, &k), ERROR_SUCCESS);
    for (const TypedCase& c : cases) {
        DWORD type = 0;
        EXPECT_EQ(valueBytes(second, k, c.name, &type), c.data) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
    }
    second.closeKey(k);
}

TEST(RegistryStore, NamesIgnoreCaseAndKeepTheirFirstCase)
{
    RegistryStore s(qfutest::freshDir("reg"));
    HKEY a = create(s, "Software\\App\\General");
    HKEY b = create(s, "SOFTWARE\\app\\GENERAL");
    ASSERT_EQ(setBytes(s, a, "Value", REG_SZ, QByteArray("1", 2)), ERROR_SUCCESS);
    ASSERT_EQ(setBytes(s, b, "VALUE", REG_SZ, QByteArray("2", 2)), ERROR_SUCCESS);
    EXPECT_EQ(valueBytes(s, a, "value"), QByteArray("2", 2));

    HKEY app = nullptr;
    ASSERT_EQ(s.openKey(HKEY_CURRENT_USER, "Software\\App", KEY_READ, &app), ERROR_SUCCESS);
    QString name;
    ASSERT_EQ(s.enumKey(app, 0, &name, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(name, "General");
    EXPECT_EQ(s.enumKey(app, 1, &name, nullptr), ERROR_NO_MORE_ITEMS);
    ASSERT_EQ(s.enumValue(a, 0, &name, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(name, "Value");
    EXPECT_EQ(s.enumValue(a, 1, &name, nullptr), ERROR_NO_MORE_ITEMS);
    for (HKEY k : {a, b, app})
        s.closeKey(k);
}

TEST(RegistryStore, QueryReportsSizesAndMissingValues)
{
    RegistryStore s(qfutest::freshDir("reg"));
    HKEY k = create(s, "Software\\Q");
    ASSERT_EQ(setBytes(s, k, "Long", REG_SZ, QByteArray(200, 'x') + '\0'), ERROR_SUCCESS);

    DWORD type = 0, size = 0;
    EXPECT_EQ(s.queryValue(k, "Long", &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 201u);
    EXPECT_EQ(type, DWORD(REG_SZ));

    BYTE small[128];
    size = sizeof small;
    EXPECT_EQ(s.queryValue(k, "Long", nullptr, small, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 201u);

    size = 77;
    EXPECT_EQ(s.queryValue(k, "Missing", &type, small, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(size, 77u) << "a missing value leaves the size alone";
    EXPECT_EQ(s.queryValue(k, "Long", nullptr, small, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(s.queryValue(k, "Long", nullptr, nullptr, nullptr), ERROR_SUCCESS);
    s.closeKey(k);
}

TEST(RegistryStore, HandleRightsAreEnforced)
{
    RegistryStore s(qfutest::freshDir("reg"));
    HKEY full = create(s, "Software\\R");
    ASSERT_EQ(setBytes(s, full, "V", REG_DWORD, QByteArray(4, '\1')), ERROR_SUCCESS);

    HKEY ro = nullptr;
    ASSERT_EQ(s.openKey(HKEY_CURRENT_USER, "Software\\R", KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY, &ro),
              ERROR_SUCCESS);
    HKEY sub = nullptr;
    EXPECT_EQ(setBytes(s, ro, "V", REG_DWORD, QByteArray(4, '\2')), ERROR_ACCESS_DENIED);
    EXPECT_EQ(s.deleteValue(ro, "V"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(s.createKey(ro, "Child", KEY_ALL_ACCESS, &sub), ERROR_ACCESS_DENIED);
    EXPECT_EQ(valueBytes(s, ro, "V"), QByteArray(4, '\1'));

    HKEY wo = nullptr;
    ASSERT_EQ(s.openKey(HKEY_CURRENT_USER, "Software\\R", KEY_SET_VALUE, &wo), ERROR_SUCCESS);
    DWORD size = 0;
    EXPECT_EQ(s.queryValue(wo, "V", nullptr, nullptr, &size), ERROR_ACCESS_DENIED);
    QString name;
    EXPECT_EQ(s.enumKey(wo, 0, &name, nullptr), ERROR_ACCESS_DENIED);
    for (HKEY k : {full, ro, wo})
        EXPECT_EQ(s.closeKey(k), ERROR_SUCCESS);
    EXPECT_EQ(s.closeKey(full), ERROR_INVALID_HANDLE);
    EXPECT_EQ(s.closeKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
}

TEST(RegistryStore, ReadingAndReopeningNeverWriteTheFile)
{
    RegistryStore s(qfutest::freshDir("reg"));
    HKEY k = create(s, "Software\\Same\\Key");
    ASSERT_EQ(setBytes(s, k, "V", REG_SZ, QByteArray("x", 2)), ERROR_SUCCESS);
    s.closeKey(k);
    const QString file = s.filePath(HKEY_CURRENT_USER);
    const QByteArray before = fileBytes(file);
    const auto stampBefore = QFileInfo(file).lastModified();
    ASSERT_FALSE(before.isEmpty());

    QThread::msleep(20);
    HKEY again = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(s.createKey(HKEY_CURRENT_USER, "software\\same\\key", KEY_ALL_ACCESS, &again, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, DWORD(REG_OPENED_EXISTING_KEY));
    EXPECT_EQ(setBytes(s, again, "V", REG_SZ, QByteArray("x", 2)), ERROR_SUCCESS) << "same bytes: nothing to write";
    EXPECT_EQ(valueBytes(s, again, "V"), QByteArray("x", 2));
    s.closeKey(again);
    EXPECT_EQ(fileBytes(file), before);
    EXPECT_EQ(QFileInfo(file).lastModified(), stampBefore);
    EXPECT_FALSE(QFile::exists(s.filePath(HKEY_LOCAL_MACHINE)));
}

TEST(RegistryStore, DeleteKeyRefusesKeysWithSubKeys)
{
    RegistryStore s(qfutest::freshDir("reg"));
    s.closeKey(create(s, "Software\\D\\Child\\Leaf"));
    EXPECT_EQ(s.deleteKey(HKEY_CURRENT_USER, "Software\\D\\Child"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(s.deleteKey(HKEY_CURRENT_USER, "Software\\D\\Child\\LEAF"), ERROR_SUCCESS);
    EXPECT_EQ(s.deleteKey(HKEY_CURRENT_USER, "Software\\D\\Child"), ERROR_SUCCESS);
    EXPECT_EQ(s.deleteKey(HKEY_CURRENT_USER, "Software\\D\\Child"), ERROR_FILE_NOT_FOUND);
    HKEY k = nullptr;
    EXPECT_EQ(s.openKey(HKEY_CURRENT_USER, "Software\\D", KEY_READ, &k), ERROR_SUCCESS);
    DWORD subKeys = 9;
    EXPECT_EQ(s.queryInfoKey(k, &subKeys, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 0u);
    s.closeKey(k);
}

TEST(RegistryStore, HandleOfADeletedKeyFails)
{
    RegistryStore s(qfutest::freshDir("reg"));
    HKEY k = create(s, "Software\\Gone");
    ASSERT_EQ(s.deleteKey(HKEY_CURRENT_USER, "Software\\Gone"), ERROR_SUCCESS);
    EXPECT_EQ(setBytes(s, k, "V", REG_SZ, QByteArray("x", 2)), ERROR_KEY_DELETED);
    DWORD size = 0;
    EXPECT_EQ(s.queryValue(k, "V", nullptr, nullptr, &size), ERROR_KEY_DELETED);
    s.closeKey(k);
    HKEY bogus = reinterpret_cast<HKEY>(std::uintptr_t(0x7777));
    EXPECT_EQ(s.queryValue(bogus, "V", nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
}

TEST(RegistryStore, EnumerationAndInfo)
{
    RegistryStore s(qfutest::freshDir("reg"));
    HKEY k = create(s, "Software\\E");
    for (const char* name : {"zeta", "Alpha", "middle-name"})
        s.closeKey(create(s, QStringLiteral("Software\\E\\") + name));
    ASSERT_EQ(setBytes(s, k, "second", REG_BINARY, QByteArray(10, 'b')), ERROR_SUCCESS);
    ASSERT_EQ(setBytes(s, k, "first-longer", REG_DWORD, QByteArray(4, 'a')), ERROR_SUCCESS);

    DWORD subKeys = 0, longestKey = 0, values = 0, longestName = 0, longestData = 0;
    ASSERT_EQ(s.queryInfoKey(k, &subKeys, &longestKey, &values, &longestName, &longestData), ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 3u);
    EXPECT_EQ(longestKey, 11u);
    EXPECT_EQ(values, 2u);
    EXPECT_EQ(longestName, 12u);
    EXPECT_EQ(longestData, 10u);

    QStringList keys;
    QString name;
    for (DWORD i = 0; s.enumKey(k, i, &name, nullptr) == ERROR_SUCCESS; ++i)
        keys << name;
    EXPECT_EQ(keys, (QStringList{"Alpha", "middle-name", "zeta"}));

    DWORD cch = 6; // room for five characters and the zero
    EXPECT_EQ(s.enumKey(k, 0, &name, &cch), ERROR_SUCCESS);
    EXPECT_EQ(cch, 5u);
    cch = 6;
    EXPECT_EQ(s.enumKey(k, 1, &name, &cch), ERROR_MORE_DATA);

    DWORD type = 0, size = 0;
    ASSERT_EQ(s.enumValue(k, 0, &name, nullptr, &type, &size), ERROR_SUCCESS);
    EXPECT_EQ(name, "second");
    EXPECT_EQ(type, DWORD(REG_BINARY));
    EXPECT_EQ(size, 10u);
    s.closeKey(k);
}

TEST(RegistryStore, BadPathsAreRefused)
{
    RegistryStore s(qfutest::freshDir("reg"));
    HKEY k = nullptr;
    for (const char* path : {"\\Software", "Software\\\\X", "Software\\"}) {
        EXPECT_EQ(s.createKey(HKEY_CURRENT_USER, path, KEY_ALL_ACCESS, &k), ERROR_BAD_PATHNAME) << path;
        EXPECT_EQ(s.openKey(HKEY_CURRENT_USER, path, KEY_READ, &k), ERROR_BAD_PATHNAME) << path;
    }
    EXPECT_EQ(s.deleteKey(HKEY_CURRENT_USER, ""), ERROR_BAD_PATHNAME);
    EXPECT_EQ(s.openKey(HKEY_CURRENT_USER, "Nowhere", KEY_READ, &k), ERROR_FILE_NOT_FOUND);
}

TEST(RegistryStore, RootsAreSeparateFiles)
{
    RegistryStore s(qfutest::freshDir("reg"));
    HKEY user = create(s, "Software\\Both", HKEY_CURRENT_USER);
    HKEY machine = create(s, "Software\\Both", HKEY_LOCAL_MACHINE);
    ASSERT_EQ(setBytes(s, user, "Where", REG_SZ, QByteArray("user", 5)), ERROR_SUCCESS);
    ASSERT_EQ(setBytes(s, machine, "Where", REG_SZ, QByteArray("machine", 8)), ERROR_SUCCESS);
    EXPECT_EQ(valueBytes(s, user, "Where"), QByteArray("user", 5));
    EXPECT_EQ(valueBytes(s, machine, "Where"), QByteArray("machine", 8));
    EXPECT_NE(s.filePath(HKEY_CURRENT_USER), s.filePath(HKEY_LOCAL_MACHINE));
    EXPECT_TRUE(QFile::exists(s.filePath(HKEY_LOCAL_MACHINE)));
    s.closeKey(user);
    s.closeKey(machine);
}

TEST(RegistryStore, SeesWhatAnotherProcessWroteMeanwhile)
{
    const QString dir = qfutest::freshDir("reg");
    RegistryStore mine(dir), theirs(dir);
    HKEY k = create(mine, "Software\\Shared");
    ASSERT_EQ(setBytes(mine, k, "Mine", REG_SZ, QByteArray("1", 2)), ERROR_SUCCESS);

    HKEY t = nullptr;
    ASSERT_EQ(theirs.openKey(HKEY_CURRENT_USER, "Software\\Shared", KEY_ALL_ACCESS, &t), ERROR_SUCCESS);
    ASSERT_EQ(setBytes(theirs, t, "Theirs", REG_SZ, QByteArray("2", 2)), ERROR_SUCCESS);
    theirs.closeKey(t);

    EXPECT_EQ(valueBytes(mine, k, "Theirs"), QByteArray("2", 2));
    // A change made on the newer contents keeps the other process's value.
    ASSERT_EQ(setBytes(mine, k, "Mine", REG_SZ, QByteArray("3", 2)), ERROR_SUCCESS);
    mine.closeKey(k);
    RegistryStore later(dir);
    HKEY l = nullptr;
    ASSERT_EQ(later.openKey(HKEY_CURRENT_USER, "Software\\Shared", KEY_READ, &l), ERROR_SUCCESS);
    EXPECT_EQ(valueBytes(later, l, "Mine"), QByteArray("3", 2));
    EXPECT_EQ(valueBytes(later, l, "Theirs"), QByteArray("2", 2));
    later.closeKey(l);
}

TEST(RegistryStore, ConcurrentWritersThroughTwoStoresLoseNothing)
{
    const QString dir = qfutest::freshDir("reg");
    RegistryStore a(dir), b(dir);
    a.closeKey(create(a, "Software\\Busy"));
    const int perThread = 25;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            RegistryStore& s = (t % 2) ? b : a;
            HKEY k = nullptr;
            ASSERT_EQ(s.openKey(HKEY_CURRENT_USER, "Software\\Busy", KEY_ALL_ACCESS, &k), ERROR_SUCCESS);
            for (int i = 0; i < perThread; ++i) {
                const DWORD v = DWORD(t * 1000 + i);
                EXPECT_EQ(s.setValue(k, QStringLiteral("t%1-%2").arg(t).arg(i), REG_DWORD,
                                     reinterpret_cast<const BYTE*>(&v), 4),
                          ERROR_SUCCESS);
            }
            s.closeKey(k);
        });
    }
    for (std::thread& th : threads)
        th.join();
    RegistryStore check(dir);
    HKEY k = nullptr;
    ASSERT_EQ(check.openKey(HKEY_CURRENT_USER, "Software\\Busy", KEY_READ, &k), ERROR_SUCCESS);
    DWORD values = 0;
    ASSERT_EQ(check.queryInfoKey(k, nullptr, nullptr, &values), ERROR_SUCCESS);
    EXPECT_EQ(values, DWORD(4 * perThread));
    check.closeKey(k);
}

TEST(RegistryStore, UnreadableFileIsKeptAsideBeforeBeingReplaced)
{
    const QString dir = qfutest::freshDir("reg");
    RegistryStore s(dir);
    const QString file = s.filePath(HKEY_CURRENT_USER);
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is not a settings file");
    }
    HKEY k = nullptr;
    EXPECT_EQ(s.openKey(HKEY_CURRENT_USER, "Software", KEY_READ, &k), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(fileBytes(file), QByteArray("this is not a settings file"));
    k = create(s, "Software\\New");
    ASSERT_NE(k, nullptr);
    s.closeKey(k);
    EXPECT_EQ(fileBytes(file + ".unreadable"), QByteArray("this is not a settings file"));
    RegistryStore again(dir);
    EXPECT_EQ(again.openKey(HKEY_CURRENT_USER, "Software\\New", KEY_READ, &k), ERROR_SUCCESS);
    again.closeKey(k);
}

TEST(RegistryStore, UnwritableFolderReportsTheFailureAndKeepsNothing)
{
    const QString dir = qfutest::freshDir("reg");
    RegistryStore s(dir + "/sub");
    {
        QFile blocker(dir + "/sub");
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    }
    HKEY k = nullptr;
    EXPECT_NE(s.createKey(HKEY_CURRENT_USER, "Software\\X", KEY_ALL_ACCESS, &k), ERROR_SUCCESS);
    EXPECT_EQ(s.openKey(HKEY_CURRENT_USER, "Software\\X", KEY_READ, &k), ERROR_FILE_NOT_FOUND);
}
