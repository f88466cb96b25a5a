#include "app/settings/Archive.h"
#include "app/settings/SerialObject.h"

#include <gtest/gtest.h>

namespace {

class Sample : public CSerialObject {
public:
    QString GetRuntimeClassName() const override { return QStringLiteral("ArchiveSample"); }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << number << text;
        else
            ar >> number >> text;
    }
    DWORD number = 0;
    QString text;
};

class Reshaped : public Sample {
public:
    QString GetRuntimeClassName() const override { return QStringLiteral("ArchiveReshaped"); }
    UINT GetSchema() const override { return schema; }
    static inline UINT schema = 1;
};

const CSerialClassRegistration<Sample> sampleClass("ArchiveSample");
const CSerialClassRegistration<Reshaped> reshapedClass("ArchiveReshaped");

QByteArray stored(const std::function<void(CArchive&)>& f)
{
    CArchive ar;
    f(ar);
    return ar.Buffer();
}

} // namespace

TEST(Archive, CountLayouts)
{
    struct Case {
        quint64 count;
        QByteArray bytes;
    };
    const Case cases[] = {
        {0, QByteArray::fromHex("0000")},
        {0xFFFE, QByteArray::fromHex("feff")},
        {0xFFFF, QByteArray::fromHex("ffffffff0000")},
        {0x12345678, QByteArray::fromHex("ffff78563412")},
        {0x100000000ull, QByteArray::fromHex("ffffffffffff0000000001000000")},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = stored([&](CArchive& ar) { ar.WriteCount(c.count); });
        EXPECT_EQ(bytes.toHex(), c.bytes.toHex()) << c.count;
        CArchive in(bytes);
        EXPECT_EQ(in.ReadCount(), c.count);
    }
}

TEST(Archive, StringLayoutsAreLengthThenCharacters)
{
    struct Case {
        qsizetype length;
        QByteArray prefix;
    };
    const Case cases[] = {
        {0, QByteArray::fromHex("00")},
        {254, QByteArray::fromHex("fe")},
        {255, QByteArray::fromHex("ffff00")},
        {0xFFFD, QByteArray::fromHex("fffdff")},
        {0xFFFE, QByteArray::fromHex("ffffff" "feff0000")},
    };
    for (const Case& c : cases) {
        const QString s(c.length, QLatin1Char('a'));
        const QByteArray bytes = stored([&](CArchive& ar) { ar << s; });
        EXPECT_EQ(bytes.left(c.prefix.size()).toHex(), c.prefix.toHex()) << c.length;
        EXPECT_EQ(bytes.size(), c.prefix.size() + c.length);
        CArchive in(bytes);
        QString back;
        in >> back;
        EXPECT_EQ(back, s);
    }
    // Non-ASCII text counts its UTF-8 bytes.
    EXPECT_EQ(stored([](CArchive& ar) { ar << QStringLiteral("é"); }).toHex(), QByteArray("02c3a9"));
}

TEST(Archive, ObjectsCarryTheirClass)
{
    Sample s;
    s.number = 7;
    s.text = QStringLiteral("seven");
    const QByteArray bytes = stored([&](CArchive& ar) {
        ar.WriteObject(&s);
        ar.WriteObject(nullptr);
    });
    EXPECT_EQ(bytes.left(6).toHex(), QByteArray("ffff01000d00"));
    EXPECT_EQ(bytes.mid(6, 13), QByteArray("ArchiveSample"));

    CArchive in(bytes);
    std::unique_ptr<CSerialObject> back = in.ReadObject();
    auto* sample = dynamic_cast<Sample*>(back.get());
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->number, 7u);
    EXPECT_EQ(sample->text, "seven");
    EXPECT_EQ(in.ReadObject(), nullptr);
}

TEST(Archive, BrokenDataThrows)
{
    Sample s;
    const QByteArray good = stored([&](CArchive& ar) { ar.WriteObject(&s); });
    QByteArray unknown = good;
    unknown.replace("ArchiveSample", "ArchiveSimple");
    Reshaped r;
    Reshaped::schema = 2;
    const QByteArray otherSchema = stored([&](CArchive& ar) { ar.WriteObject(&r); });
    Reshaped::schema = 1;
    const QByteArray cases[] = {good.left(good.size() - 1), unknown, otherSchema, QByteArray::fromHex("0180")};
    for (const QByteArray& bad : cases) {
        CArchive in(bad);
        EXPECT_THROW(in.ReadObject(), CArchiveException) << bad.toHex().toStdString();
    }
    CArchive in(QByteArray::fromHex("05616263"));
    QString text;
    EXPECT_THROW(in >> text, CArchiveException);
    CArchive storing;
    DWORD d;
    EXPECT_THROW(storing >> d, CArchiveException);
}

TEST(Archive, ClassRegistryRefusesDuplicates)
{
    EXPECT_TRUE(CSerialClassRegistry::IsRegistered("ArchiveSample"));
    EXPECT_FALSE(CSerialClassRegistry::Register("ArchiveSample", [] { return std::make_unique<Sample>(); }));
    EXPECT_FALSE(CSerialClassRegistry::Register("", [] { return std::make_unique<Sample>(); }));
    EXPECT_EQ(CSerialClassRegistry::Create("NoSuchClass"), nullptr);
}
