#include "platform/registry/RegistryStore.h"
#include "uiframework/foundation/Archive.h"
#include "uiframework/foundation/Registry.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A serialisable class and one of another kind, to read back by class name.
class CTestShape : public CUIFObject {
    UIF_DECLARE_SERIAL(CTestShape)
public:
    void Serialize(CUIFArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar.WriteString(name);
            ar.WriteDword(corners);
        } else {
            name = ar.ReadString();
            corners = ar.ReadDword();
        }
    }
    QString name;
    DWORD corners = 0;
};
UIF_IMPLEMENT_SERIAL(CTestShape, CUIFObject, 1)

class CTestSquare : public CTestShape {
    UIF_DECLARE_SERIAL(CTestSquare)
};
UIF_IMPLEMENT_SERIAL(CTestSquare, CTestShape, 1)

class CTestSound : public CUIFObject {
    UIF_DECLARE_SERIAL(CTestSound)
};
UIF_IMPLEMENT_SERIAL(CTestSound, CUIFObject, 1)

// Each test works in a store of its own.
class UIFRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = std::make_unique<qfu::RegistryStore>(dir.path());
        CUIFRegistry::SetStore(store.get());
    }
    void TearDown() override { CUIFRegistry::SetStore(nullptr); }

    // Writes with one key object, reads with a fresh read-only one.
    void RoundTrip(const std::function<void(CUIFRegistry&)>& write, const std::function<void(CUIFRegistry&)>& read)
    {
        {
            CUIFRegistryHolder holder;
            CUIFRegistry* reg = holder.Create(FALSE, FALSE);
            ASSERT_TRUE(reg->CreateKey(kPath));
            write(*reg);
        }
        CUIFRegistryHolder holder;
        CUIFRegistry* reg = holder.Create(FALSE, TRUE);
        ASSERT_TRUE(reg->Open(kPath));
        read(*reg);
    }

    const QString kPath = QStringLiteral("SOFTWARE\\Test\\Section\\");
    QTemporaryDir dir;
    std::unique_ptr<qfu::RegistryStore> store;
};

