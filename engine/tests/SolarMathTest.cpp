#include <gtest/gtest.h>

#include <cmath>

#include "engine/AngleMath.h"
#include "engine/Float128.h"
#include "engine/JulianDay.h"
#include "engine/SiderealTime.h"
#include "engine/SolarPosition.h"

namespace {

TEST(AngleMath, EnginePiAndQuadrants) {
    // The engine's pi makes a right angle come out just short of 90.
    EXPECT_DOUBLE_EQ(RadToDeg(std::acos(0.0)), 89.99999998824843);
    EXPECT_EQ(AtanDegrees(1, 0), 89.99999998824843);
    EXPECT_EQ(AtanDegrees(0, -1), 180);
    EXPECT_EQ(AtanDegrees(-1, 1), 315.0000000058758);
    EXPECT_EQ(AtanDegrees(0, 0), 0);
    EXPECT_EQ(DegToRad(180), kEnginePi);
}

TEST(AngleMath, FracAndNormalize) {
    EXPECT_EQ(Frac(-2.0), 1.0);
    EXPECT_EQ(Frac(-0.25), 0.75);
    EXPECT_EQ(Frac(2.75), 0.75);
    EXPECT_EQ(Frac(3.0), 0.0);
    EXPECT_EQ(Normalize360(-30), 330);
    EXPECT_EQ(Normalize360(720), 0);
    EXPECT_EQ(Normalize360(359.5), 359.5);
}

TEST(JulianDay, CalendarReformAndKnownDays) {
    struct Case {
        int month, day, year, hour;
        double expected;
    };
    const Case cases[] = {
        {10, 15, 1582, 0, 2299160.5}, {10, 4, 1582, 0, 2299159.5}, {1, 1, 2000, 0, 2451544.5},
        {1, 1, 2000, 12, 2451545.0},  {2, 29, 2000, 0, 2451603.5}, {1, 27, 333, 0, 1842712.5},
        {6, 21, 2010, 0, 2455368.5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JulianDay(c.month, c.day, c.year, c.hour, 0, 0), c.expected)
            << c.year << "-" << c.month << "-" << c.day;
    }
    EXPECT_DOUBLE_EQ(JulianDay(1, 1, 2000, 18, 30, 36),
                     2451545.0 + 0.25 + 30.0 / 1440 + 36.0 / 86400);
}

TEST(SolarPosition, PublishedDays) {
    struct Case {
        double jd, declination, rightAscension, equationOfTime;
    };
    const Case cases[] = {
        {2455368.5, 23.43757, 89.50178, -0.027541},
        {2451544.5, -23.07109, 280.73009, -0.0510914},
    };
    for (const auto& c : cases) {
        const SolarCoordinates sun = SolarPosition(c.jd);
        EXPECT_NEAR(sun.declination, c.declination, 5e-6) << c.jd;
        EXPECT_NEAR(sun.rightAscension, c.rightAscension, 5e-6) << c.jd;
        EXPECT_NEAR(sun.equationOfTime, c.equationOfTime, 5e-7) << c.jd;
    }
}

TEST(SolarPosition, EquationOfTimeJumpsAfterTheMarchEquinox) {
    const SolarCoordinates before = SolarPosition(2455275.5);  // 20 March 2010
    EXPECT_NEAR(before.rightAscension, 359.33555, 5e-6);
    EXPECT_NEAR(before.equationOfTime, -0.127616, 5e-7);
    const SolarCoordinates after = SolarPosition(2455276.5);  // 21 March 2010
    EXPECT_NEAR(after.rightAscension, 0.24724, 5e-6);
    EXPECT_NEAR(after.equationOfTime, 23.8773, 5e-5);
}

TEST(Float128, KeepsTheDigitsADoubleLoses) {
    const Float128 big(1e20);
    EXPECT_EQ(((big + Float128(1)) - big).ToDouble(), 1.0);
    EXPECT_EQ(Float128(-2.5).Floor().ToDouble(), -3.0);
    EXPECT_EQ(Float128(2.75).Floor().ToDouble(), 2.0);
}

TEST(SiderealTime, ExactTo128Bits) {
    // Double arithmetic would lose the last digits of these.
    EXPECT_EQ(SiderealTime(2451545.0, 0), 280.46061837000025);
    EXPECT_EQ(SiderealTime(2455368.5, 0), 269.0833276330294);
    EXPECT_EQ(SiderealTime(2451544.5, 0), 99.96779468685511);
}

TEST(SiderealTime, WestLongitudeTurnsTheMeridian) {
    const double greenwich = SiderealTime(2455368.5, 0);
    EXPECT_NEAR(SiderealTime(2455368.5, 90), greenwich - 90, 1e-9);
    EXPECT_NEAR(SiderealTime(2455368.5, -100), greenwich + 100 - 360, 1e-9);
}

}  // namespace
