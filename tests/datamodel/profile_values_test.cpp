// The output profiles' encoding values in the project file: written when
// they differ from the defaults, read back into the profiles on opening, and
// the defaults again for a project that carries none.

#include "datamodel/DVDProject.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

CAVOutputProfileManager& profiles()
{
    CAVOutputProfileManager& manager = CDVDProject::GetAVOutputProfileManager();
    if (manager.Get_nProfileGroupCount() == 0)
        manager.InitProfileManager(0, nullptr, nullptr);
    return manager;
}

} // namespace

TEST(ProfileValues, RoundTripThroughTheProjectFile)
{
    CAVOutputProfileManager& manager = profiles();
    CAVOutputProfileGroup* mp4 = manager.FindGroup(QStringLiteral("MP4"));
    ASSERT_NE(mp4, nullptr);
    CAVOutputProfile* hd = mp4->FindProfile(QStringLiteral("mp4_1080p"));
    ASSERT_NE(hd, nullptr);
    manager.Set_pActiveProfileGroup(mp4);
    mp4->Set_pActiveAVOutputProfile(hd);
    hd->GetParameter(CAVOutputProfile::ParamVideoBitRate)->strValue = QStringLiteral("9000");
    hd->GetParameter(CAVOutputProfile::ParamAudioSampleRate)->strValue = QStringLiteral("44100");

    const QString dir = qfutest::freshDir("profiles");
    CDVDProject project;
    project.NewProject();
    project.SetEmOutputType(CDVDProject::OutputTypeVideoFiles);
    ASSERT_TRUE(project.SaveToFile(dir + "/p.wmq"));

    hd->Reset();
    CAVOutputProfileGroup* dvd = manager.FindGroup(QStringLiteral("DVD"));
    manager.Set_pActiveProfileGroup(dvd);
    dvd->Get_pActiveAVOutputProfile()->GetParameter(CAVOutputProfile::ParamVideoBitRate)->strValue =
        QStringLiteral("1000");

    CDVDProject opened;
    int error = 0;
    CStringArray missing;
    ASSERT_TRUE(opened.OpenFromFile(dir + "/p.wmq", error, missing, 0, 0));
    EXPECT_EQ(manager.Get_pActiveProfileGroup(), mp4);
    EXPECT_EQ(opened.GetCurrentAVOutputProfile(), hd);
    EXPECT_EQ(hd->Get_strVideoBitRate(), QStringLiteral("9000"));
    EXPECT_EQ(hd->Get_nAudioSampleRate(), 44100);
    EXPECT_EQ(dvd->Get_pActiveAVOutputProfile()->Get_strVideoBitRate(),
              dvd->Get_pActiveAVOutputProfile()->GetParameter(CAVOutputProfile::ParamVideoBitRate)->strDefault)
        << "opening a project sets values it does not carry back to their defaults";

    // A project without values: defaults everywhere.
    CDVDProject plain;
    plain.NewProject();
    hd->Reset();
    ASSERT_TRUE(plain.SaveToFile(dir + "/plain.wmq"));
    hd->GetParameter(CAVOutputProfile::ParamVideoBitRate)->strValue = QStringLiteral("1234");
    ASSERT_TRUE(opened.OpenFromFile(dir + "/plain.wmq", error, missing, 0, 0));
    EXPECT_EQ(hd->Get_strVideoBitRate(), hd->GetParameter(CAVOutputProfile::ParamVideoBitRate)->strDefault);
}

TEST(ProfileValues, TheBlurayOutputEncodesWithTheBlurayProfile)
{
    profiles();
    CAVOutputProfileBlueRay bluray;
    bluray.Init();
    CDVDProject project;
    project.NewProject();
    project.Set_pBlueRayProfile(&bluray);
    project.SetEmOutputType(CDVDProject::OutputTypeBluRay);
    EXPECT_EQ(project.GetCurrentAVOutputProfile(), &bluray);
    project.SetEmOutputType(CDVDProject::OutputTypeVideoFiles);
    EXPECT_EQ(project.GetCurrentAVOutputProfile(), CDVDProject::GetAVOutputProfileManager().Get_pActiveAVOutputProfile());
}
