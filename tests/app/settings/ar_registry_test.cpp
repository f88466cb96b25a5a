#include "app/settings/ARRegistry.h"
#include "app/settings/Archive.h"
#include "platform/registry/RegistryStore.h"
#include "support/TestEnv.h"

#include <QAtomicInt>
#include <QFile>
#include <gtest/gtest.h>

using qfu::RegistryStore;

using qfutest::fileBytes;

namespace {

class Colour : public CSerialObject {
public:
    QString GetRuntimeClassName() const override { return QStringLiteral("TestColour"); }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << rgb << name;
        else
            ar >> rgb >> name;
    }
    DWORD rgb = 0;
    QString name;
};
const CSerialClassRegistration<Colour> colourClass("TestColour");

// A section name of its own for each test, so tests that share a process (and
// so the program's store) never see each other's keys.
QString freshSection(const char* hint)
{
    static QAtomicInt n;
    return QStringLiteral("Test%1-%2").arg(QLatin1String(hint)).arg(n.fetchAndAddRelaxed(1));
}

// Opens the section for writing the way every caller does.
CARRegistry* openForWriting(CARRegistryHolder& holder, const QString& section)
{
    CARRegistry* reg = holder.Create(FALSE, FALSE);
    if (!reg->Open(section)) {
        reg->CreateKey(section);
        reg->Close();
        reg->Open(section);
    }
    return reg;
}

QByteArray storedBytes(const QString& section, const QString& name, DWORD* type = nullptr)
{
    CARRegistryHolder holder;
    CARRegistry* reg = holder.Create(FALSE, TRUE);
    std::unique_ptr<BYTE[]> data;
    UINT count = 0;
    if (!reg->Open(section) || !reg->Read(name, data, count))
        return "<absent>";
    if (type)
        *type = reg->GetLastValueType();
    return QByteArray(reinterpret_cast<const char*>(data.get()), count);
}

} // namespace

