#include "engine/DeltaT.h"

#include "engine/data/EquinoxTables.h"

namespace {

double FromTable(int year) {
    const int offset = year - kDeltaTFirstYear;
    if (offset % 2 == 0) {
        return kDeltaTEvenYears[offset / 2];
    }
    return (kDeltaTEvenYears[offset / 2] + kDeltaTEvenYears[offset / 2 + 1]) / 2.0;
}

double LongTermFit(int year) {
    const double t = (year - 2000) / 100.0;
    if (year < 948) {
        return 2177.0 + 497.0 * t + 44.1 * t * t;
    }
    double value = 102.0 + 102.0 * t + 25.3 * t * t;
    if (year >= 2000 && year <= 2100) {
        value += 0.37 * (year - 2100);
    }
    return value;
}

}  // namespace

double DeltaTSeconds(int year, int month) noexcept {
    const double y = year + (month - 0.5) / 12.0;
    const double d = y - 2000.0;
    // The polynomials hold only for their own years: outside them they run away by hours
    // within a century, so older and later years keep the table and the fits.
    if (year >= 2005 && year <= 2050) {
        const double since1955 = y - 1955.0;
        return 62.92 + 0.32217 * d + 0.005589 * d * d - 0.000012932 * since1955 * since1955;
    }
    if (year >= 1986 && year < 2005) {
        const double d2 = d * d;
        return 63.86 + 0.3345 * d - 0.060374 * d2 + 0.0017275 * d2 * d + 0.000651814 * d2 * d2 +
               0.00002373599 * d2 * d2 * d;
    }
    if (year >= kDeltaTFirstYear && year <= kDeltaTLastYear) {
        return FromTable(year);
    }
    return LongTermFit(year);
}
