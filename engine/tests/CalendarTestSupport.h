// Helpers shared by the calendar conversion tests: an independent Gregorian day count.
#pragma once

#include <ostream>

#include "engine/CalendarDate.h"
#include "platform/base/COleDateTime.h"

inline void PrintTo(const CalendarDate& d, std::ostream* os) {
    *os << d.year << "/" << d.month << "/" << d.day;
}

namespace calendar_test {

inline bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

inline int GregorianMonthLength(int y, int m) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

inline CalendarDate NextGregorian(CalendarDate g) {
    if (g.day < GregorianMonthLength(g.year, g.month)) {
        return {g.year, g.month, g.day + 1};
    }
    return g.month < 12 ? CalendarDate{g.year, g.month + 1, 1} : CalendarDate{g.year + 1, 1, 1};
}

inline COleDateTime Midnight(CalendarDate g) {
    return COleDateTime(g.year, g.month, g.day, 0, 0, 0);
}

}  // namespace calendar_test
