#pragma once
// A project whose video files go to a fresh output folder, in the MP4 profile
// group, for the tests of the video files' names; the output folder of the
// profiles is given back afterwards.

#include "datamodel/AVOutputProfile.h"
#include "datamodel/DVDProject.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

class VideoNamesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = qfutest::freshDir("names");
        CAVOutputProfileManager& m = CDVDProject::GetAVOutputProfileManager();
        m.InitProfileManager();
        group = m.FindGroup("MP4");
        ASSERT_NE(group, nullptr);
        m.Set_pActiveProfileGroup(group);
        savedPath = m.Get_strOutputPath();
        m.Set_strOutputPath(dir + "/out");
        project.NewProject();
    }
    void TearDown() override { CDVDProject::GetAVOutputProfileManager().Set_strOutputPath(savedPath); }

    QString dir;
    QString savedPath;
    CAVOutputProfileGroup* group = nullptr;
    CDVDProject project;
};