TEST(CARRegistry, TypedValuesRoundTrip)
{
    const QString section = freshSection("types");
    {
        CARRegistryHolder holder;
        CARRegistry* reg = openForWriting(holder, section);
        ASSERT_TRUE(reg->IsKeyOpen());
        EXPECT_TRUE(reg->Write("Text", QStringLiteral("/home/ü/Glennary Vivoduvevevo")));
        EXPECT_EQ(reg->GetLastValueType(), DWORD(REG_SZ));
        EXPECT_TRUE(reg->Write("Colour", DWORD(0x00ff8040)));
        EXPECT_EQ(reg->GetLastValueType(), DWORD(REG_DWORD));
        EXPECT_EQ(reg->GetLastValueSize(), 4u);
        EXPECT_TRUE(reg->Write("Offset", -42));
        const BYTE raw[] = {1, 0, 2, 0xff};
        EXPECT_TRUE(reg->Write("Raw", raw, 4));
        EXPECT_EQ(reg->GetLastValueType(), DWORD(REG_BINARY));
        EXPECT_TRUE(reg->Write("Names", QStringList{"a", "", "ünï", QString(300, 'x')}));
        EXPECT_TRUE(reg->Write("List", CStringList{"one", "two"}));
        EXPECT_TRUE(reg->Write("DWords", QList<DWORD>{1, 0xffffffff, 3}));
        EXPECT_TRUE(reg->Write("Bytes", QByteArray("\x00\x01\x02", 3)));
        EXPECT_TRUE(reg->Write("Words", QList<WORD>{7, 0xffff}));
        EXPECT_TRUE(reg->Write("Where", QPoint(-5, 12)));
        EXPECT_TRUE(reg->Write("Frame", QRect(10, 20, 300, 400)));
        Colour byRef;
        byRef.rgb = 0x123456;
        byRef.name = "teal";
        EXPECT_TRUE(reg->Write("ByRef", byRef));
        EXPECT_TRUE(reg->Write("ByPtr", static_cast<const CSerialObject*>(&byRef)));
        CSerialObjectList objects;
        objects.push_back(std::make_unique<Colour>());
        objects.push_back(nullptr);
        EXPECT_TRUE(reg->Write("Objects", objects));
    }
    CARRegistryHolder holder;
    CARRegistry* reg = holder.Create(FALSE, TRUE);
    ASSERT_TRUE(reg->Open(section));
    QString text;
    EXPECT_TRUE(reg->Read("Text", text));
    EXPECT_EQ(text, "/home/ü/Glennary Vivoduvevevo");
    EXPECT_EQ(reg->GetLastValueType(), DWORD(REG_SZ));
    DWORD colour = 0;
    EXPECT_TRUE(reg->Read("Colour", colour));
    EXPECT_EQ(colour, 0x00ff8040u);
    int offset = 0;
    EXPECT_TRUE(reg->Read("Offset", offset));
    EXPECT_EQ(offset, -42);
    std::unique_ptr<BYTE[]> raw;
    UINT count = 0;
    EXPECT_TRUE(reg->Read("Raw", raw, count));
    ASSERT_EQ(count, 4u);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(raw.get()), 4), QByteArray("\x01\x00\x02\xff", 4));
    QStringList names{"left over"};
    EXPECT_TRUE(reg->Read("Names", names));
    EXPECT_EQ(names, (QStringList{"a", "", "ünï", QString(300, 'x')}));
    CStringList list;
    EXPECT_TRUE(reg->Read("List", list));
    EXPECT_EQ(list, (CStringList{"one", "two"}));
    QList<DWORD> dwords;
    EXPECT_TRUE(reg->Read("DWords", dwords));
    EXPECT_EQ(dwords, (QList<DWORD>{1, 0xffffffff, 3}));
    QByteArray bytes;
    EXPECT_TRUE(reg->Read("Bytes", bytes));
    EXPECT_EQ(bytes, QByteArray("\x00\x01\x02", 3));
    QList<WORD> words;
    EXPECT_TRUE(reg->Read("Words", words));
    EXPECT_EQ(words, (QList<WORD>{7, 0xffff}));
    QPoint where;
    EXPECT_TRUE(reg->Read("Where", where));
    EXPECT_EQ(where, QPoint(-5, 12));
    QRect frame;
    EXPECT_TRUE(reg->Read("Frame", frame));
    EXPECT_EQ(frame, QRect(10, 20, 300, 400));
    Colour byRef;
    EXPECT_TRUE(reg->Read("ByRef", byRef));
    EXPECT_EQ(byRef.rgb, 0x123456u);
    EXPECT_EQ(byRef.name, "teal");
    std::unique_ptr<CSerialObject> made;
    EXPECT_TRUE(reg->Read("ByPtr", made));
    auto* colourMade = dynamic_cast<Colour*>(made.get());
    ASSERT_NE(colourMade, nullptr);
    EXPECT_EQ(colourMade->name, "teal");
    CSerialObjectList objects;
    EXPECT_TRUE(reg->Read("Objects", objects));
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_NE(dynamic_cast<Colour*>(objects[0].get()), nullptr);
    EXPECT_EQ(objects[1], nullptr);
}

TEST(CARRegistry, StoredLayouts)
{
    const QString section = freshSection("layout");
    {
        CARRegistryHolder holder;
        CARRegistry* reg = openForWriting(holder, section);
        reg->Write("Names", QStringList{"ab", "c"});
        reg->Write("Words", QList<WORD>{1, 2});
        reg->Write("Frame", QRect(QPoint(1, 2), QPoint(2, 3)));
        reg->Write("Where", QPoint(3, 4));
        reg->Write("Text", QStringLiteral("hi"));
        reg->Write("Number", 0x01020304);
    }
    struct Case {
        const char* name;
        DWORD type;
        QByteArray hex;
    };
    const Case cases[] = {
        {"Names", REG_BINARY, "0200" "026162" "0163"},
        {"Words", REG_BINARY, "02000000" "0100" "0200"},
        {"Frame", REG_BINARY, "01000000" "02000000" "03000000" "04000000"},
        {"Where", REG_BINARY, "0500" "03000000" "04000000" "00000000" "00000000" "00000000"},
        {"Text", REG_SZ, "686900"},
        {"Number", REG_DWORD, "04030201"},
    };
    for (const Case& c : cases) {
        DWORD type = 0;
        EXPECT_EQ(storedBytes(section, c.name, &type).toHex(), c.hex) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
    }
}

