#include "engine/SolarHejira.h"

#include <gtest/gtest.h>

#include "engine/tests/CalendarTestSupport.h"

using calendar_test::IsLeap;
using calendar_test::Midnight;
using calendar_test::NextGregorian;

namespace {

struct SolarToGregorianCase {
    int year, month, day, marchShift;
    CalendarDate expected;
};

TEST(SolarToGregorian, KnownDates) {
    const SolarToGregorianCase cases[] = {
        {1399, 1, 1, 1, {2020, 3, 20}},   {1398, 1, 1, 0, {2019, 3, 21}},
        {1398, 12, 10, 1, {2020, 2, 29}}, {1398, 12, 10, 0, {2020, 3, 1}},
        {1398, 12, 29, 1, {2020, 3, 19}}, {1399, 12, 30, 1, {2021, 3, 20}},
        {1398, 11, 12, 1, {2020, 1, 31}}, {1398, 11, 13, 1, {2020, 2, 2}},
        {1300, 1, 1, 0, {1921, 3, 21}},   {1378, 12, 10, 1, {2000, 2, 29}},
        {1399, 6, 31, 1, {2020, 9, 21}},  {1399, 7, 1, 1, {2020, 9, 22}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.year << "/" << c.month << "/" << c.day << " shift " << c.marchShift);
        EXPECT_EQ(*SolarToGregorian(c.year, c.month, c.day, c.marchShift), c.expected);
    }
}

TEST(SolarToGregorian, UnmatchedDayOrMonthKeepsThePreviousResult) {
    const CalendarDate previous = *SolarToGregorian(1398, 1, 1, 0);
    CalendarDate* record = SolarToGregorian(1398, 12, 30, 0);  // day 366 of an unshifted year
    EXPECT_EQ(*record, previous);
    EXPECT_EQ(SolarToGregorian(1398, 0, 1, 0), record);
    EXPECT_EQ(*record, previous);
    EXPECT_EQ(*SolarToGregorian(1398, 13, 1, 1), previous);
    EXPECT_EQ(*SolarToGregorian(1398, -7, 1, 1), previous);
    EXPECT_EQ(*SolarToGregorian(1398, 1, 1, 2), previous);
    EXPECT_EQ(*SolarToGregorian(1398, 1, 1, -2147483647 - 1), previous);
    EXPECT_EQ(*SolarToGregorian(1398, 12, 2147483647, 1), previous);
    EXPECT_EQ(*SolarToGregorian(1398, 12, -2147483647 - 1, 0), previous);
}

TEST(SolarToGregorian, RecordIsOverwrittenOnlyByItsOwnFunction) {
    CalendarDate* gregorian = SolarToGregorian(1399, 1, 1, 1);
    GregorianToSolar(COleDateTime(2000, 1, 1, 0, 0, 0));
    EXPECT_EQ(*gregorian, (CalendarDate{2020, 3, 20}));
    EXPECT_EQ(SolarToGregorian(1300, 1, 1, 0), gregorian);
    EXPECT_EQ(*gregorian, (CalendarDate{1921, 3, 21}));
}

struct GregorianToSolarCase {
    CalendarDate gregorian;
    CalendarDate expected;
};

TEST(GregorianToSolar, KnownDates) {
    const GregorianToSolarCase cases[] = {
        {{2020, 3, 20}, {1399, 1, 1}},
        {{2020, 3, 19}, {1398, 12, 29}},
        {{2021, 3, 20}, {1399, 12, 30}},
        {{2021, 3, 21}, {1400, 1, 1}},
        {{2020, 1, 1}, {1398, 10, 11}},
        {{2021, 1, 1}, {1399, 10, 12}},
        {{2020, 12, 31}, {1399, 10, 11}},
        {{2020, 2, 29}, {1398, 12, 10}},
        {{1921, 3, 21}, {1300, 1, 1}},
        // 2000 is a leap year, 2100 is not.
        {{2000, 3, 20}, {1379, 1, 1}},
        {{2001, 1, 1}, {1379, 10, 12}},
        {{2100, 3, 21}, {1479, 1, 1}},
        {{2100, 3, 20}, {1478, 12, 29}},
        {{2101, 1, 1}, {1479, 10, 11}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.gregorian.year << "-" << c.gregorian.month << "-" << c.gregorian.day);
        EXPECT_EQ(*GregorianToSolar(Midnight(c.gregorian)), c.expected);
    }
}

TEST(GregorianToSolar, IgnoresTheTimeOfDay) {
    EXPECT_EQ(*GregorianToSolar(COleDateTime(2020, 3, 19, 23, 59, 0)),
              (CalendarDate{1398, 12, 29}));
    EXPECT_EQ(*GregorianToSolar(COleDateTime(2020, 3, 20, 23, 59, 59)), (CalendarDate{1399, 1, 1}));
}

TEST(GregorianToSolar, InvalidDateKeepsThePreviousResult) {
    const CalendarDate previous = *GregorianToSolar(COleDateTime(2020, 3, 20, 0, 0, 0));
    const COleDateTime invalid(2021, 2, 29, 0, 0, 0);
    ASSERT_EQ(invalid.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(*GregorianToSolar(invalid), previous);
}

// The model: 1 Farvardin of year a is 20 March of a + 621 in a Gregorian leap year, else
// 21 March; Esfand has 30 days exactly when the year starts on 20 March.
int ModelMonthLength(int solarYear, int month) {
    if (month <= 6) {
        return 31;
    }
    if (month <= 11) {
        return 30;
    }
    return IsLeap(solarYear + 621) ? 30 : 29;
}

CalendarDate NextSolar(CalendarDate s) {
    if (s.day < ModelMonthLength(s.year, s.month)) {
        return {s.year, s.month, s.day + 1};
    }
    return s.month < 12 ? CalendarDate{s.year, s.month + 1, 1} : CalendarDate{s.year + 1, 1, 1};
}

// The calendar page's choice of marchShift over one Solar month: 0 at the start, and 1 for the
// rest of the month once the unshifted date lies in a leap Gregorian year from March on, or in
// January to 20 March of the year after a leap year.
class PageMarchShift {
  public:
    int Next(int year, int month, int day) {
        const CalendarDate g0 = *SolarToGregorian(year, month, day, 0);
        if ((IsLeap(g0.year) && g0.month >= 3) ||
            (IsLeap(g0.year - 1) && (g0.month <= 2 || (g0.month == 3 && g0.day <= 20)))) {
            m_shift = 1;
        }
        return m_shift;
    }

  private:
    int m_shift = 0;
};

TEST(SolarHejiraModel, SolarYears1300To1399MapToConsecutiveDaysBothWays) {
    CalendarDate expected{1921, 3, 21};
    int days = 0;
    for (int year = 1300; year <= 1399; ++year) {
        for (int month = 1; month <= 12; ++month) {
            PageMarchShift shift;
            for (int day = 1; day <= ModelMonthLength(year, month); ++day) {
                const int s = shift.Next(year, month, day);
                const CalendarDate g = *SolarToGregorian(year, month, day, s);
                ASSERT_EQ(g, expected) << year << "/" << month << "/" << day << " shift " << s;
                ASSERT_EQ(*GregorianToSolar(Midnight(g)), (CalendarDate{year, month, day}));
                expected = NextGregorian(expected);
                ++days;
            }
        }
    }
    EXPECT_EQ(expected, (CalendarDate{2021, 3, 21}));
    EXPECT_EQ(days, 36525);  // a hundred years with 25 leap days
}

TEST(SolarHejiraModel, ConsecutiveGregorianDaysGiveConsecutiveSolarDays1900To2100) {
    CalendarDate g{1900, 1, 1};
    CalendarDate previous = *GregorianToSolar(Midnight(g));
    ASSERT_EQ(previous, (CalendarDate{1278, 10, 11}));
    for (g = NextGregorian(g); g.year <= 2100; g = NextGregorian(g)) {
        const CalendarDate s = *GregorianToSolar(Midnight(g));
        ASSERT_EQ(s, NextSolar(previous)) << g.year << "-" << g.month << "-" << g.day;
        if (s.month == 1 && s.day == 1) {
            ASSERT_EQ(g.month, 3);
            ASSERT_EQ(g.day, IsLeap(g.year) ? 20 : 21) << g.year;
        }
        previous = s;
    }
}

}  // namespace
