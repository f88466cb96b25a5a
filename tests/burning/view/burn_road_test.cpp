// The road the Burn button takes, for each output, disc format and engine.

#include "burning/view/BurnRoad.h"
#include "datamodel/DVDProject.h"

#include <gtest/gtest.h>

TEST(BurnRoad, EachOutputAndEngineTakesItsRoad)
{
    using R = BurnRoad;
    constexpr int dvd = CDVDProject::OutputTypeDVD, vcd = CDVDProject::OutputTypeVCD,
                  svcd = CDVDProject::OutputTypeSVCD, bluray = CDVDProject::OutputTypeBluRay,
                  web = CDVDProject::OutputTypeWebAlbum, files = CDVDProject::OutputTypeVideoFiles;
    const struct {
        int outputType;
        int discFormat;
        bool nero;
        int ownEngine;
        BurnRoad road;
    } table[] = {
        // The file outputs whatever the engine and the last disc format.
        {bluray, 0, false, 0, R::VideoFiles},
        {bluray, 1, true, 1, R::VideoFiles},
        {files, 2, false, 1, R::VideoFiles},
        {files, 0, true, 0, R::VideoFiles},
        {web, 0, false, 0, R::WebAlbum},
        {web, 1, true, 1, R::WebAlbum},
        // Video CDs: NeroAPI, else the program's own writer, whichever own engine is chosen.
        {vcd, 1, true, 0, R::VcdNero},
        {svcd, 2, true, 1, R::VcdNero},
        {vcd, 1, false, 0, R::VcdInternal},
        {svcd, 2, false, 1, R::VcdInternal},
        // DVD: NeroAPI first, then the own engine chosen.
        {dvd, 0, true, 0, R::DvdNero},
        {dvd, 0, true, 1, R::DvdNero},
        {dvd, 0, false, 0, R::DvdIntegrated},
        {dvd, 0, false, 1, R::DvdEngine},
        {dvd, 0, false, 2, R::DvdEngine},
    };
    for (const auto& row : table) {
        const BurnRoad road = ChooseBurnRoad({row.outputType, row.discFormat, row.nero, row.ownEngine});
        EXPECT_EQ(int(road), int(row.road)) << "output " << row.outputType << " disc " << row.discFormat
                                            << " nero " << row.nero << " engine " << row.ownEngine;
    }
}

TEST(BurnRoad, OnlyTheDiscRoadsCheckTheDisc)
{
    for (BurnRoad road : {BurnRoad::VcdNero, BurnRoad::VcdInternal, BurnRoad::DvdNero, BurnRoad::DvdIntegrated,
                          BurnRoad::DvdEngine})
        EXPECT_TRUE(IsDiscRoad(road)) << int(road);
    EXPECT_FALSE(IsDiscRoad(BurnRoad::VideoFiles));
    EXPECT_FALSE(IsDiscRoad(BurnRoad::WebAlbum));
}
