#include "engine/LunarHejira.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "engine/CalendarState.h"
#include "engine/tests/CalendarTestSupport.h"

using calendar_test::Midnight;
using calendar_test::NextGregorian;

namespace {

TEST(IntPart, RoundsWithinTheTolerance) {
    const struct {
        double x, expected;
    } cases[] = {
        {2.99999995, 3.0},  {2.9999998, 2.0}, {-1.5, -1.0}, {-2.99999995, -3.0},
        {-0.00000005, 0.0}, {0.0, 0.0},       {7.0, 7.0},   {-7.0, -7.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IntPart(c.x), c.expected) << c.x;
    }
}

struct LunarCase {
    CalendarDate gregorian;
    CalendarDate expected;
};

void ExpectConversions(CalendarDate* (*convert)(COleDateTime),
                       const std::vector<LunarCase>& cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(*convert(Midnight(c.gregorian)), c.expected)
            << c.gregorian.year << "-" << c.gregorian.month << "-" << c.gregorian.day;
    }
}

TEST(GregorianToLunarMean, KnownDates) {
    ExpectConversions(GregorianToLunarMean, {
                                                {{2020, 4, 24}, {1441, 8, 30}},
                                                {{2020, 5, 24}, {1441, 10, 1}},
                                                {{2020, 8, 20}, {1441, 12, 30}},
                                                {{2020, 9, 18}, {1442, 1, 29}},
                                                {{2020, 9, 19}, {1442, 2, 1}},
                                            });
}

TEST(GregorianToLunarMean, CountsWholeDaysFromTheEpoch) {
    GregorianToLunarMean(COleDateTime(2020, 4, 24, 0, 0, 0));
    EXPECT_EQ(calendar_state::s_meanLunarWork.days, 510528.0);
    EXPECT_EQ(calendar_state::s_meanLunarEpoch, COleDateTime(622, 7, 15, 0, 0, 0));
}

TEST(GregorianToLunarTabular, KnownDates) {
    ExpectConversions(GregorianToLunarTabular, {
                                                   {{2020, 4, 24}, {1441, 9, 1}},
                                                   {{2020, 8, 20}, {1442, 1, 1}},
                                                   {{1979, 11, 20}, {1399, 12, 29}},
                                                   {{1937, 3, 13}, {1355, 12, 30}},
                                               });
}

TEST(GregorianToLunarUmmAlQura, KnownDates) {
    ExpectConversions(GregorianToLunarUmmAlQura, {
                                                     {{1937, 3, 14}, {1356, 1, 1}},
                                                     {{1979, 11, 20}, {1400, 1, 1}},
                                                     {{2000, 1, 1}, {1420, 9, 24}},
                                                     {{2020, 4, 24}, {1441, 9, 1}},
                                                     {{2077, 11, 16}, {1500, 12, 30}},
                                                     {{1945, 8, 7}, {1364, 8, 28}},
                                                     {{1945, 8, 8}, {1364, 9, 1}},
                                                 });
}

TEST(GregorianToLunarUmmAlQura, DatesOutsideTheTableGiveMonthZero) {
    const CalendarDate none{0, 0, 0};
    ExpectConversions(GregorianToLunarUmmAlQura, {
                                                     {{1937, 3, 13}, none},
                                                     {{1921, 1, 1}, none},
                                                     {{100, 1, 1}, none},
                                                     {{2077, 11, 17}, none},
                                                     {{9999, 12, 31}, none},
                                                 });
    GregorianToLunarUmmAlQura(COleDateTime(2020, 4, 24, 0, 0, 0));
    EXPECT_EQ(*GregorianToLunarUmmAlQura(COleDateTime(2021, 2, 29, 0, 0, 0)), none);
}

TEST(LunarHejira, InvalidDatesGiveMonthZeroInEveryVariant) {
    COleDateTime notANumber(std::numeric_limits<double>::quiet_NaN());
    COleDateTime huge(1e300);
    for (auto* convert :
         {GregorianToLunarMean, GregorianToLunarTabular, GregorianToLunarUmmAlQura}) {
        convert(COleDateTime(2020, 4, 24, 0, 0, 0));
        EXPECT_EQ(*convert(COleDateTime(2021, 2, 29, 0, 0, 0)), (CalendarDate{0, 0, 0}));
        convert(COleDateTime(2020, 4, 24, 0, 0, 0));
        EXPECT_EQ(*convert(notANumber), (CalendarDate{0, 0, 0}));
        EXPECT_EQ(*convert(huge), (CalendarDate{0, 0, 0}));
    }
}

TEST(LunarHejira, TheThreeVariantsShareOneRecord) {
    CalendarDate* record = GregorianToLunarMean(COleDateTime(2020, 4, 24, 0, 0, 0));
    EXPECT_EQ(GregorianToLunarTabular(COleDateTime(2020, 4, 24, 0, 0, 0)), record);
    EXPECT_EQ(*record, (CalendarDate{1441, 9, 1}));
    EXPECT_EQ(GregorianToLunarUmmAlQura(COleDateTime(1945, 8, 7, 0, 0, 0)), record);
    EXPECT_EQ(*record, (CalendarDate{1364, 8, 28}));
}

// An independent count of the tabular calendar: the Julian day number of a Lunar date.
long long TabularJulianDay(CalendarDate l) {
    const long long y = l.year;
    const long long daysBeforeYear = 354 * (y - 1) + (3 + 11 * y) / 30;
    const long long daysBeforeMonth = (59 * (l.month - 1) + 1) / 2;  // ceil(29.5 (m - 1))
    return 1948440 - 1 + daysBeforeYear + daysBeforeMonth + l.day;
}

