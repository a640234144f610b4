#include "engine/Equinox.h"

#include <cmath>

#include "engine/DeltaT.h"
#include "engine/ExactAngles.h"
#include "engine/data/EquinoxTables.h"

namespace {

constexpr double kJ2000 = 2451545.0;
constexpr double kDaysPerCentury = 36525.0;
constexpr double kSecondsPerDay = 86400.0;
// Beyond this the day numbers no longer fit the integer parts of a date.
constexpr double kMaxJulianDay = 1e9;

COleDateTime InvalidDateTime() {
    COleDateTime value;
    value.SetStatus(COleDateTime::invalid);
    return value;
}

double Frac(double v) {
    return v - std::trunc(v);
}

}  // namespace

COleDateTime EquinoxMoment(int event, double year) {
    const double jde0 = MeanEquinoxJde(event - 1, year);
    const double t = (jde0 - kJ2000) / kDaysPerCentury;
    const double w = (35999.373 * t - 2.47) * kExactDegToRad;
    const double deltaLambda = 1.0 + 0.0334 * std::cos(w) + 0.0007 * std::cos(2.0 * w);
    const double s = EquinoxPeriodicSum(t);
    const double jde = jde0 + 0.00001 * s / deltaLambda;
    return DynamicalToUniversal(JulianDayToDateTime(jde));
}

double MeanEquinoxJde(int type, double year) {
    if (type < 0 || type > 3) {
        return 0.0;
    }
    const double* c = kMeanEquinoxCoefficients[type];
    const double y = (year - 2000.0) / 1000.0;
    return c[0] + c[1] * y + c[2] * std::pow(y, 2.0) + c[3] * std::pow(y, 3.0) +
           c[4] * std::pow(y, 4.0);
}

double EquinoxPeriodicSum(double t) {
    double sum = 0.0;
    for (const EquinoxPeriodicTerm& term : kEquinoxPeriodicTerms) {
        sum += term.amplitude * std::cos((term.phase + term.rate * t) * kExactDegToRad);
    }
    return sum;
}

COleDateTime JulianDayToDateTime(double jd) {
    if (!std::isfinite(jd) || std::fabs(jd) > kMaxJulianDay) {
        return InvalidDateTime();
    }
    const double z = std::trunc(jd + 0.5);
    const double f = jd + 0.5 - z;
    double a = z;
    if (z >= 2299161.0) {
        const double alpha = std::trunc((z - 1867216.25) / 36524.25);
        a = z + 1.0 + alpha - std::trunc(alpha / 4.0);
    }
    const double b = a + 1524.0;
    const double c = std::trunc((b - 122.1) / 365.25);
    const double d = std::trunc(365.25 * c);
    const double e = std::trunc((b - d) / 30.6001);
    const double dayWithFraction = b - d - std::trunc(30.6001 * e) + f;
    const double month = e < 13.5 ? e - 1.0 : e - 13.0;
    const double year = month > 2.5 ? c - 4716.0 : c - 4715.0;

    const double day = std::trunc(dayWithFraction);
    const double h = 24.0 * Frac(dayWithFraction);
    const double mi = 60.0 * Frac(h);
    const double second = std::trunc(60.0 * Frac(mi));
    return COleDateTime(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day),
                        static_cast<int>(std::trunc(h)), static_cast<int>(std::trunc(mi)),
                        static_cast<int>(second));
}

COleDateTime DynamicalToUniversal(COleDateTime moment) {
    if (moment.GetStatus() != COleDateTime::valid || moment.GetYear() == COleDateTime::kError) {
        return InvalidDateTime();
    }
    const double deltaT = DeltaTSeconds(moment.GetYear(), moment.GetMonth());
    const double secondOfDay =
        moment.GetHour() * 3600.0 + moment.GetMinute() * 60.0 + moment.GetSecond();
    const double shifted = std::floor(secondOfDay - deltaT);
    const double dayShift = std::floor(shifted / kSecondsPerDay);
    const int newSecondOfDay = static_cast<int>(shifted - dayShift * kSecondsPerDay);
    // Whole days move the date exactly; the time of day is set afresh.
    const COleDateTime midnight =
        COleDateTime(moment.GetYear(), moment.GetMonth(), moment.GetDay(), 0, 0, 0) +
        COleDateTimeSpan(dayShift);
    if (midnight.GetYear() == COleDateTime::kError) {
        return InvalidDateTime();
    }
    return COleDateTime(midnight.GetYear(), midnight.GetMonth(), midnight.GetDay(),
                        newSecondOfDay / 3600, newSecondOfDay / 60 % 60, newSecondOfDay % 60);
}
