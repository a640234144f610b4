#include <gtest/gtest.h>

#include "platform/base/COleDateTime.h"

namespace {

TEST(COleDateTime, DatePartsAgreeWithTheGetters) {
    const COleDateTime values[] = {
        COleDateTime(2020, 2, 29, 23, 59, 59), COleDateTime(2021, 12, 31, 0, 0, 0),
        COleDateTime(1899, 12, 29, 6, 0, 0),   COleDateTime(622, 7, 15, 0, 0, 0),
        COleDateTime(9999, 12, 31, 12, 0, 0),  COleDateTime(2021, 2, 29, 0, 0, 0),  // invalid
    };
    for (const COleDateTime& t : values) {
        SCOPED_TRACE(t.m_dt);
        COleDateTime::DateParts parts;
        EXPECT_EQ(t.GetDateParts(parts), t.GetStatus() == COleDateTime::valid);
        EXPECT_EQ(parts.year, t.GetYear());
        EXPECT_EQ(parts.month, t.GetMonth());
        EXPECT_EQ(parts.day, t.GetDay());
        EXPECT_EQ(parts.dayOfYear, t.GetDayOfYear());
    }
}

TEST(COleDateTime, DatePartsOfAnInvalidValueAreMinusOne) {
    COleDateTime::DateParts parts{2000, 1, 1, 1};
    EXPECT_FALSE(COleDateTime(2021, 13, 1, 0, 0, 0).GetDateParts(parts));
    EXPECT_EQ(parts.year, -1);
    EXPECT_EQ(parts.month, -1);
    EXPECT_EQ(parts.day, -1);
    EXPECT_EQ(parts.dayOfYear, -1);
}

}  // namespace
