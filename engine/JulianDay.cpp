#include "engine/JulianDay.h"

#include <cmath>

double JulianDay(int month, int day, int year, int hour, int minute, int second) noexcept {
    if (month < 3) {
        year -= 1;
        month += 12;
    }
    // January and February count as months 13 and 14 of the previous year here too.
    const double calendarKey = day + 100.0 * month + 10000.0 * year;
    double b = 0;
    if (calendarKey >= 15821015) {
        const int a = year / 100;
        b = 2 - a + std::floor(a / 4.0);
    }
    const double jd = std::floor(365.25 * (year + 4716.0)) + std::floor(30.6001 * (month + 1.0)) +
                      day + b - 1524.5;
    return jd + (hour / 24.0 + minute / 1440.0 + second / 86400.0);
}
