// Output profiles read from the installation's profile folder.

#include "datamodel/DVDProject.h"

#include "platform/core/Paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <unistd.h>

TEST(OutputProfiles, TheInstalledGroupsLoad)
{
    CAVOutputProfileManager manager;
    manager.SetProfileFolder(QStringLiteral("profile_en"));
    ASSERT_GE(manager.InitProfileManager(0, nullptr, nullptr), 5);
    QStringList folders;
    for (int i = 0; i < manager.Get_nProfileGroupCount(); ++i) {
        CAVOutputProfileGroup* g = manager.Get_pProfileGroupArray(i);
        folders << g->Get_strGroupFolderName();
        EXPECT_EQ(g->Get_nGroupIndex(), i);
        EXPECT_GT(g->Get_nProfileCount(), 0);
        for (int k = 0; k < g->Get_nProfileCount(); ++k) {
            const CAVOutputProfile* prof = g->Get_pProfileArray(k);
            EXPECT_GT(prof->Get_nVideoWidth(), 0) << prof->Get_strProfileName().toStdString();
            EXPECT_GT(prof->Get_nVideoHeight(), 0);
            EXPECT_GT(prof->Get_dblVideoFrameRate(), 20.0);
            EXPECT_GT(prof->Get_nAudioSampleRate(), 0);
            EXPECT_GT(prof->Get_nAudioChannel(), 0);
            EXPECT_FALSE(prof->Get_strVideoCodenc().isEmpty());
            EXPECT_FALSE(prof->Get_strOutputFormat().isEmpty());
            EXPECT_FALSE(prof->Get_strOutputFileExtName().isEmpty());
        }
    }
    EXPECT_EQ(folders, (QStringList{"DVD", "VCD", "SVCD", "MP4", "AVI"})) << "sorted by their order";
    EXPECT_EQ(manager.Get_pActiveProfileGroup(), manager.Get_pProfileGroupArray(0));

    CAVOutputProfileGroup* mp4 = manager.FindGroup(QStringLiteral("MP4"));
    ASSERT_NE(mp4, nullptr);
    ASSERT_TRUE(manager.Set_pActiveProfileGroup(mp4));
    CAVOutputProfile* hd = mp4->FindProfile(QStringLiteral("mp4_1080p"));
    ASSERT_NE(hd, nullptr);
    ASSERT_TRUE(mp4->Set_pActiveAVOutputProfile(hd));
    EXPECT_EQ(manager.Get_pActiveAVOutputProfile(), hd);
    EXPECT_EQ(hd->Get_nVideoWidth(), 1920);
    EXPECT_EQ(hd->Get_nVideoHeight(), 1080);
    EXPECT_EQ(hd->Get_strVideoCodenc(), QStringLiteral("libx264"));
    EXPECT_EQ(hd->Get_strOutputFormat(), QStringLiteral("mp4"));

    CAVOutputProfileGroup* dvd = manager.FindGroup(QStringLiteral("DVD"));
    const CAVOutputProfile* pal = dvd->FindProfile(QStringLiteral("dvd_pal"));
    ASSERT_NE(pal, nullptr);
    EXPECT_EQ(pal->Get_nVideoWidth(), 720);
    EXPECT_EQ(pal->Get_nVideoHeight(), 576);
    EXPECT_DOUBLE_EQ(pal->Get_dblVideoFrameRate(), 25.0);
    const CAVOutputProfile* ntsc = dvd->FindProfile(QStringLiteral("dvd_ntsc"));
    ASSERT_NE(ntsc, nullptr);
    EXPECT_EQ(ntsc->Get_nVideoHeight(), 480);
    EXPECT_EQ(manager.FindGroup(QStringLiteral("VCD"))->Get_pProfileArray(0)->Get_nVideoWidth(), 352);
    EXPECT_EQ(manager.FindGroup(QStringLiteral("SVCD"))->Get_pProfileArray(0)->Get_nVideoWidth(), 480);
}

TEST(OutputProfiles, ResetRestoresTheFileValues)
{
    CAVOutputProfileManager manager;
    ASSERT_GT(manager.InitProfileManager(), 0);
    CAVOutputProfile* prof = manager.Get_pActiveAVOutputProfile();
    ASSERT_NE(prof, nullptr);
    ProfileParameter* rate = prof->GetParameter(CAVOutputProfile::ParamVideoBitRate);
    ASSERT_NE(rate, nullptr);
    const QString original = rate->strValue;
    rate->strValue = QStringLiteral("123");
    EXPECT_EQ(prof->Get_strVideoBitRate(), QStringLiteral("123"));
    prof->Reset();
    EXPECT_EQ(prof->Get_strVideoBitRate(), original);
    EXPECT_EQ(prof->GetParameter(117), nullptr);
    EXPECT_EQ(prof->GetParameter(126), nullptr);
    EXPECT_TRUE(rate->dwFlags & ProfileParameter::FlagShown);
    EXPECT_GT(rate->nOptionCount(), 0);
}

