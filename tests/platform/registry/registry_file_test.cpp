#include "platform/registry/RegistryFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace qfu::reg;

namespace {

Key sample()
{
    Key root;
    Key& app = root.addSubKey("Software").addSubKey("Glennary Vivoduvevevo");
    app.addSubKey("Empty");
    Key& general = app.addSubKey("General");
    general.values.push_back({"TempFolder", REG_SZ, QByteArray("/home/u/Glennary Vivoduvevevo", 29) + '\0'});
    general.values.push_back({"PAL", REG_DWORD, QByteArray("\x01\x00\x00\x00", 4)});
    general.values.push_back({"Raw", REG_BINARY, QByteArray("\x00\x01\xfe", 3)});
    general.values.push_back({"Unterminated", REG_SZ, QByteArray("abc")});
    general.values.push_back({"Latin1", REG_SZ, QByteArray("\xe9\x00", 2)});
    general.values.push_back({"Music", REG_MULTI_SZ, QByteArray("a\0b\0\0", 5)});
    return root;
}

bool equalTrees(const Key& a, const Key& b)
{
    if (a.name != b.name || a.values.size() != b.values.size() || a.subKeys.size() != b.subKeys.size())
        return false;
    for (size_t i = 0; i < a.values.size(); ++i)
        if (a.values[i].name != b.values[i].name || a.values[i].type != b.values[i].type ||
            a.values[i].data != b.values[i].data)
            return false;
    for (size_t i = 0; i < a.subKeys.size(); ++i)
        if (!equalTrees(a.subKeys[i], b.subKeys[i]))
            return false;
    return true;
}

} // namespace

TEST(RegistryFile, TreeRoundTripsExactly)
{
    const Key root = sample();
    Key back;
    QString error;
    ASSERT_TRUE(decodeTree(encodeTree("HKEY_CURRENT_USER", root), &back, &error)) << error.toStdString();
    EXPECT_TRUE(equalTrees(root, back));
}

TEST(RegistryFile, ValuesAreReadableWhereTheyCanBe)
{
    const QJsonObject doc = QJsonDocument::fromJson(encodeTree("HKEY_CURRENT_USER", sample())).object();
    const QJsonObject general = doc["key"]["keys"][0]["keys"][0]["keys"][1].toObject();
    ASSERT_EQ(general["name"].toString(), "General");
    const QJsonArray values = general["values"].toArray();
    EXPECT_EQ(values[0]["string"].toString(), "/home/u/Glennary Vivoduvevevo");
    EXPECT_EQ(values[1]["dword"].toInt(), 1);
    EXPECT_EQ(values[2]["hex"].toString(), "0001fe");
    EXPECT_EQ(values[3]["hex"].toString(), "616263");
    EXPECT_EQ(values[4]["hex"].toString(), "e900");
    EXPECT_EQ(values[5]["strings"].toArray().size(), 2);
}

TEST(RegistryFile, ForeignOrBrokenDocumentsAreRefused)
{
    const QByteArray good = encodeTree("HKEY_CURRENT_USER", sample());
    QByteArray wrongVersion = good;
    wrongVersion.replace("\"version\": 1", "\"version\": 2");
    QByteArray duplicateKey = good;
    duplicateKey.replace("\"Empty\"", "\"general\"");
    for (const QByteArray& bad : {QByteArray("{"), QByteArray("{\"format\":\"other\"}"), wrongVersion, duplicateKey}) {
        Key out;
        QString error;
        EXPECT_FALSE(decodeTree(bad, &out, &error)) << bad.left(60).toStdString();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(out.subKeys.empty());
    }
}
