#include "app/skin/ResourceBitmap.h"
#include "support/TestEnv.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

struct ContentDir {
    QString root = qfutest::freshDir(QStringLiteral("res"));
    ContentDir() { qputenv("QFU_CONTENT_DIR", root.toUtf8()); }
    ~ContentDir()
    {
        qunsetenv("QFU_CONTENT_DIR");
        SetResourceLibraryName(kDefaultResourceLibraryName);
    }
};

} // namespace

TEST(ResourceBitmap, LoadsBitmapsOfTheLibraryFolder)
{
    ContentDir content;
    QDir(content.root).mkpath("res/kzrres_en");
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(content.root + "/res/kzrres_en/101.png"));
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService scope(prompts);

    QImage bitmap;
    EXPECT_TRUE(LoadResourceBitmap(&bitmap, 101));
    EXPECT_EQ(bitmap.size(), QSize(30, 20));
    QImage untouched(1, 1, QImage::Format_RGB32);
    EXPECT_FALSE(LoadResourceBitmap(&untouched, 102));
    EXPECT_EQ(untouched.size(), QSize(1, 1));
    EXPECT_TRUE(prompts.calls().isEmpty());
}

TEST(ResourceBitmap, AMissingLibraryIsReportedOncePerCall)
{
    ContentDir content;
    SetResourceLibraryName("kzrres_xx.dll");
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService scope(prompts);
    QImage bitmap;
    EXPECT_FALSE(LoadResourceBitmap(&bitmap, 101));
    ASSERT_EQ(prompts.calls().size(), 1);
    EXPECT_EQ(prompts.calls()[0].text, "Couldn't load kzrres.dll");
    EXPECT_EQ(prompts.calls()[0].caption, "Error");
    EXPECT_EQ(prompts.calls()[0].icon, UINT(MB_ICONERROR));
    EXPECT_TRUE(bitmap.isNull());
    EXPECT_EQ(GetResourceLibraryFolder(), content.root + "/res/kzrres_xx");
}