TEST_F(UIFRegistryTest, EveryValueKindRoundTrips)
{
    CTestShape shape;
    shape.name = QStringLiteral("Dreieck äöü");
    shape.corners = 3;
    CTestSquare square;
    square.corners = 4;
    QList<CTestShape*> shapes{&shape, &square};
    RoundTrip(
        [&](CUIFRegistry& r) {
            EXPECT_TRUE(r.Write("Int", -7));
            EXPECT_TRUE(r.Write("Dword", DWORD(0xFFFFFFF0)));
            EXPECT_TRUE(r.Write("String", QStringLiteral("Grüße")));
            EXPECT_TRUE(r.Write("Empty", QString()));
            EXPECT_TRUE(r.WriteBinary("Raw", QByteArray("\x01\x00\x02", 3)));
            EXPECT_TRUE(r.WriteObject("Object", &square));
            EXPECT_TRUE(r.WriteSerialized("Serialized", shape));
            EXPECT_TRUE(r.WriteObjectList("List", shapes));
            EXPECT_TRUE(r.Write("Strings", QStringList{"a", "", "ccc"}));
            EXPECT_TRUE(r.WriteByteArray("Bytes", QByteArray("xyz")));
            EXPECT_TRUE(r.Write("Dwords", QList<DWORD>{1, 2, 0xFFFFFFFF}));
            EXPECT_TRUE(r.Write("Words", QList<WORD>{9, 0xFFFF}));
            EXPECT_TRUE(r.Write("Rect", QRect(-5, 10, 100, 50)));
            EXPECT_TRUE(r.Write("Point", QPoint(-3, 44)));
        },
        [&](CUIFRegistry& r) {
            int i = 0;
            DWORD d = 0;
            EXPECT_TRUE(r.Read("Int", i));
            EXPECT_EQ(i, -7);
            EXPECT_TRUE(r.Read("Int", d)); // one REG_DWORD, read as either
            EXPECT_EQ(d, DWORD(-7));
            EXPECT_TRUE(r.Read("Dword", d));
            EXPECT_EQ(d, 0xFFFFFFF0u);
            QString s = "x";
            EXPECT_TRUE(r.Read("String", s));
            EXPECT_EQ(s, QStringLiteral("Grüße"));
            EXPECT_TRUE(r.Read("Empty", s));
            EXPECT_EQ(s, QString());
            QByteArray raw;
            EXPECT_TRUE(r.ReadBinary("Raw", raw));
            EXPECT_EQ(raw, QByteArray("\x01\x00\x02", 3));
            CUIFObject* made = nullptr;
            EXPECT_TRUE(r.ReadObject("Object", made, UIF_RUNTIME_CLASS(CTestShape)));
            std::unique_ptr<CUIFObject> owned(made);
            ASSERT_TRUE(made);
            EXPECT_EQ(made->GetRuntimeClass(), UIF_RUNTIME_CLASS(CTestSquare));
            EXPECT_EQ(static_cast<CTestShape*>(made)->corners, 4u);
            CTestShape back;
            EXPECT_TRUE(r.ReadSerialized("Serialized", back));
            EXPECT_EQ(back.name, shape.name);
            EXPECT_EQ(back.corners, 3u);
            QList<CTestShape*> list;
            EXPECT_TRUE(r.ReadObjectList("List", list, UIF_RUNTIME_CLASS(CTestShape)));
            ASSERT_EQ(list.size(), 2);
            EXPECT_EQ(list[0]->name, shape.name);
            EXPECT_EQ(list[1]->GetRuntimeClass(), UIF_RUNTIME_CLASS(CTestSquare));
            qDeleteAll(list);
            QStringList strings;
            EXPECT_TRUE(r.Read("Strings", strings));
            EXPECT_EQ(strings, (QStringList{"a", "", "ccc"}));
            QByteArray bytes;
            EXPECT_TRUE(r.ReadByteArray("Bytes", bytes));
            EXPECT_EQ(bytes, QByteArray("xyz"));
            QList<DWORD> dwords;
            EXPECT_TRUE(r.Read("Dwords", dwords));
            EXPECT_EQ(dwords, (QList<DWORD>{1, 2, 0xFFFFFFFF}));
            QList<WORD> words;
            EXPECT_TRUE(r.Read("Words", words));
            EXPECT_EQ(words, (QList<WORD>{9, 0xFFFF}));
            QRect rect;
            EXPECT_TRUE(r.Read("Rect", rect));
            EXPECT_EQ(rect, QRect(-5, 10, 100, 50));
            QPoint point;
            EXPECT_TRUE(r.Read("Point", point));
            EXPECT_EQ(point, QPoint(-3, 44));
        });
}

// The stored bytes of the fixed-size kinds, as other readers of the store see them.
TEST_F(UIFRegistryTest, StoredImagesHaveTheirDocumentedSize)
{
    RoundTrip(
        [&](CUIFRegistry& r) {
            r.Write("Rect", QRect(1, 2, 3, 4));
            r.Write("Point", QPoint(5, 6));
            r.Write("Str", QStringLiteral("ab"));
        },
        [&](CUIFRegistry& r) {
            QByteArray b;
            r.ReadBinary("Rect", b);
            EXPECT_EQ(b, QByteArray::fromHex("01000000020000000400000006000000"));
            r.ReadBinary("Point", b);
            EXPECT_EQ(b.size(), 22);
            EXPECT_EQ(b.left(6), QByteArray::fromHex("050005000000"));
            r.ReadBinary("Str", b);
            EXPECT_EQ(b, QByteArray("ab\0", 3));
        });
}

