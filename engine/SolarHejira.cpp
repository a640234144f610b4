#include "engine/SolarHejira.h"

#include <array>

#include "engine/CalendarState.h"

using namespace calendar_state;

namespace {

bool IsGregorianLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

constexpr std::array<int, 12> kDaysBeforeSolarMonth = {0,   31,  62,  93,  124, 155,
                                                       186, 216, 246, 276, 306, 336};

// One row of a conversion rule: the days of the year from..to (inclusive) fall in the other
// calendar's month `month` of the given year + yearOffset, on day dayOfYear - dayOffset.
struct Row {
    int from;
    int to;
    int yearOffset;
    int month;
    int dayOffset;
};

// Solar day of the year (1 to 366) to Gregorian, counted from 21 March of year a + 621 through a
// February of 28 days. marchShift s adds s to both bounds and takes it off the day, so the count
// starts on 20 March.
constexpr std::array<Row, 13> kSolarToGregorianRows = {{
    {0, 11, 621, 3, -20},
    {12, 41, 621, 4, 11},
    {42, 72, 621, 5, 41},
    {73, 102, 621, 6, 72},
    {103, 133, 621, 7, 102},
    {134, 164, 621, 8, 133},
    {165, 194, 621, 9, 164},
    {195, 225, 621, 10, 194},
    {226, 255, 621, 11, 225},
    {256, 286, 621, 12, 255},
    {287, 317, 622, 1, 286},
    {318, 345, 622, 2, 317},
    {346, 365, 622, 3, 345},
}};
constexpr int kFebruaryRow = 11;

// Gregorian day of the year less one (0 to 365) to Solar year y - 622 or y - 621, month and
// day; h = 79 (day 80) is 1 Farvardin. t = 1 when the Solar year that began in y - 1 began on
// 20 March, which moves the end of its months 10 and 11 one day earlier.
constexpr std::array<Row, 13> GregorianToSolarRows(int t) {
    return {{
        {0, 19 - t, -622, 10, -11 - t},
        {20 - t, 49 - t, -622, 11, 19 - t},
        {50 - t, 78, -622, 12, 49 - t},
        {79, 109, -621, 1, 78},
        {110, 140, -621, 2, 109},
        {141, 171, -621, 3, 140},
        {172, 202, -621, 4, 171},
        {203, 233, -621, 5, 202},
        {234, 264, -621, 6, 233},
        {265, 294, -621, 7, 264},
        {295, 324, -621, 8, 294},
        {325, 354, -621, 9, 324},
        {355, 365, -621, 10, 354},
    }};
}
constexpr std::array<std::array<Row, 13>, 2> kGregorianToSolarRows = {GregorianToSolarRows(0),
                                                                      GregorianToSolarRows(1)};

}  // namespace

CalendarDate* SolarToGregorian(int year, int month, int day, int marchShift) noexcept {
    ConversionWork& work = s_solarToGregorianWork;
    // A month outside 1 to 12 has no day of the year to test and a shift other than 0 or 1 is
    // no count the rule knows; a day beyond +/-366 could match no row anyway (and could overflow
    // the sum). The record keeps its values.
    if (month < 1 || month > 12 || (marchShift != 0 && marchShift != 1) || day < -366 ||
        day > 366) {
        work.dayOfYear = 0;
        return &s_gregorianResult;
    }
    const int shift = marchShift;
    work.dayOfYear = kDaysBeforeSolarMonth[month - 1] + day;
    const int d = work.dayOfYear;
    for (int r = 0; r < static_cast<int>(kSolarToGregorianRows.size()); ++r) {
        const Row& row = kSolarToGregorianRows[r];
        if (d < row.from + shift || d > row.to + shift) {
            continue;
        }
        // A leap February keeps its 29th day: there the shift does not move the day.
        const int dayShift = r == kFebruaryRow && IsGregorianLeapYear(year + 622) ? 0 : shift;
        work.year = year + row.yearOffset;
        work.month = row.month;
        work.day = d - row.dayOffset - dayShift;
        s_gregorianResult = {work.year, work.month, work.day};
        break;
    }
    return &s_gregorianResult;
}

CalendarDate* GregorianToSolar(COleDateTime date) noexcept {
    ConversionWork& work = s_gregorianToSolarWork;
    COleDateTime::DateParts parts;  // all -1 when the date is not valid
    date.GetDateParts(parts);
    const int y = parts.year;
    const int t = IsGregorianLeapYear(y - 1) ? 1 : 0;
    s_gregorianToSolarDate = COleDateTime(y, parts.month, parts.day, 0, 0, 0);
    // The copy at midnight has the argument's day of the year (none, -1, when not valid).
    work.dayOfYear = parts.dayOfYear - 1;
    const int h = work.dayOfYear;

    for (const Row& row : kGregorianToSolarRows[t]) {
        if (h >= row.from && h <= row.to) {
            work.year = y + row.yearOffset;
            work.month = row.month;
            work.day = h - row.dayOffset;
            s_solarResult = {work.year, work.month, work.day};
            break;
        }
    }
    return &s_solarResult;
}