TEST(CARRegistry, IntReadsTakeAtMostFourBytes)
{
    const QString section = freshSection("int");
    CARRegistryHolder holder;
    CARRegistry* reg = openForWriting(holder, section);
    const BYTE four[] = {0x2a, 0, 0, 0};
    const BYTE eight[] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_TRUE(reg->Write("Four", four, 4));
    ASSERT_TRUE(reg->Write("Eight", eight, 8));
    ASSERT_TRUE(reg->Write("Text", QStringLiteral("abc"))); // 4 bytes with its zero

    int value = -1;
    EXPECT_TRUE(reg->Read("Four", value));
    EXPECT_EQ(value, 42);
    EXPECT_EQ(reg->GetLastValueType(), DWORD(REG_BINARY));
    value = -1;
    EXPECT_FALSE(reg->Read("Eight", value));
    EXPECT_EQ(value, -1);
    EXPECT_EQ(reg->GetLastResult(), ERROR_MORE_DATA);
    EXPECT_FALSE(reg->Read("Eight", value, 77));
    EXPECT_EQ(value, 77);
    EXPECT_TRUE(reg->Read("Text", value, 77));
    EXPECT_EQ(value, 0x00636261);
    DWORD d = 5;
    EXPECT_FALSE(reg->Read("Missing", d, 9));
    EXPECT_EQ(d, 9u);
}

TEST(CARRegistry, ReadOnlyWrapperChangesNothing)
{
    const QString section = freshSection("ro");
    {
        CARRegistryHolder holder;
        CARRegistry* reg = openForWriting(holder, section);
        ASSERT_TRUE(reg->Write("Keep", 1));
        ASSERT_TRUE(reg->CreateKey(section + "\\Child"));
    }
    const QString file = RegistryStore::defaultStore().filePath(HKEY_CURRENT_USER);
    const QByteArray before = fileBytes(file);
    ASSERT_FALSE(before.isEmpty());

    CARRegistryHolder holder;
    CARRegistry* reg = holder.Create(FALSE, TRUE);
    EXPECT_FALSE(reg->CreateKey(section + "\\New"));
    EXPECT_FALSE(reg->IsKeyOpen());
    EXPECT_TRUE(reg->VerifyKey(section));
    ASSERT_TRUE(reg->Open(section));
    EXPECT_FALSE(reg->DeleteKey(section + "\\Child", FALSE));
    EXPECT_FALSE(reg->DeleteValue("Keep"));
    EXPECT_FALSE(reg->Write("Keep", 2));
    EXPECT_FALSE(reg->Write("New", QStringLiteral("x")));
    EXPECT_FALSE(reg->Write("List", QStringList{"x"}));
    const BYTE raw[] = {1};
    EXPECT_FALSE(reg->Write("Raw", raw, 1));
    EXPECT_EQ(reg->GetLastResult(), ERROR_ACCESS_DENIED);
    int keep = 0;
    EXPECT_TRUE(reg->Read("Keep", keep));
    EXPECT_EQ(keep, 1);
    QStringList subKeys, values;
    EXPECT_TRUE(reg->ReadSubKeys(subKeys));
    EXPECT_TRUE(reg->ReadKeyValues(values));
    EXPECT_TRUE(reg->VerifyValue("Keep"));
    reg->Close();
    EXPECT_EQ(fileBytes(file), before);
}

