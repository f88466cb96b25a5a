// The data model's file and path helpers, the pipe names, the re-entry flag.

#include "DataModelFixtures.h"

#include "platform/core/Paths.h"
#include "datamodel/DVDProject.h"
#include "datamodel/ZwQuery.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <thread>

TEST(FileHelpers, CreateAndRemoveFolders)
{
    const QString base = qfutest::freshDir(QStringLiteral("dirs"));
    const QString deep = base + "/a/b/c";
    EXPECT_TRUE(CDVDProject::CreateAllDirectories(deep));
    EXPECT_TRUE(QFileInfo(deep).isDir());
    dmtest::makeFileOfSize(deep, "f.bin", 10);
    EXPECT_TRUE(CDVDProject::RemoveAllDirectories(base + "/a"));
    EXPECT_FALSE(QFileInfo::exists(base + "/a"));
    EXPECT_TRUE(CDVDProject::RemoveAllDirectories(base + "/a")) << "already gone";
    // Never the current folder (an empty path) or the root.
    EXPECT_FALSE(CDVDProject::RemoveAllDirectories(QString()));
    EXPECT_FALSE(CDVDProject::RemoveAllDirectories(QStringLiteral("/")));
    EXPECT_FALSE(CDVDProject::CreateAllDirectories(QString()));
}

TEST(FileHelpers, SizesDurationsAndDeleting)
{
    const QString dir = qfutest::freshDir(QStringLiteral("files"));
    const QString f = dmtest::makeFileOfSize(dir, "x.bin", 1234);
    EXPECT_EQ(CDVDProject::TryGetFileSize(f), 1234);
    EXPECT_EQ(CDVDProject::TryGetFileSize(dir), 0);
    EXPECT_EQ(CDVDProject::TryGetFileSize(dir + "/none"), 0);
    EXPECT_EQ(CDVDProject::GetMusicDuration(dmtest::makeWav(dir, "m.wav", 3500)), 3);
    EXPECT_EQ(CDVDProject::GetMusicDuration(f), 0);
    EXPECT_TRUE(CZwQuery::DeleteFileFromFileName(f, 1));
    EXPECT_FALSE(QFileInfo::exists(f));
    EXPECT_TRUE(CZwQuery::DeleteFileFromFileName(f, 1)) << "gone is gone";
    EXPECT_FALSE(CZwQuery::DeleteFileFromFileName(dir, 1)) << "not a file";
    EXPECT_TRUE(CZwQuery::CloseFileHandleFromFileName(f, 1));
}

TEST(FileHelpers, TextAndNameFilters)
{
    EXPECT_EQ(CDVDProject::Dos2Unix(QStringLiteral("a\r\nb\r\n")), QStringLiteral("a\nb\n"));
    EXPECT_EQ(CDVDProject::Unix2Dos(QStringLiteral("a\nb\r\nc")), QStringLiteral("a\r\nb\r\nc"));
    EXPECT_EQ(CDVDProject::FilterFileNameIllegalChar(QStringLiteral("a/b\\c\td:e")), QStringLiteral("a_b_c_d:e"));
    EXPECT_EQ(CDVDProject::FilterPathIllegalChar(QStringLiteral("/tmp/x\ny")), QStringLiteral("/tmp/x_y"));
}

TEST(Paths, TemporaryAndInstallationFolders)
{
    CDVDProject p;
    EXPECT_EQ(p.Get_strTempFilePathBase(), qfu::defaultTempBaseDir());
    EXPECT_EQ(CDVDProject::GetExeFilePath(), qfu::contentDir());
    const QString work = p.Get_strTempFilePath();
    EXPECT_TRUE(work.endsWith('/'));
    EXPECT_TRUE(QFileInfo(work).isDir());
    const QString name = QDir(work).dirName();
    EXPECT_EQ(name.size(), 12);
    bool digits = false;
    name.toLongLong(&digits);
    EXPECT_TRUE(digits) << "start-up cleaning recognises 12-digit folders";
    CDVDProject other;
    EXPECT_NE(other.Get_strTempFilePath(), work) << "each project object has its own work folder";

    const QString base = qfutest::freshDir(QStringLiteral("tempbase"));
    p.Put_strTempFilePathBase(base + "/");
    EXPECT_EQ(p.Get_strTempFilePathBase(), base);
    EXPECT_TRUE(p.Get_strTempFilePath().startsWith(base + "/"));
    CDVDAlbumImage* a = p.AllocImageAlbum(nullptr);
    p.AddAlbum(a);
    EXPECT_TRUE(a->Get_strEncodeFileAllName().startsWith(p.Get_strTempFilePath()));
    EXPECT_EQ(a->Get_llMpegSize(), 0);
    dmtest::makeFileOfSize(QFileInfo(a->Get_strEncodeFileAllName()).path(),
                           QFileInfo(a->Get_strEncodeFileAllName()).fileName() + ".mpg", 4096);
    EXPECT_EQ(a->Get_llMpegSize(), 4096);
}

TEST(Paths, PipeNamesAreFifosInAFolder)
{
    CDVDProject::SetDefaultPipeNames();
    EXPECT_EQ(CDVDProject::g_m_strYUVDumpPipeName, QStringLiteral("tarv_wmq_yuv420_pp"));
    EXPECT_EQ(CDVDProject::g_m_strPCMDumpPipeName, QStringLiteral("tarv_wmq_pcm_pp"));
    EXPECT_EQ(CDVDProject::g_m_strMPEG2DumpPipeName, QStringLiteral("tarv_wmq_mpeg2enc_pp"));
    EXPECT_EQ(CDVDProject::g_m_strMKISODumpPipeName, QStringLiteral("tarv_wmq_mkiso_pp"));
    EXPECT_EQ(CDVDProject::GetPipePath(CDVDProject::g_m_strPCMDumpPipeName, "/tmp/run/"),
              QStringLiteral("/tmp/run/tarv_wmq_pcm_pp"));
    EXPECT_EQ(CDVDProject::GetPipePath(QStringLiteral("\\\\.\\pipe\\tarv_wmq_mkiso_pp"), "/tmp/run"),
              QStringLiteral("/tmp/run/tarv_wmq_mkiso_pp"));
}

TEST(Hooks, ProjectExtensionAndGlobals)
{
    CDVDProject::SetProjectExtName(QStringLiteral(".wmq"));
    EXPECT_EQ(CDVDProject::GetProjectExtName(), QStringLiteral("wmq"));
    {
        CDVDProject p;
        CDVDProject::SetGlobalDVDProject(&p);
        EXPECT_EQ(CDVDProject::GetGlobalDVDProject(), &p);
    }
    EXPECT_EQ(CDVDProject::GetGlobalDVDProject(), nullptr) << "a destroyed project is no longer global";
    CDVDProject::SetEmVideoEncodeEngine(1);
    EXPECT_EQ(CDVDProject::GetEmVideoEncodeEngine(), 1);
    CDVDProject::SetEmVideoEncodeEngine(0);
    EXPECT_EQ(&CDVDProject().GetAVOutputProfileManager(), &CDVDProject::GetAVOutputProfileManager());
}

