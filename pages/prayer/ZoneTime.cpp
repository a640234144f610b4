/*
 * Converts a UTC SYSTEMTIME into a COleDateTime shifted by a zone given in hours east, with a
 * fractional part such as 3.5 or -4.5. The whole hours and the truncated minutes are added
 * separately, and any carry or borrow is passed from minutes to hours, days, months and years.
 * Seconds are dropped. Each unit carries or borrows at most one, which is enough for zones under a
 * day.
 */
#include "pages/prayer/ZoneTime.h"

#include <cstdlib>

namespace {

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int MonthLength(int year, int month) {
    static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 31;
    }
    return month == 2 && IsLeap(year) ? 29 : kLengths[month - 1];
}

}  // namespace

COleDateTime ZoneTime(const SYSTEMTIME& utc, double zone) {
    int year = utc.wYear;
    int month = utc.wMonth;
    int day = utc.wDay;
    int hour = utc.wHour;
    int minute = utc.wMinute;
    // The truncation keeps the sign on both parts. For 3.5, h is 3 and n is 30. For -4.5, h is -4
    // and n is -30. For 5.75, n is 45.
    const int h = static_cast<int>(zone);
    const int n = static_cast<int>((zone - h) * 60);
    if (zone < 0) {
        if (minute + n < 0) {
            --hour;
        }
        minute += n;
        if (minute < 0) {
            minute = 60 - std::abs(minute);
        }
        if (hour + h < 0) {
            --day;
        }
        hour += h;
        if (hour < 0) {
            hour = 24 - std::abs(hour);
        }
        // Borrowing a day always lands on the last day of the previous month. For example, 00:10
        // on 1 March 2012 at zone -4.5 gives minute 40, hour 19 and day 0, which becomes 29
        // February because 2012 is a leap year.
        if (day < 1) {
            --month;
            if (month < 1) {
                month = 12;
                --year;
            }
            day = MonthLength(year, month);
        }
    } else {
        if (minute + n > 59) {
            ++hour;
        }
        minute = (minute + n) % 60;
        if (hour + h > 23) {
            ++day;
        }
        hour = (hour + h) % 24;
        const int length = MonthLength(year, month);
        // A day can only have been pushed to length + 1 here, so day % length gives 1. For
        // example, 23:45 on 31 December at zone 3.5 becomes 03:15 on 1 January of the next year.
        if (day > length) {
            ++month;
            day %= length;
            if (day == 0) {
                day = length;
            }
            if (month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    return COleDateTime(year, month, day, hour, minute, 0);
}
