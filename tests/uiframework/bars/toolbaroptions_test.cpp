#include "uiframework/foundation/ToolbarOptions.h"

#include <gtest/gtest.h>

TEST(ToolbarOptions, TooltipsAreOnUntilSwitchedOff)
{
    EXPECT_TRUE(GetToolbarOptions().tooltips);
    GetToolbarOptions().tooltips = FALSE;
    EXPECT_FALSE(GetToolbarOptions().tooltips);
    EXPECT_EQ(&GetToolbarOptions(), &GetToolbarOptions());
    GetToolbarOptions().tooltips = TRUE;
}
