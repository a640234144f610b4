#include "platform/base/CivilTime.h"

#include <gtest/gtest.h>

#include <string>

namespace tavim {
namespace {

TEST(CivilTimeTest, DayCountsRoundTripAndStepAcrossMonthEnds) {
    EXPECT_EQ(DaysFromCivil(1970, 1, 1), 0);
    EXPECT_EQ(DaysFromCivil(2000, 3, 1), 11017);
    EXPECT_EQ(DaysFromCivil(1601, 1, 1), -134774);
    EXPECT_EQ(DaysFromCivil(1899, 12, 30), -25569);
    // Past the end of a month, and month 13: on into the next.
    EXPECT_EQ(DaysFromCivil(2011, 2, 29), DaysFromCivil(2011, 3, 1));
    EXPECT_EQ(DaysFromCivil(2010, 13, 1), DaysFromCivil(2011, 1, 1));
    for (std::int64_t d = -800000; d < 800000; d += 37) {
        const CivilDate date = CivilFromDays(d);
        ASSERT_EQ(DaysFromCivil(date.year, date.month, date.day), d);
    }
    const CivilDate leap = CivilFromDays(DaysFromCivil(2000, 2, 29));
    EXPECT_EQ(leap.year, 2000);
    EXPECT_EQ(leap.month, 2);
    EXPECT_EQ(leap.day, 29);
}

TEST(CivilTimeTest, UtcTimesAreReadInOneExactForm) {
    EXPECT_EQ(ParseUtcTime("1970-01-01T00:00:00Z"), 0);
    EXPECT_EQ(ParseUtcTime("2010-06-21T08:00:00Z"), 1277107200);
    EXPECT_EQ(ParseUtcTime("2011-03-20t12:00:00z"), 1300622400);
    EXPECT_EQ(ParseUtcTime("1601-01-01T00:00:00Z"), -134774LL * 86400);
    EXPECT_EQ(ParseUtcTime("2000-02-29T23:59:59Z"), 951868799);
    for (const char* bad : {"2010-02-30T08:00:00Z", "2011-02-29T08:00:00Z", "2010-06-21 08:00:00Z",
                            "2010-06-21T08:00:00", "2010-06-21T24:00:00Z", "2010-13-01T00:00:00Z",
                            "1600-12-31T00:00:00Z", "2010-6-21T08:00:00ZZ", "2010-06-21T08:00:+0Z",
                            "+010-06-21T08:00:00Z", ""}) {
        EXPECT_FALSE(ParseUtcTime(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace tavim
