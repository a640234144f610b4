#include "engine/UmmAlQuraMonthStarts.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/base/COleDateTime.h"

namespace {

TEST(UmmAlQuraMonthStarts, TellingRows) {
    const struct {
        int entry;
        std::int32_t value;
        int year, month, day;  // Gregorian date of the month start
    } rows[] = {
        {0, 28606, 1937, 3, 14},     {1, 28635, 1937, 4, 12},     {12, 28959, 1938, 3, 2},
        {103, 31647, 1945, 7, 11},   {104, 31675, 1945, 8, 8},    {528, 44197, 1979, 11, 20},
        {768, 51285, 1999, 4, 17},   {1028, 58963, 2020, 4, 24},  {1032, 59081, 2020, 8, 20},
        {1739, 79959, 2077, 10, 18}, {1740, 79989, 2077, 11, 17},
    };
    const COleDateTime mjdZero(1858, 11, 17, 0, 0, 0);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.entry);
        EXPECT_EQ(UmmAlQuraMonthStarts[row.entry], row.value);
        const COleDateTime start(row.year, row.month, row.day, 0, 0, 0);
        EXPECT_EQ((start - mjdZero).GetTotalDays(), row.value);
    }
}

TEST(UmmAlQuraMonthStarts, RisesStrictlyWithMonthsOf29Or30DaysAndOneOf28) {
    std::map<int, int> monthsOfLength;
    for (int i = 1; i < kUmmAlQuraMonthStartCount; ++i) {
        const int length = UmmAlQuraMonthStarts[i] - UmmAlQuraMonthStarts[i - 1];
        ASSERT_GT(length, 0) << i;
        ++monthsOfLength[length];
        if (length == 28) {
            EXPECT_EQ(i - 1, 103);  // month 8 of 1364
        }
    }
    EXPECT_EQ(monthsOfLength, (std::map<int, int>{{28, 1}, {29, 815}, {30, 924}}));
}

}  // namespace
