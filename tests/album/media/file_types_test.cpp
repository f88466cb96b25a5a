#include "album/media/FileTypes.h"

#include "support/TestEnv.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(FileTypes, ExtensionsMatchAsWholeNamesInAnyCase)
{
    struct Case {
        const char* path;
        bool image, audio, video;
    };
    const Case cases[] = {
        {"/p/a.jpg", true, false, false},     {"/p/A.JPEG", true, false, false},
        {"/p/b.Tif", true, false, false},     {"/p/b.tiff", true, false, false},
        {"/p/c.png", true, false, false},     {"/p/c.bmp", true, false, false},
        {"/p/c.pcx", true, false, false},     {"/p/song.MP3", false, true, false},
        {"/p/s.wav", false, true, false},     {"/p/s.wma", false, true, false},
        {"/p/v.mpeg", false, false, true},    {"/p/v.3GP", false, false, true},
        {"/p/v.rmvb", false, false, true},    {"/p/v.rm", false, false, true},
        {"/p/v.flv", false, false, true},     {"/p/v.mp4", false, false, true},
        // Truncated or unknown extensions are nothing.
        {"/p/a.jp", false, false, false},     {"/p/a.mp", false, false, false},
        {"/p/a.r", false, false, false},      {"/p/a.", false, false, false},
        {"/p/notes.txt", false, false, false}, {"/p/noext", false, false, false},
        {"/p/dir.jpg/noext", false, false, false}, {"", false, false, false},
        {"/p/a.jpg.txt", false, false, false},
    };
    for (const Case& c : cases) {
        const QString p = QString::fromUtf8(c.path);
        EXPECT_EQ(bool(IsImageFileExt(p)), c.image) << c.path;
        EXPECT_EQ(bool(IsAudioFileExt(p)), c.audio) << c.path;
        EXPECT_EQ(bool(IsVideoFileExt(p)), c.video) << c.path;
    }
}

TEST(FileTypes, ExtensionIsTakenAfterTheLastDotOfTheFileName)
{
    EXPECT_EQ(FileExtensionOf("/a.b/c.JPG"), ".JPG");
    EXPECT_EQ(FileExtensionOf("/a.b/c"), "");
    EXPECT_EQ(FileExtensionOf("c.tar.gz"), ".gz");
}

TEST(FileTypes, FolderHasSubfolderIgnoresHiddenFoldersAndFiles)
{
    const QString dir = qfutest::freshDir("sub");
    EXPECT_FALSE(FolderHasSubfolder(dir));
    QFile f(dir + "/file.jpg");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QDir(dir).mkdir(".hidden");
    EXPECT_FALSE(FolderHasSubfolder(dir));
    QDir(dir).mkdir("Visible");
    EXPECT_TRUE(FolderHasSubfolder(dir));
    EXPECT_FALSE(FolderHasSubfolder(dir + "/missing"));
}
