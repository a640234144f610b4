#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/PrayerEngine.h"
#include "engine/RiseTransitSet.h"
#include "engine/TimeText.h"
#include "engine/Twilight.h"

namespace {

// London, 21 June 2010, with the coordinates of 0 h UT of that date.
constexpr double kLondonJd = 2455368.5;
constexpr double kLondonLatitude = 51.5074;
constexpr double kLondonWest = 0.1278;
constexpr double kJuneRightAscension = 89.50178;
constexpr double kJuneDeclination = 23.43757;
constexpr double kSunrise = -0.833333333333333;

TEST(RiseTransitSet, LondonSolstice) {
    const SunEvents sun = RiseTransitSet(kLondonJd, kLondonLatitude, kLondonWest, 1, kSunrise,
                                         kJuneRightAscension, kJuneDeclination);
    // The published values are truncated to six decimals.
    EXPECT_NEAR(sun.rise, 4.716857, 1e-6);
    EXPECT_NEAR(sun.transit, 13.036417, 1e-6);
    EXPECT_NEAR(sun.set, 21.355976, 1e-6);

    // The Sun never sinks to -18 degrees that night.
    const SunEvents dawn = RiseTransitSet(kLondonJd, kLondonLatitude, kLondonWest, 1, -18,
                                          kJuneRightAscension, kJuneDeclination);
    EXPECT_EQ(dawn.rise, kSunAboveAllDay);
    EXPECT_EQ(dawn.transit, kSunAboveAllDay);
    EXPECT_EQ(dawn.set, kSunAboveAllDay);
}

TEST(RiseTransitSet, PolarDayAndNightGiveMarkers) {
    // Tromso: midnight sun in June, polar night in December.
    const SunEvents june = RiseTransitSet(2455368.5, 69.6492, -18.9553, 2, kSunrise,
                                          kJuneRightAscension, kJuneDeclination);
    EXPECT_EQ(june.rise, kSunAboveAllDay);
    EXPECT_EQ(june.set, kSunAboveAllDay);
    const SunEvents december =
        RiseTransitSet(2455551.5, 69.6492, -18.9553, 1, kSunrise, 269.4, -23.43);
    EXPECT_EQ(december.rise, kSunBelowAllDay);
    EXPECT_EQ(december.transit, kSunBelowAllDay);
    EXPECT_EQ(december.set, kSunBelowAllDay);
}

TEST(RiseTransitSet, AltitudeMinus90IsAlwaysAbove) {
    // (At a pole itself the engine's pi turns the sign of cos(latitude); any marker is alike.)
    for (double latitude : {-89.9, -45.0, 0.0, 30.0, 66.6, 89.9}) {
        const SunEvents events =
            RiseTransitSet(kLondonJd, latitude, 0, 0, -90, kJuneRightAscension, kJuneDeclination);
        EXPECT_EQ(events.set, kSunAboveAllDay) << latitude;
    }
}

TEST(RiseTransitSet, TimesStayOnTheClockInEveryZone) {
    for (double tz = -12; tz <= 13; tz += 0.5) {
        const SunEvents e = RiseTransitSet(kLondonJd, kLondonLatitude, kLondonWest, tz, kSunrise,
                                           kJuneRightAscension, kJuneDeclination);
        for (double v : {e.rise, e.transit, e.set}) {
            EXPECT_GE(v, 0) << tz;
            EXPECT_LT(v, 24) << tz;
        }
    }
}

TEST(HourAngles, LondonSolstice) {
    EXPECT_NEAR(PrayerEngine::AsrHourAngle(kLondonLatitude, kJuneDeclination, 1), 4.38023, 5e-6);
    EXPECT_NEAR(PrayerEngine::AsrHourAngle(kLondonLatitude, kJuneDeclination, 2), 5.62576, 5e-6);
    EXPECT_NEAR(DepressionHourAngle(4.8, kLondonLatitude, kJuneDeclination), 8.91756, 5e-6);
    // Too far north for the Sun to sink 4.8 degrees that night.
    EXPECT_TRUE(std::isnan(DepressionHourAngle(4.8, 63, kJuneDeclination)));
}

TEST(NightPortion, ShareOfTheNight) {
    EXPECT_NEAR(NightPortion(-18, 4.7167, 21.356), 2.20821, 5e-6);
    // Sunset after the clock's midnight: the night runs from 2 to 22.
    EXPECT_DOUBLE_EQ(NightPortion(-18, 22, 2), 6);
    EXPECT_EQ(NightPortion(-18, 100, 3), -1000);
    EXPECT_EQ(NightPortion(-18, 4, -100), -1000);
}

TEST(TimeText, ClockTexts) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double hours;
        int twelveHour;
        const char* expected;
    };
    const Case cases[] = {
        {4.5, 0, "04:30:00"},     {13.75, 1, "01:45:00 PM"}, {0.25, 1, "12:15:00 AM"},
        {12.5, 1, "12:30:00 PM"}, {-0.5, 0, "00:00:00"},     {25.2, 0, "01:11:59"},
        {99.99, 0, "03:59:23"},   {23.99999, 0, "23:59:59"}, {100, 0, "-------"},
        {-100, 0, "-------"},     {-1000, 0, "-------"},     {nan, 0, "-------"},
        {nan, 1, "-------"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeText(c.hours, c.twelveHour), CString(c.expected)) << c.hours;
    }
}

TEST(TimeText, IntegerAndTwoDigitTexts) {
    struct Case {
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {7, "7"},
        {59, "59"},
        {-3, "-3"},
        {2.5, "3"},
        {0.4, "0"},
        {-0.4, "-0"},
        {1e20, "100000000000000000000"},
        {123456789, "123456789"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IntegerText(c.value), CString(c.expected)) << c.value;
    }
    EXPECT_EQ(TwoDigitText(CString("7")), CString("07"));
    EXPECT_EQ(TwoDigitText(CString("")), CString("0"));
    EXPECT_EQ(TwoDigitText(CString("12")), CString("12"));
    EXPECT_EQ(TwoDigitText(CString("-3")), CString("-3"));
}

TEST(PrayerEngine, HourPartText) {
    EXPECT_EQ(PrayerEngine::HourPartText(5.9999, 0), CString("06"));  // rounds to the minute
    EXPECT_EQ(PrayerEngine::HourPartText(5.9999, 1), CString("00"));
    EXPECT_EQ(PrayerEngine::HourPartText(-1.25, 0), CString("01"));
    EXPECT_EQ(PrayerEngine::HourPartText(-1.25, 1), CString("15"));
    EXPECT_EQ(PrayerEngine::HourPartText(-1.25, 2), CString("0"));
    EXPECT_EQ(PrayerEngine::HourPartText(1.25, 2), CString("1"));
    EXPECT_EQ(PrayerEngine::HourPartText(1.25, 3), CString("___"));
}

TEST(PrayerEngine, BearingToMecca) {
    EXPECT_NEAR(PrayerEngine::BearingToPoint(-0.1278, 51.5074, 21.4225, 39.8262, 0), 118.99, 5e-3);
    EXPECT_NEAR(PrayerEngine::BearingToPoint(51.4231, 35.6961, 21.4225, 39.8262, 0), 218.48, 5e-3);
    EXPECT_NEAR(PrayerEngine::BearingToPoint(51.4231, 35.6961, 21.4225, 39.8262, 150), 8.48, 5e-3);
}

}  // namespace