// The Julian day number of a Gregorian date, counted by the platform's date value.
long long JulianDay(CalendarDate g) {
    return static_cast<long long>(
               (Midnight(g) - COleDateTime(1899, 12, 30, 0, 0, 0)).GetTotalDays()) +
           2415019;
}

bool IsTabularLeapYear(int year) {
    return (14 + 11 * year) % 30 < 11;
}

int TabularMonthLength(int year, int month) {
    if (month == 12) {
        return IsTabularLeapYear(year) ? 30 : 29;
    }
    return month % 2 == 1 ? 30 : 29;
}

// Whether next is the Lunar day after previous; when next starts a month, monthLength gets the
// length of the month previous ended.
bool IsNextLunarDay(CalendarDate previous, CalendarDate next, int* monthLength) {
    if (next.year == previous.year && next.month == previous.month) {
        return next.day == previous.day + 1;
    }
    *monthLength = previous.day;
    const bool newMonth = next.year == previous.year && next.month == previous.month + 1;
    const bool newYear = next.year == previous.year + 1 && previous.month == 12 && next.month == 1;
    return next.day == 1 && (newMonth || newYear);
}

TEST(GregorianToLunarTabular, JulianDayOf24April2020) {
    const CalendarDate g{2020, 4, 24};
    EXPECT_EQ(JulianDay(g), 2458964);
    EXPECT_EQ(TabularJulianDay(*GregorianToLunarTabular(Midnight(g))), 2458964);
}

TEST(GregorianToLunarTabular, MatchesAnIndependentDayCount1800To2200) {
    for (CalendarDate g{1800, 1, 1}; g.year <= 2200; g = NextGregorian(g)) {
        const CalendarDate l = *GregorianToLunarTabular(Midnight(g));
        ASSERT_GE(l.month, 1) << g.year << "-" << g.month << "-" << g.day;
        ASSERT_LE(l.month, 12) << g.year << "-" << g.month << "-" << g.day;
        ASSERT_GE(l.day, 1) << g.year << "-" << g.month << "-" << g.day;
        ASSERT_LE(l.day, TabularMonthLength(l.year, l.month)) << g.year << "-" << g.month;
        ASSERT_EQ(TabularJulianDay(l), JulianDay(g)) << g.year << "-" << g.month << "-" << g.day;
    }
}

TEST(GregorianToLunarTabular, ReadsDatesBeforeTheGregorianReformAsJulianDates) {
    // 4 October 1582 (Julian) was the day before 15 October 1582 (Gregorian).
    const CalendarDate before = *GregorianToLunarTabular(COleDateTime(1582, 10, 4, 0, 0, 0));
    const CalendarDate after = *GregorianToLunarTabular(COleDateTime(1582, 10, 15, 0, 0, 0));
    EXPECT_EQ(TabularJulianDay(after) - TabularJulianDay(before), 1);
    EXPECT_EQ(TabularJulianDay(after), 2299161);
    // 16 July 622 of the Julian calendar is 1 Moharam 1.
    EXPECT_EQ(*GregorianToLunarTabular(COleDateTime(622, 7, 16, 0, 0, 0)), (CalendarDate{1, 1, 1}));
}

TEST(GregorianToLunarMean, ConsecutiveDaysFrom1900To2100NearTheTabularCalendar) {
    CalendarDate g{1900, 1, 1};
    CalendarDate previous = *GregorianToLunarMean(Midnight(g));
    int firstMonths = 0;
    for (g = NextGregorian(g); g.year <= 2100; g = NextGregorian(g)) {
        const CalendarDate l = *GregorianToLunarMean(Midnight(g));
        int monthLength = 0;
        ASSERT_TRUE(IsNextLunarDay(previous, l, &monthLength))
            << g.year << "-" << g.month << "-" << g.day << ": " << previous.year << "/"
            << previous.month << "/" << previous.day << " then " << l.year << "/" << l.month << "/"
            << l.day;
        if (monthLength != 0) {
            // The first month seen may be partial.
            if (firstMonths++ > 0) {
                ASSERT_TRUE(monthLength == 29 || monthLength == 30) << g.year << "-" << g.month;
            }
        }
        const CalendarDate tabular = *GregorianToLunarTabular(Midnight(g));
        ASSERT_LE(std::llabs(TabularJulianDay(l) - TabularJulianDay(tabular)), 1)
            << g.year << "-" << g.month << "-" << g.day;
        previous = l;
    }
}

TEST(GregorianToLunarUmmAlQura, ConsecutiveDaysOverTheWholeTable) {
    CalendarDate g{1937, 3, 14};
    CalendarDate previous = *GregorianToLunarUmmAlQura(Midnight(g));
    ASSERT_EQ(previous, (CalendarDate{1356, 1, 1}));
    int monthsOf[31] = {};
    for (g = NextGregorian(g); g != CalendarDate{2077, 11, 17}; g = NextGregorian(g)) {
        const CalendarDate l = *GregorianToLunarUmmAlQura(Midnight(g));
        int monthLength = 0;
        ASSERT_TRUE(IsNextLunarDay(previous, l, &monthLength))
            << g.year << "-" << g.month << "-" << g.day;
        if (monthLength != 0) {
            ASSERT_GE(monthLength, 28);
            ASSERT_LE(monthLength, 30);
            ++monthsOf[monthLength];
        }
        previous = l;
    }
    EXPECT_EQ(previous, (CalendarDate{1500, 12, 30}));
    ++monthsOf[previous.day];
    EXPECT_EQ(monthsOf[28], 1);
    EXPECT_EQ(monthsOf[29], 815);
    EXPECT_EQ(monthsOf[30], 924);
}

}  // namespace
