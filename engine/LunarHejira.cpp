#include "engine/LunarHejira.h"

#include <algorithm>
#include <cmath>

#include "engine/CalendarState.h"
#include "engine/UmmAlQuraMonthStarts.h"

using namespace calendar_state;

namespace {

constexpr double kMeanLunarYearDays = 354.368754963177;
constexpr double kIntPartTolerance = 0.0000001;
// Beyond the dates a date-time value can hold; also keeps the results within int.
constexpr double kMaxMeanDays = 1e7;

double Frac(double x) {
    return x - std::trunc(x);
}

// Whole part plus one when there is a fraction: the ordinal of the year or month under way.
double Ordinal(double elapsed) {
    return Frac(elapsed) != 0.0 ? std::trunc(elapsed) + 1.0 : elapsed;
}

// The tabular steps apply IntPart to quotients of integers by divisors below 10^7. Such a
// quotient is never within 1e-7 of the next integer unless it is one, so IntPart of it is the
// quotient truncated toward zero: C++ integer division, which is what the steps compute here.

// Julian day number of a date given in the Gregorian calendar after 14 October 1582 and in the
// Julian calendar up to that day.
long long JulianDayNumber(long long y, long long m, long long d) {
    const bool gregorian = y > 1582 || (y == 1582 && (m > 10 || (m == 10 && d > 14)));
    if (gregorian) {
        const long long t = (m - 14) / 12;
        return 1461 * (y + 4800 + t) / 4 + 367 * (m - 2 - 12 * t) / 12 -
               3 * ((y + 4900 + t) / 100) / 4 + d - 32075;
    }
    return 367 * y - 7 * (y + 5001 + (m - 9) / 7) / 4 + 275 * m / 9 + d + 1729777;
}

}  // namespace

double IntPart(double x) noexcept {
    if (x < -kIntPartTolerance) {
        return std::ceil(x - kIntPartTolerance);
    }
    return std::floor(x + kIntPartTolerance);
}

CalendarDate* GregorianToLunarMean(COleDateTime date) noexcept {
    MeanLunarWork& w = s_meanLunarWork;
    const double meanYear = kMeanLunarYearDays;
    const double meanMonth = meanYear / 12.0;
    static const COleDateTime epoch(622, 7, 15, 0, 0, 0);
    s_meanLunarEpoch = epoch;

    w.days = (date - s_meanLunarEpoch).GetTotalDays();
    if (date.GetStatus() != COleDateTime::valid || !(std::fabs(w.days) < kMaxMeanDays)) {
        s_lunarResult = {};
        return &s_lunarResult;
    }
    w.years = w.days / meanYear;
    w.months = Frac(w.years) * meanYear / meanMonth;
    w.dayOfMonth = Frac(w.months) * meanMonth;
    w.dayOfMonthBefore = Frac(Frac((w.days - 1.0) / meanYear) * meanYear / meanMonth) * meanMonth;

    if (std::trunc(w.dayOfMonth) == 0.0) {
        // The first, partial day of a mean month still counts as the last day of the one before.
        if (std::trunc(w.dayOfMonthBefore) == 29.0) {
            w.dayOfMonth = 30.0;
        } else if (std::trunc(w.dayOfMonthBefore) == 28.0) {
            w.dayOfMonth = 29.0;
        }
        w.months -= 1.0;
        if (w.months < 0.0) {
            w.months = 12.0;
            w.years -= 1.0;
        }
    }

    s_lunarResult = {static_cast<int>(Ordinal(w.years)), static_cast<int>(Ordinal(w.months)),
                     static_cast<int>(std::trunc(w.dayOfMonth))};
    return &s_lunarResult;
}

CalendarDate* GregorianToLunarTabular(COleDateTime date) noexcept {
    COleDateTime::DateParts parts;
    if (!date.GetDateParts(parts)) {
        s_lunarResult = {};
        return &s_lunarResult;
    }
    const long long j = JulianDayNumber(parts.year, parts.month, parts.day);

    long long l = j - 1948440 + 10632;
    const long long n = (l - 1) / 10631;  // 30-year cycles
    l = l - 10631 * n + 354;
    const long long cycleYear = (10985 - l) / 5316 * (50 * l / 17719) + l / 5670 * (43 * l / 15238);
    l = l - (30 - cycleYear) / 15 * (17719 * cycleYear / 50) -
        cycleYear / 16 * (15238 * cycleYear / 43) + 29;
    const long long month = 24 * l / 709;
    const long long day = l - 709 * month / 24;
    const long long year = 30 * n + cycleYear - 30;

    s_lunarResult = {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
    return &s_lunarResult;
}

CalendarDate* GregorianToLunarUmmAlQura(COleDateTime date) noexcept {
    COleDateTime::DateParts parts;
    if (!date.GetDateParts(parts)) {
        s_lunarResult = {};
        return &s_lunarResult;
    }
    const int d = parts.day;
    int m = parts.month;
    int y = parts.year;
    if (m < 3) {
        m += 12;
        y -= 1;
    }
    const int a = y / 100;
    const int b = a - a / 4 - 2;
    const long long julianDay = static_cast<long long>(std::floor(365.25 * (y + 4716))) +
                                static_cast<long long>(std::floor(30.6001 * (m + 1))) + d - b -
                                1524;
    const long long modifiedJulianDay = julianDay - 2400001;

    // The first entry after the day; the month before it holds the day. The entries rise
    // strictly, so a binary search finds the same entry as a scan from the start.
    const auto next = std::upper_bound(UmmAlQuraMonthStarts.begin(), UmmAlQuraMonthStarts.end(),
                                       modifiedJulianDay);
    if (next == UmmAlQuraMonthStarts.begin() || next == UmmAlQuraMonthStarts.end()) {
        // Before 1356/1/1 or from 1501/1/1 on: no month of the table holds the day.
        s_lunarResult = {};
        return &s_lunarResult;
    }
    const int i = static_cast<int>(next - UmmAlQuraMonthStarts.begin()) - 1;
    s_lunarResult = {kUmmAlQuraFirstYear + i / 12, i % 12 + 1,
                     static_cast<int>(modifiedJulianDay - UmmAlQuraMonthStarts[i]) + 1};
    return &s_lunarResult;
}
