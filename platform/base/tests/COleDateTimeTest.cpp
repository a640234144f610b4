#include "platform/base/COleDateTime.h"

#include <gtest/gtest.h>

namespace {

struct DateCase {
    int y, m, d, hh, mm, ss;
    double expected;  // variant time
    int dayOfWeek, dayOfYear;
};

TEST(COleDateTime, KnownValuesAndParts) {
    const DateCase cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0, 7, 364},
        {1900, 1, 1, 0, 0, 0, 2.0, 2, 1},
        {2020, 2, 29, 12, 0, 0, 43890.5, 7, 60},
        {2020, 12, 31, 0, 0, 0, 44196.0, 5, 366},
        {1899, 12, 29, 6, 0, 0, -1.25, 6, 363},
        {622, 7, 15, 0, 0, 0, -466583.0, 0, 196},
        {2000, 3, 1, 23, 59, 59, 36586.0 + 86399.0 / 86400.0, 4, 61},
    };
    for (const auto& c : cases) {
        const COleDateTime t(c.y, c.m, c.d, c.hh, c.mm, c.ss);
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        ASSERT_EQ(t.GetStatus(), COleDateTime::valid);
        EXPECT_NEAR(t.m_dt, c.expected, 1e-9);
        EXPECT_EQ(t.GetYear(), c.y);
        EXPECT_EQ(t.GetMonth(), c.m);
        EXPECT_EQ(t.GetDay(), c.d);
        EXPECT_EQ(t.GetHour(), c.hh);
        EXPECT_EQ(t.GetMinute(), c.mm);
        EXPECT_EQ(t.GetSecond(), c.ss);
        if (c.dayOfWeek != 0) {
            EXPECT_EQ(t.GetDayOfWeek(), c.dayOfWeek);
        }
        EXPECT_EQ(t.GetDayOfYear(), c.dayOfYear);
    }
}

TEST(COleDateTime, ImpossibleDatesAreInvalidAndAnswerMinusOne) {
    const int cases[][6] = {{2019, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2020, 13, 1, 0, 0, 0},
                            {2020, 0, 1, 0, 0, 0},  {2020, 4, 31, 0, 0, 0}, {2020, 1, 1, 24, 0, 0},
                            {2020, 1, 1, 0, 60, 0}, {2020, 1, 1, 0, 0, 60}, {99, 1, 1, 0, 0, 0},
                            {10000, 1, 1, 0, 0, 0}};
    for (const auto& c : cases) {
        const COleDateTime t(c[0], c[1], c[2], c[3], c[4], c[5]);
        EXPECT_EQ(t.GetStatus(), COleDateTime::invalid);
        EXPECT_EQ(t.GetYear(), -1);
        EXPECT_EQ(t.GetMonth(), -1);
        EXPECT_EQ(t.GetDay(), -1);
        EXPECT_EQ(t.GetHour(), -1);
        EXPECT_EQ(t.GetMinute(), -1);
        EXPECT_EQ(t.GetSecond(), -1);
        EXPECT_EQ(t.GetDayOfWeek(), -1);
        EXPECT_EQ(t.GetDayOfYear(), -1);
    }
}

TEST(COleDateTime, SubtractionAcrossTheZeroDate) {
    const COleDateTime epoch(622, 7, 15, 0, 0, 0);
    const COleDateTime day(2020, 4, 24, 0, 0, 0);
    EXPECT_EQ((day - epoch).GetTotalDays(), 510528.0);
    const COleDateTime before(1899, 12, 29, 18, 0, 0);
    const COleDateTime after(1899, 12, 30, 6, 0, 0);
    EXPECT_NEAR((after - before).m_span, 0.5, 1e-12);
    EXPECT_EQ((after - before).GetTotalDays(), 0.0);
}

TEST(COleDateTimeSpan, TotalDaysMovesHalfASecondAwayFromZeroThenTruncates) {
    const double second = 1.0 / 86400.0;
    const struct {
        double span, whole;
    } cases[] = {{2.0, 2.0},           {2.0 - 0.4 * second, 2.0}, {2.0 - 0.6 * second, 1.0},
                 {-2.0 + 0.4 * second, -2.0}, {-2.0 + 0.6 * second, -1.0}, {0.9999, 0.0},
                 {-0.9999, 0.0}};
    for (const auto& c : cases) {
        EXPECT_EQ(COleDateTimeSpan(c.span).GetTotalDays(), c.whole) << c.span;
    }
}

TEST(COleDateTime, ArithmeticWithSpansAndClock) {
    COleDateTime t(2020, 2, 28, 12, 0, 0);
    t += COleDateTimeSpan(1, 12, 0, 0);
    EXPECT_EQ(t.GetMonth(), 3);
    EXPECT_EQ(t.GetDay(), 1);
    EXPECT_EQ(t.GetHour(), 0);
    COleDateTime::SetClock([] { return COleDateTime(2010, 6, 21, 8, 0, 0); });
    EXPECT_EQ(COleDateTime::GetCurrentTime().GetYear(), 2010);
    COleDateTime::SetClock(nullptr);
    EXPECT_GE(COleDateTime::GetCurrentTime().GetYear(), 2024);
}

}  // namespace