// A missing value leaves every output as it was, except the string, which
// reads as empty, and the containers, which are emptied first.
TEST_F(UIFRegistryTest, MissingValueLeavesOutputAlone)
{
    RoundTrip([](CUIFRegistry&) {},
              [](CUIFRegistry& r) {
                  int i = 42;
                  DWORD d = 43;
                  QRect rect(1, 1, 1, 1);
                  QPoint point(9, 9);
                  CUIFObject* object = reinterpret_cast<CUIFObject*>(1);
                  EXPECT_FALSE(r.Read("None", i));
                  EXPECT_FALSE(r.Read("None", d));
                  EXPECT_FALSE(r.Read("None", rect));
                  EXPECT_FALSE(r.Read("None", point));
                  EXPECT_FALSE(r.ReadObject("None", object, UIF_RUNTIME_CLASS(CUIFObject)));
                  EXPECT_EQ(i, 42);
                  EXPECT_EQ(d, 43u);
                  EXPECT_EQ(rect, QRect(1, 1, 1, 1));
                  EXPECT_EQ(point, QPoint(9, 9));
                  EXPECT_EQ(object, nullptr);
                  QString s = "kept?";
                  EXPECT_FALSE(r.Read("None", s));
                  EXPECT_TRUE(s.isEmpty());
                  QList<CTestShape*> list{new CTestShape};
                  EXPECT_FALSE(r.ReadObjectList("None", list, UIF_RUNTIME_CLASS(CTestShape)));
                  EXPECT_TRUE(list.isEmpty());
              });
}

// An object stored under a class of another kind is not made from the settings.
TEST_F(UIFRegistryTest, StoredClassOfAnotherKindIsRefused)
{
    CTestSound sound;
    QList<CUIFObject*> mixed{&sound};
    RoundTrip(
        [&](CUIFRegistry& r) {
            EXPECT_TRUE(r.WriteObject("Object", &sound));
            EXPECT_TRUE(r.WriteObjectList("List", mixed));
        },
        [&](CUIFRegistry& r) {
            CUIFObject* made = &sound;
            EXPECT_FALSE(r.ReadObject("Object", made, UIF_RUNTIME_CLASS(CTestShape)));
            EXPECT_EQ(made, nullptr);
            QList<CTestShape*> shapes;
            EXPECT_FALSE(r.ReadObjectList("List", shapes, UIF_RUNTIME_CLASS(CTestShape)));
            EXPECT_TRUE(shapes.isEmpty());
        });
}

TEST_F(UIFRegistryTest, KeyTreeIsDeletedWhole)
{
    CUIFRegistryHolder holder;
    CUIFRegistry* reg = holder.Create(FALSE, FALSE);
    for (const char* leaf : {"A\\1\\x", "A\\1\\y", "A\\2\\z", "B\\1", "B\\2", "C"}) {
        CUIFRegistry sub(FALSE, FALSE);
        ASSERT_TRUE(sub.CreateKey(kPath + leaf));
        ASSERT_TRUE(sub.Write("V", 1));
    }
    CUIFRegistry readOnly(FALSE, TRUE);
    EXPECT_FALSE(readOnly.DeleteKey(kPath, FALSE));
    EXPECT_TRUE(reg->VerifyKey(kPath + "A\\1\\x"));

    EXPECT_TRUE(reg->DeleteKey(kPath, FALSE));
    EXPECT_FALSE(reg->VerifyKey(kPath));
    EXPECT_TRUE(reg->VerifyKey("SOFTWARE\\Test")); // the parent stays
    EXPECT_FALSE(reg->DeleteKey(kPath, FALSE));    // nothing left to delete
}

TEST_F(UIFRegistryTest, ReadOnlyRefusesWritesAndOpensAreRelative)
{
    CUIFRegistry writer(FALSE, FALSE);
    ASSERT_TRUE(writer.CreateKey("SOFTWARE\\Test\\Outer\\Inner"));
    CUIFRegistry reg(FALSE, TRUE);
    EXPECT_FALSE(reg.CreateKey("SOFTWARE\\Test\\New"));
    ASSERT_TRUE(reg.Open("SOFTWARE\\Test\\"));
    EXPECT_FALSE(reg.Write("V", 1));
    EXPECT_FALSE(reg.Open("Missing")); // keeps the current key
    EXPECT_TRUE(reg.Open("Outer"));    // relative to SOFTWARE\Test
    QStringList subKeys;
    EXPECT_TRUE(reg.ReadSubKeys(subKeys));
    EXPECT_EQ(subKeys, QStringList{"Inner"});
}

