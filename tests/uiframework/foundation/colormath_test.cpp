// The colour arithmetic of the looks and the office look's derived colours.

#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/Painter.h"
#include "uiframework/looks/VisualManagerXP.h"

#include <gtest/gtest.h>

TEST(ColorMath, ScalingBlendingAndHls)
{
    EXPECT_EQ(ScaleColorByPercent(RGB(200, 100, 10), 94), RGB(188, 94, 9));
    EXPECT_EQ(ScaleColorByPercent(RGB(200, 100, 10), 150), RGB(255, 150, 15)) << "capped at 255";
    EXPECT_EQ(ScaleColorByFactors(RGB(0, 0, 0), 1.3, 1.3, 1.3), RGB(77, 77, 77));
    EXPECT_EQ(ScaleColorByFactors(RGB(200, 200, 200), 1.3, 1.3, 1.3), RGB(255, 255, 255));
    EXPECT_EQ(ScaleColorByFactors(RGB(100, 50, 10), 0.5, 1.0, 2.0), RGB(50, 50, 20));
    EXPECT_EQ(CUIFPainter::BlendColors(RGB(255, 0, 100), RGB(0, 255, 0), 40), RGB(102, 153, 40));

    double h = -1, s = -1, l = -1;
    RgbToHls(RGB(255, 0, 0), &h, &s, &l);
    EXPECT_DOUBLE_EQ(h, 0.0);
    EXPECT_DOUBLE_EQ(s, 1.0);
    EXPECT_DOUBLE_EQ(l, 0.5);
    RgbToHls(RGB(128, 128, 128), &h, &s, &l);
    EXPECT_DOUBLE_EQ(h, 0.0);
    EXPECT_DOUBLE_EQ(s, 0.0);
    EXPECT_EQ(HlsToRgb(0.0, 0.5, 1.0), RGB(255, 0, 0));
    EXPECT_EQ(HlsToRgb(0.3, 0.4, 0.0), RGB(102, 102, 102));
    EXPECT_EQ(HlsToRgbDegrees(120.0, 0.5, 1.0), RGB(0, 255, 0));
    EXPECT_EQ(HueToRgbDegrees(0.0f, 1.0f, 420.0f), 255) << "hues above 360 wrap";
}

TEST(OfficeLookColours, DerivedFromTheDesktopColours)
{
    theGlobalState.EnsureInitialised();
    CUIFVisualManagerXP look(TRUE);
    CUIFGlobalState& g = theGlobalState;
    g.bitsPerPixel = 32;
    g.isDarkHighContrast = g.isLightHighContrast = FALSE;
    g.windowColor = RGB(255, 255, 255);
    g.faceColor = g.barFaceColor = RGB(212, 208, 200);
    g.selectionColor = RGB(10, 36, 106);
    look.OnUpdateSystemColors();
    EXPECT_EQ(look.menuBackColor, RGB(248, 248, 247));
    EXPECT_EQ(look.barBackColor, RGB(218, 215, 208));
    EXPECT_EQ(look.highlightFrameColor, RGB(10, 36, 106)) << "a dark selection frames highlights itself";
    EXPECT_EQ(look.highlightPressedColor, ScaleColorByPercent(look.highlightFillColor, 87));
    EXPECT_EQ(look.GetPropListGroupColor(nullptr), ScaleColorByPercent(RGB(212, 208, 200), 94));

    // A 256-colour screen uses the desktop colours unmixed.
    g.bitsPerPixel = 8;
    look.OnUpdateSystemColors();
    EXPECT_EQ(look.menuBackColor, g.windowColor);
    EXPECT_EQ(look.barBackColor, g.faceColor);
    EXPECT_EQ(look.highlightFrameColor, g.selectionColor);
    EXPECT_EQ(look.GetPropListGroupColor(nullptr), g.faceColor);
    g.ReloadSystemColors();
}
