/*
 * Checks ZoneTimeFromUtc on worked cases: a UTC time shifted by a zone offset in hours, whole or
 * half, positive or negative, carried across the end of a day, month or year and across leap and
 * ordinary Februaries. Utc sets 59 seconds while every expected time has 0, so the result must
 * drop seconds rather than keep or round them.
 */
#include "pages/calendar/ZoneTime.h"

#include <gtest/gtest.h>

namespace {

SYSTEMTIME Utc(int year, int month, int day, int hour, int minute) {
    SYSTEMTIME t{};
    t.wYear = static_cast<WORD>(year);
    t.wMonth = static_cast<WORD>(month);
    t.wDay = static_cast<WORD>(day);
    t.wHour = static_cast<WORD>(hour);
    t.wMinute = static_cast<WORD>(minute);
    t.wSecond = 59;
    return t;
}

TEST(ZoneTimeTest, CarriesAcrossDaysMonthsAndYears) {
    struct Case {
        SYSTEMTIME utc;
        double zone;
        COleDateTime expected;
    };
    // For example 2010-12-31 22:45 at +3.5 gives 26:15, which carries to 02:15 on 2011-01-01; the
    // 0.0 and 0 rows feed a double and an int literal for the same zero offset.
    const Case cases[] = {
        {Utc(2010, 12, 31, 22, 45), 3.5, COleDateTime(2011, 1, 1, 2, 15, 0)},
        {Utc(2012, 3, 1, 2, 0), -5, COleDateTime(2012, 2, 29, 21, 0, 0)},
        {Utc(2011, 3, 1, 2, 0), -5, COleDateTime(2011, 2, 28, 21, 0, 0)},
        {Utc(2011, 1, 1, 2, 0), -5, COleDateTime(2010, 12, 31, 21, 0, 0)},
        {Utc(2011, 1, 1, 0, 10), -3.5, COleDateTime(2010, 12, 31, 20, 40, 0)},
        {Utc(2011, 2, 28, 23, 30), 0.5, COleDateTime(2011, 3, 1, 0, 0, 0)},
        {Utc(2011, 1, 1, 1, 10), -3.5, COleDateTime(2010, 12, 31, 21, 40, 0)},
        {Utc(2012, 3, 1, 0, 0), -0.5, COleDateTime(2012, 2, 29, 23, 30, 0)},
        {Utc(2010, 6, 30, 20, 30), 4.5, COleDateTime(2010, 7, 1, 1, 0, 0)},
        {Utc(2010, 6, 21, 8, 5), 0.0, COleDateTime(2010, 6, 21, 8, 5, 0)},
        {Utc(2010, 6, 21, 8, 5), 0, COleDateTime(2010, 6, 21, 8, 5, 0)},
        {Utc(2010, 6, 30, 20, 0), 13, COleDateTime(2010, 7, 1, 9, 0, 0)},
    };
    for (const Case& c : cases) {
        const COleDateTime t = ZoneTimeFromUtc(c.utc, c.zone);
        EXPECT_EQ(t, c.expected) << c.utc.wYear << "-" << c.utc.wMonth << "-" << c.utc.wDay << " "
                                 << c.zone << ": " << t.GetYear() << "-" << t.GetMonth() << "-"
                                 << t.GetDay() << " " << t.GetHour() << ":" << t.GetMinute();
    }
}

}  // namespace