TEST_F(UIFRegistryTest, RegistryPaths)
{
    SetUIFRegistryProfile(QString(), "Prog");
    EXPECT_EQ(BuildRegistryPath("Sec"), "SOFTWARE\\Prog\\Sec\\");
    SetUIFRegistryProfile("Maker", "Prog");
    EXPECT_EQ(BuildRegistryPath("Sec"), "SOFTWARE\\Maker\\Prog\\Sec\\");
    EXPECT_EQ(BuildRegistryPath("Sec", "Full\\Path\\"), "Full\\Path\\");
    EXPECT_FALSE(CUIFRegistryHolder::SetRegistryClass(UIF_RUNTIME_CLASS(CTestShape)));
}

// Class names come from user-writable data: a listed class of another kind, an
// unknown name, a huge count and a truncated image are all refused.
TEST(UIFArchive, RefusesWhatIsNotOfTheExpectedKind)
{
    CTestSound sound;
    CUIFArchive out;
    out.WriteObject(&sound);
    CUIFArchive in(out.Bytes());
    EXPECT_THROW(in.ReadObject(UIF_RUNTIME_CLASS(CTestShape)), CUIFArchiveException);

    struct Row {
        const char* what;
        QByteArray bytes;
    };
    const Row rows[] = {
        {"unknown class", QByteArray::fromHex("ffff0100") + QByteArray("\x08\x00", 2) + "CNoSuchX"},
        {"class name past the end", QByteArray::fromHex("ffff0100ff00") + "CTest"},
        {"newer schema", QByteArray::fromHex("ffff02000a00") + "CTestShape"},
        {"back-reference to nothing", QByteArray::fromHex("0180")},
        {"string longer than the data", QByteArray::fromHex("ffff01000a00") + "CTestShape" + QByteArray::fromHex("fffeff10ff")},
    };
    for (const Row& row : rows) {
        CUIFArchive ar(row.bytes);
        EXPECT_THROW(delete ar.ReadObject(UIF_RUNTIME_CLASS(CTestShape)), CUIFArchiveException) << row.what;
    }

    CUIFArchive huge(QByteArray::fromHex("ffff00000010") + QByteArray(8, '\0'));
    EXPECT_THROW(huge.ReadCount(4), CUIFArchiveException);
}

TEST(UIFArchive, ClassesAreStoredOnceAndReferencedAfter)
{
    CTestShape a, b;
    CUIFArchive out;
    out.WriteObject(&a);
    out.WriteObject(&b);
    out.WriteObject(nullptr);
    // Tag, schema, name length, 10-byte name, empty string (4), dword; then a
    // back-reference tag, string and dword; then the null tag.
    EXPECT_EQ(out.Bytes().size(), (2 + 2 + 2 + 10 + 4 + 4) + (2 + 4 + 4) + 2);
    CUIFArchive in(out.Bytes());
    std::unique_ptr<CUIFObject> x(in.ReadObject(UIF_RUNTIME_CLASS(CTestShape)));
    std::unique_ptr<CUIFObject> y(in.ReadObject(UIF_RUNTIME_CLASS(CTestShape)));
    EXPECT_EQ(in.ReadObject(UIF_RUNTIME_CLASS(CTestShape)), nullptr);
    EXPECT_TRUE(x && y);
    EXPECT_EQ(CUIFRuntimeClass::FromName("CTestShape"), UIF_RUNTIME_CLASS(CTestShape));
    EXPECT_EQ(CUIFRuntimeClass::FromName("CUIFObject"), nullptr); // not serialisable
}

} // namespace
