// The template folders the settings store names, in the order the catalogue
// scans them: the user's values from 8 down, then the machine's; the older
// key when the newer one is missing.

#include "app/settings/ARRegistry.h"
#include "authoring/ui/menu/MenuTemplateFolders.h"

#include <QList>
#include <QPair>

#include <gtest/gtest.h>

namespace {

constexpr const char* kKey = "Software\\Tarvindo\\Common\\DVDMenuTemplate";
constexpr const char* kOtherKey = "Software\\Brontal\\Common Files\\DVDMenuTemplate";

void setFolders(BOOL machine, const char* key, const QList<QPair<int, QString>>& values)
{
    CARRegistryHolder holder(TRUE);
    CARRegistry* reg = holder.Create(machine, FALSE);
    reg->DeleteKey(QString::fromLatin1(kKey), machine);
    reg->DeleteKey(QString::fromLatin1(kOtherKey), machine);
    if (values.isEmpty())
        return;
    reg->CreateKey(QString::fromLatin1(key));
    for (const auto& v : values)
        reg->Write(QStringLiteral("DVDMenuTemplatePath%1").arg(v.first), v.second);
}

class MenuTemplateFoldersTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        setFolders(FALSE, kKey, {});
        setFolders(TRUE, kKey, {});
    }
};

TEST_F(MenuTemplateFoldersTest, UserFoldersFromEightDownThenMachineFolders)
{
    // The user's values 8 and 2 (the others are missing or empty); the
    // machine's, under the older key, 5 and 7 (7 names the user's 2 again).
    setFolders(FALSE, kKey, {{2, "/t/u2"}, {4, QString()}, {8, "/t/u8"}});
    setFolders(TRUE, kOtherKey, {{5, "/t/m5"}, {7, "/t/u2"}});
    EXPECT_EQ(MenuTemplateFolders(), QStringList({"/t/u8", "/t/u2", "/t/u2", "/t/m5"}));
}

TEST_F(MenuTemplateFoldersTest, NoKeyNoFolders)
{
    setFolders(FALSE, kKey, {});
    setFolders(TRUE, kKey, {});
    EXPECT_TRUE(MenuTemplateFolders().isEmpty());
}

} // namespace