TEST(CARRegistry, DeleteKeyRemovesTheWholeTree)
{
    const QString section = freshSection("tree");
    {
        CARRegistryHolder holder;
        CARRegistry* reg = holder.Create(FALSE, FALSE);
        for (const char* sub : {"\\A\\A1\\A11", "\\A\\A2", "\\B"}) {
            ASSERT_TRUE(reg->CreateKey(section + sub));
            ASSERT_TRUE(reg->Write("V", 1));
        }
    }
    CARRegistryHolder holder;
    CARRegistry* reg = holder.Create(FALSE, FALSE);
    EXPECT_TRUE(reg->DeleteKey(section, FALSE));
    EXPECT_EQ(reg->GetLastValueType(), 0u);
    EXPECT_FALSE(reg->VerifyKey(section));
    EXPECT_FALSE(reg->DeleteKey(section, FALSE));
    EXPECT_EQ(reg->GetLastResult(), ERROR_FILE_NOT_FOUND);
}

TEST(CARRegistry, PathsResolveUnderTheApplicationKey)
{
    CARRegistryHolder holder;
    CARRegistry* reg = holder.Create(FALSE, FALSE);
    EXPECT_EQ(reg->ResolvePath("General"), "Software\\Glennary Vivoduvevevo\\General");
    EXPECT_EQ(reg->ResolvePath("General\\"), "Software\\Glennary Vivoduvevevo\\General");

    const QString section = freshSection("slash");
    ASSERT_TRUE(reg->CreateKey(section + "\\"));
    ASSERT_TRUE(reg->Write("Here", 5));
    ASSERT_TRUE(reg->Open(section));
    EXPECT_EQ(reg->GetCurrentPath(), section);
    int here = 0;
    EXPECT_TRUE(reg->Read("Here", here));
    EXPECT_EQ(here, 5);
    ASSERT_TRUE(reg->Open(section.toUpper() + "\\"));
    EXPECT_TRUE(reg->Read("here", here));

    CARRegistryHolder absolute(TRUE);
    CARRegistry* abs = absolute.Create(FALSE, TRUE);
    EXPECT_EQ(abs->ResolvePath("Software\\Other\\"), "Software\\Other");
    EXPECT_TRUE(abs->Open("Software\\Glennary Vivoduvevevo\\" + section));
    EXPECT_TRUE(abs->Read("Here", here));
}

TEST(CARRegistry, SecondCreateReturnsTheFirstWrapper)
{
    CARRegistryHolder holder;
    CARRegistry* first = holder.Create(TRUE, TRUE);
    CARRegistry* second = holder.Create(FALSE, FALSE);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(second->IsAdmin());
    EXPECT_TRUE(second->IsReadOnly());
    EXPECT_FALSE(second->UsesAbsolutePaths());
    EXPECT_EQ(second->GetRuntimeClassName(), "CARRegistry");
    EXPECT_NE(dynamic_cast<CARRegistry*>(CSerialClassRegistry::Create("CARRegistry").get()), nullptr);
}