TEST(OutputProfiles, BluRayProfile)
{
    CAVOutputProfileBlueRay bd;
    EXPECT_EQ(bd.Get_nVideoWidth(), 1920) << "built-in values before Init";
    EXPECT_TRUE(bd.Init());
    EXPECT_EQ(bd.Get_nVideoWidth(), 1920);
    EXPECT_EQ(bd.Get_nVideoHeight(), 1080);
    EXPECT_EQ(bd.Get_strOutputFileExtName(), QStringLiteral("m2ts"));
    EXPECT_EQ(bd.Get_strAudioCodenc(), QStringLiteral("ac3"));
    EXPECT_NEAR(bd.Get_dblVideoFrameRate(), 23.976, 1e-9);

    // A folder without the file keeps the built-in values.
    CAVOutputProfileBlueRay other;
    EXPECT_TRUE(other.Init(QDir::tempPath() + "/no-such-profile-folder"));
    EXPECT_EQ(other.Get_nVideoWidth(), 1920);
}

TEST(OutputProfiles, NamesPassThroughTheDictionary)
{
    CAVOutputProfileManager manager;
    ASSERT_GT(manager.InitProfileManager(), 0);
    CAVOutputProfile::SetProcProfileTranslateDictionary(
        [](const QString& text) { return QStringLiteral("<") + text + QStringLiteral(">"); });
    const QString desc = manager.Get_pProfileGroupArray(0)->Get_strGroupDesc();
    CAVOutputProfile::SetProcProfileTranslateDictionary(nullptr);
    EXPECT_TRUE(desc.startsWith('<') && desc.endsWith('>'));
}

TEST(OutputProfiles, IncompleteProfilesAreLeftOut)
{
    const QString dir = QDir::temp().filePath(QStringLiteral("qfu-profiles-%1").arg(getpid()));
    QDir().mkpath(dir);
    QFile f(dir + "/broken.xml");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<group desc=\"Broken\" folder=\"B\"><profile name=\"x\" format=\"mp4\" ext=\"mp4\">"
            "<param entry=\"118\" value=\"libx264\"/></profile></group>");
    f.close();
    QFile g(dir + "/junk.xml");
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("not xml");
    g.close();
    CAVOutputProfileManager manager;
    manager.SetProfileFolder(dir);
    EXPECT_EQ(manager.InitProfileManager(), 0);
    EXPECT_EQ(manager.Get_pActiveProfileGroup(), nullptr);
    EXPECT_EQ(manager.Get_pActiveAVOutputProfile(), nullptr);
    QDir(dir).removeRecursively();
}

// A project file that names an output profile changes the program's active
// profile only when the whole file could be read.
TEST(OutputProfiles, OnlyAGoodProjectFileChangesTheActiveProfile)
{
    CAVOutputProfileManager& manager = CDVDProject::GetAVOutputProfileManager();
    manager.SetProfileFolder(QStringLiteral("profile_en"));
    ASSERT_GE(manager.InitProfileManager(0, nullptr, nullptr), 5);
    CAVOutputProfileGroup* dvd = manager.FindGroup(QStringLiteral("DVD"));
    ASSERT_TRUE(manager.Set_pActiveProfileGroup(dvd));

    const QString dir = QDir::tempPath() + QStringLiteral("/profiles-%1").arg(::getpid());
    QDir().mkpath(dir);
    const QByteArray head = "<?xml version=\"1.0\"?><glennary-project version=\"1\">"
                            "<project outputType=\"3\" discFormat=\"0\" profileGroup=\"MP4\" profile=\"mp4_1080p\"/>";
    auto write = [&](const QString& name, const QByteArray& rest) {
        QFile f(dir + "/" + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(head + rest + "</glennary-project>");
        return f.fileName();
    };
    CDVDProject p;
    int error = 0;
    CStringArray missing;
    EXPECT_FALSE(p.OpenFromFile(write("bad.wmq", "<albums><nonsense/></albums>"), error, missing));
    EXPECT_EQ(manager.Get_pActiveProfileGroup(), dvd);
    ASSERT_TRUE(p.OpenFromFile(write("good.wmq", "<albums/>"), error, missing)) << p.GetLastFileError().toStdString();
    ASSERT_NE(manager.Get_pActiveProfileGroup(), nullptr);
    EXPECT_EQ(manager.Get_pActiveProfileGroup()->Get_strGroupFolderName(), QStringLiteral("MP4"));
    EXPECT_EQ(manager.Get_pActiveAVOutputProfile()->Get_strProfileName(), QStringLiteral("mp4_1080p"));
    QDir(dir).removeRecursively();
}
