/*
 * Shifts a UTC SYSTEMTIME by a zone offset in hours, which may be fractional, and carries the
 * change in minutes and hours into the day, month and year by hand. The carries handle a single
 * step past the end or the start of a day, a month or a year. Seconds are dropped. The month
 * lengths take February from the Gregorian leap rule of the UTC year.
 */
#include "pages/calendar/ZoneTime.h"

namespace {

bool IsGregorianLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

}  // namespace

COleDateTime ZoneTimeFromUtc(const SYSTEMTIME& utc, double zoneHours) {
    int year = utc.wYear;
    int month = utc.wMonth;
    int day = utc.wDay;
    int hour = utc.wHour;
    int minute = utc.wMinute;
    int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (IsGregorianLeap(year)) {
        lengths[1] = 29;
    }
    // The casts truncate toward zero, so h and n keep the sign of zoneHours. For example, 3.5
    // gives h 3 and n 30, and -3.5 gives h -3 and n -30.
    const int h = static_cast<int>(zoneHours);
    const int n = static_cast<int>((zoneHours - h) * 60.0);
    // Example: 00:10 on 1 January 2027 at -3.5. Minute -20 borrows an hour, which makes hour -1
    // and minute 40. Hour -4 borrows a day, which makes hour 20 and day 0. Day 0 becomes 31
    // December 2026, so the result is 20:40.
    if (zoneHours < 0) {
        if (minute + n < 0) {
            --hour;
        }
        minute += n;
        if (minute < 0) {
            minute = 60 + minute;
        }
        if (hour + h < 0) {
            --day;
        }
        hour += h;
        if (hour < 0) {
            hour = 24 + hour;
        }
        if (day < 1) {
            // The index of the previous month in lengths; January wraps to December's 31.
            const int previous = month >= 2 ? month - 2 : 11;
            day = lengths[previous];
            --month;
            if (month < 1) {
                month = 12;
                --year;
            }
        }
    } else {
        // Example: 22:45 on 31 December at 3.5. The result is 02:15, with day 32, then month 13,
        // then 1 January of the next year.
        if (minute + n > 59) {
            ++hour;
        }
        minute = (minute + n) % 60;
        if (hour + h > 23) {
            ++day;
        }
        hour = (hour + h) % 24;
        const int length = lengths[(month >= 1 && month <= 12 ? month : 1) - 1];
        if (day > length) {
            ++month;
        }
        day %= length;
        if (day == 0) {
            day = length;
        }
        if (month > 12) {
            month = 1;
            ++year;
        }
    }
    return COleDateTime(year, month, day, hour, minute, 0);
}