TEST(CARRegistry, AbsentStringAndEmptyKeyReads)
{
    const QString section = freshSection("absent");
    CARRegistryHolder holder;
    CARRegistry* reg = openForWriting(holder, section);
    QString s = "old";
    EXPECT_FALSE(reg->Read("Missing", s));
    EXPECT_EQ(s, "");
    EXPECT_EQ(reg->GetLastResult(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(reg->Read("Missing", s, QStringLiteral("fallback")));
    EXPECT_EQ(s, "fallback");
    ASSERT_TRUE(reg->Write("Empty", QString()));
    s = "old";
    EXPECT_TRUE(reg->Read("Empty", s));
    EXPECT_EQ(s, "");

    QStringList subKeys{"kept"};
    EXPECT_FALSE(reg->ReadSubKeys(subKeys));
    EXPECT_EQ(subKeys, QStringList{"kept"});
    QStringList values;
    EXPECT_TRUE(reg->ReadKeyValues(values));
    EXPECT_EQ(values, QStringList{"Empty"});

    ASSERT_TRUE(reg->CreateKey(section + "\\Sub"));
    ASSERT_TRUE(reg->Open(section));
    EXPECT_TRUE(reg->ReadSubKeys(subKeys));
    EXPECT_EQ(subKeys, (QStringList{"kept", "Sub"}));
    ASSERT_TRUE(reg->Open(section + "\\Sub"));
    values.clear();
    EXPECT_FALSE(reg->ReadKeyValues(values));

    QStringList names{"stale"};
    EXPECT_FALSE(reg->Read("Missing", names));
    EXPECT_TRUE(names.isEmpty()) << "a container read empties its target first";
}

TEST(CARRegistry, ValueOperationsFailWhileNoKeyIsOpen)
{
    const QString name = freshSection("rootvalue");
    CARRegistryHolder holder;
    CARRegistry* reg = holder.Create(FALSE, FALSE);
    EXPECT_FALSE(reg->Open(freshSection("missing")));
    EXPECT_FALSE(reg->IsKeyOpen());
    EXPECT_FALSE(reg->Write(name, 1));
    EXPECT_EQ(reg->GetLastResult(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(reg->Write(name, QStringLiteral("x")));
    EXPECT_FALSE(reg->Write(name, QStringList{"x"}));
    EXPECT_FALSE(reg->CreateKey("Bad\\\\Path"));
    EXPECT_FALSE(reg->IsKeyOpen());
    EXPECT_FALSE(reg->Write(name, DWORD(1)));
    int value = 3;
    EXPECT_FALSE(reg->Read(name, value));
    EXPECT_EQ(value, 3);
    EXPECT_FALSE(reg->VerifyValue(name));
    EXPECT_FALSE(reg->DeleteValue(name));
    QStringList list;
    EXPECT_FALSE(reg->ReadSubKeys(list));
    EXPECT_FALSE(reg->ReadKeyValues(list));

    // Nothing landed in the root.
    RegistryStore& store = RegistryStore::defaultStore();
    DWORD size = 0;
    EXPECT_EQ(store.queryValue(HKEY_CURRENT_USER, name, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
}

TEST(CARRegistry, ASecondProcessReadsWhatTheFirstWrote)
{
    const QString section = freshSection("persist");
    {
        CARRegistryHolder holder;
        CARRegistry* reg = openForWriting(holder, section);
        ASSERT_TRUE(reg->Write("TempFolder", QStringLiteral("/tmp/Glennary Vivoduvevevo")));
        ASSERT_TRUE(reg->Write("Music", QStringList{"/m/a.mp3", "/m/b.mp3"}));
    }
    RegistryStore other(RegistryStore::defaultStore().folder());
    HKEY key = nullptr;
    ASSERT_EQ(other.openKey(HKEY_CURRENT_USER, "Software\\Glennary Vivoduvevevo\\" + section, KEY_READ, &key),
              ERROR_SUCCESS);
    BYTE buf[64];
    DWORD size = sizeof buf, type = 0;
    ASSERT_EQ(other.queryValue(key, "TempFolder", &type, buf, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, DWORD(REG_SZ));
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(buf), int(size)), QByteArray("/tmp/Glennary Vivoduvevevo", 27));
    // And the other way round: what the second one writes, the first one reads.
    HKEY writable = nullptr;
    ASSERT_EQ(other.openKey(HKEY_CURRENT_USER, "Software\\Glennary Vivoduvevevo\\" + section, KEY_ALL_ACCESS, &writable),
              ERROR_SUCCESS);
    const BYTE seven[] = {7, 0, 0, 0};
    ASSERT_EQ(other.setValue(writable, "FromOther", REG_DWORD, seven, 4), ERROR_SUCCESS);
    other.closeKey(key);
    other.closeKey(writable);
    CARRegistryHolder holder;
    CARRegistry* reg = holder.Create(FALSE, TRUE);
    ASSERT_TRUE(reg->Open(section));
    int fromOther = 0;
    EXPECT_TRUE(reg->Read("FromOther", fromOther));
    EXPECT_EQ(fromOther, 7);
}

TEST(CARRegistry, PointsReadOnlyFromBinaryValues)
{
    const QString section = freshSection("point");
    CARRegistryHolder holder;
    CARRegistry* reg = openForWriting(holder, section);
    ASSERT_TRUE(reg->Write("NotBinary", QStringLiteral("\x05")));
    ASSERT_TRUE(reg->Write("Short", QList<DWORD>{9}));
    QPoint p(1, 1);
    EXPECT_FALSE(reg->Read("NotBinary", p));
    EXPECT_FALSE(reg->Read("Short", p));
    EXPECT_EQ(p, QPoint(1, 1));
    EXPECT_FALSE(reg->Read("Short", p, QPoint(4, 4)));
    EXPECT_EQ(p, QPoint(4, 4));
}

TEST(CARRegistry, BrokenOrForeignObjectsFailCleanly)
{
    const QString section = freshSection("objects");
    CARRegistryHolder holder;
    CARRegistry* reg = openForWriting(holder, section);
    const QByteArray unknown = QByteArray::fromHex("ffff0100") + QByteArray("\x07\x00NoClass", 9);
    ASSERT_TRUE(reg->Write("Unknown", reinterpret_cast<const BYTE*>(unknown.constData()), UINT(unknown.size())));
    const BYTE truncated[] = {0x01};
    ASSERT_TRUE(reg->Write("Truncated", truncated, 1));

    std::unique_ptr<CSerialObject> made = std::make_unique<Colour>();
    CSerialObject* before = made.get();
    EXPECT_FALSE(reg->Read("Unknown", made));
    EXPECT_EQ(made.get(), before);
    Colour c;
    c.name = "kept";
    EXPECT_FALSE(reg->Read("Truncated", c));
    QRect r(1, 2, 3, 4);
    EXPECT_FALSE(reg->Read("Truncated", r));
    EXPECT_EQ(r, QRect(1, 2, 3, 4));
    CSerialObjectList objects;
    objects.push_back(std::make_unique<Colour>());
    EXPECT_FALSE(reg->Read("Unknown", objects));
    std::unique_ptr<BYTE[]> raw(new BYTE[1]);
    UINT count = 9;
    EXPECT_FALSE(reg->Read("Missing", raw, count));
    EXPECT_EQ(raw, nullptr);
    EXPECT_EQ(count, 0u);
}

TEST(CARRegistry, AdminRootAndDeleteKeyRootChoice)
{
    const QString section = freshSection("admin");
    {
        CARRegistryHolder holder;
        CARRegistry* reg = openForWriting(holder, section); // current user
        ASSERT_TRUE(reg->Write("Who", QStringLiteral("user")));
    }
    {
        CARRegistryHolder holder;
        CARRegistry* reg = holder.Create(TRUE, FALSE);
        ASSERT_TRUE(reg->CreateKey(section));
        ASSERT_TRUE(reg->Write("Who", QStringLiteral("machine")));
    }
    EXPECT_TRUE(QFile::exists(RegistryStore::defaultStore().filePath(HKEY_LOCAL_MACHINE)));
    CARRegistryHolder holder;
    CARRegistry* reg = holder.Create(FALSE, FALSE);
    // The delete names its own root, whatever the wrapper's.
    EXPECT_TRUE(reg->DeleteKey(section, TRUE));
    ASSERT_TRUE(reg->Open(section));
    QString who;
    EXPECT_TRUE(reg->Read("Who", who));
    EXPECT_EQ(who, "user");
}
