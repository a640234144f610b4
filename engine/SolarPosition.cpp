#include "engine/SolarPosition.h"

#include <cmath>

#include "engine/AngleMath.h"

namespace {

constexpr double kJ2000 = 2451545.0;
constexpr double kCenturiesPerDay = 2.7378507871321e-05;

double SinDeg(double degrees) {
    return std::sin(DegToRad(degrees));
}
double CosDeg(double degrees) {
    return std::cos(DegToRad(degrees));
}

}  // namespace

SolarCoordinates SolarPosition(double julianDay) noexcept {
    // Meeus: declination and right ascension.
    const double t = (julianDay - kJ2000) * kCenturiesPerDay;
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double meanLongitude = 280.46645 + 36000.76983 * t + 0.0003032 * t2;
    const double meanAnomaly = 357.5291 + 35999.0503 * t - 0.0001559 * t2 - 4.8e-07 * t3;
    const double centre = (1.9146 - 0.004817 * t - 1.4e-05 * t2) * SinDeg(meanAnomaly) +
                          (0.019993 - 0.000101 * t) * SinDeg(2 * meanAnomaly) +
                          0.00029 * SinDeg(3 * meanAnomaly);
    const double trueLongitude = meanLongitude + centre;
    const double node = 125.04 - 1934.136 * t;
    const double lambda = trueLongitude - 0.00569 - 0.00478 * SinDeg(node);
    const double meanObliquity =
        23.4391666666667 - 0.0130041666666666 * t - 1.63888888e-07 * t2 + 5.03611111111e-07 * t3;
    const double obliquity = meanObliquity + 0.00256 * CosDeg(node);

    SolarCoordinates sun{};
    sun.rightAscension = AtanDegrees(CosDeg(obliquity) * SinDeg(lambda), CosDeg(lambda));
    if (sun.rightAscension < 0) {
        sun.rightAscension += 360;
    }
    sun.declination = RadToDeg(std::asin(SinDeg(obliquity) * SinDeg(lambda)));

    // USNO: the equation of time.
    const double d = julianDay - kJ2000;
    const double g = Normalize360(357.529 + 0.98560028 * d);
    const double q = Normalize360(280.459 + 0.98564736 * d);
    const double l = Normalize360(q + 1.915 * SinDeg(g) + 0.02 * SinDeg(2 * g));
    const double e = 23.439 - 3.6e-07 * d;
    const double ra = AtanDegrees(CosDeg(e) * SinDeg(l), CosDeg(l)) / 15;
    sun.equationOfTime = q / 15 - ra;
    return sun;
}
