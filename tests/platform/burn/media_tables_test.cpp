#include "platform/burn/BurnEngine.h"

#include <gtest/gtest.h>

using namespace qfu::burn;

TEST(BurnMediaTables, NominalCapacities)
{
    EXPECT_EQ(NominalCapacitySectors(kProfileCdR) / 512, 702);          // 700 MB CD
    EXPECT_EQ(NominalCapacitySectors(kProfileDvdPlusR) * 2048, 4700372992LL); // 4.7 GB
    EXPECT_EQ(NominalCapacitySectors(kProfileDvdRSeq), NominalCapacitySectors(kProfileDvdPlusRw));
    EXPECT_GT(NominalCapacitySectors(kProfileDvdPlusRDl) * 2048, 8500000000LL);
    EXPECT_EQ(NominalCapacitySectors(kProfileBdR) * 2048, 25025314816LL); // 25 GB
    EXPECT_EQ(NominalCapacitySectors(kProfileDvdRom), 0);
    // The DVD run's fallback capacity fits a single-layer DVD.
    EXPECT_LT(2295000, NominalCapacitySectors(kProfileDvdRSeq));
}

TEST(BurnMediaTables, SpeedIndexesOfTheRecorderPage)
{
    EXPECT_EQ(CdSpeedKBs(0), 0); // "Max. Speed"
    EXPECT_EQ(CdSpeedKBs(1), 177);
    EXPECT_EQ(CdSpeedKBs(6), 4234);
    EXPECT_EQ(CdSpeedKBs(7), 0);
    EXPECT_EQ(DvdSpeedKBs(0), 1385);
    EXPECT_EQ(DvdSpeedKBs(3), 11080);
    EXPECT_EQ(DvdSpeedKBs(4), 0); // "Max Speed"
    EXPECT_EQ(DvdSpeedKBs(-1), 0);
}

TEST(BurnMediaTables, MsfCountsSeventyFiveFramesASecond)
{
    EXPECT_EQ(Msf(74, 0, 0).sector() - 150, 332850);
    const Msf m(359999L);
    EXPECT_EQ(m.minute(), 79);
    EXPECT_EQ(m.second(), 59);
    EXPECT_EQ(m.frame(), 74);
}

TEST(BurnMediaTables, WhatEachProfileAllows)
{
    EXPECT_TRUE(CanSimulateProfile(kProfileDvdRSeq));
    EXPECT_TRUE(CanSimulateProfile(kProfileCdRw));
    EXPECT_FALSE(CanSimulateProfile(kProfileDvdPlusR));
    EXPECT_FALSE(CanSimulateProfile(kProfileDvdPlusRw));
    EXPECT_FALSE(CanSimulateProfile(kProfileBdR));
    EXPECT_TRUE(IsErasableProfile(kProfileCdRw));
    EXPECT_FALSE(IsErasableProfile(kProfileDvdPlusR));
    EXPECT_TRUE(IsOverwritableProfile(kProfileDvdPlusRw));
    EXPECT_FALSE(IsOverwritableProfile(kProfileCdRw)); // needs blanking first
    EXPECT_EQ(ProfileName(kProfileDvdPlusR), QStringLiteral("DVD+R"));
}
