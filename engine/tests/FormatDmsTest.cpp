#include "engine/FormatDms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

std::string Dms(double degrees, int depth) {
    char out[kFormatDmsSize];
    FormatDms(degrees, depth, out);
    return out;
}

TEST(FormatDms, GroupsAndRounding) {
    EXPECT_EQ(Dms(12.5, 2), "  12 Deg  30 Min");
    // The remainder of 30.6 minutes rounds the last unit up.
    EXPECT_EQ(Dms(12.51, 1), "  13 Deg");
    // Truncation toward zero carries the sign into the later unit.
    EXPECT_EQ(Dms(-0.25, 2), "   0 Deg -15 Min");
    EXPECT_EQ(Dms(4.265625, 3), "   4 Deg  15 Min  56 Sec");
}

TEST(FormatDms, DepthOutsideOneToThree) {
    EXPECT_EQ(Dms(12.5, 0), "");
    EXPECT_EQ(Dms(12.5, -1), "");
    EXPECT_EQ(Dms(4.265625, 7), Dms(4.265625, 3));
}

TEST(FormatDms, AnglesThatAreNoAnglesWriteNothing) {
    EXPECT_EQ(Dms(NAN, 2), "");
    EXPECT_EQ(Dms(INFINITY, 2), "");
    EXPECT_EQ(Dms(1e300, 3), "");
    EXPECT_EQ(Dms(-1e9, 3), "-1000000000 Deg   0 Min   0 Sec");
}

}  // namespace
