#include "engine/RiseTransitSet.h"

#include <cmath>

#include "engine/AngleMath.h"
#include "engine/SiderealTime.h"

namespace {

// Deliberately this rounded constant, not 1/24.
constexpr double kDaysPerHour = 0.0416666666666667;

}  // namespace

SunEvents RiseTransitSet(double julianDay, double latitude, double westLongitude, double tzHours,
                         double altitude, double rightAscension, double declination) noexcept {
    return RiseTransitSetAt(SiderealTime(std::floor(julianDay) + 0.5, 0), latitude, westLongitude,
                            tzHours, altitude, rightAscension, declination);
}

SunEvents RiseTransitSetAt(double siderealTime0, double latitude, double westLongitude,
                           double tzHours, double altitude, double rightAscension,
                           double declination) noexcept {
    const double zone = tzHours * kDaysPerHour;
    const double transit = (rightAscension + westLongitude - siderealTime0) / 360;
    const double phi = DegToRad(latitude);
    const double delta = DegToRad(declination);
    const double cosH0 = (std::sin(DegToRad(altitude)) - std::sin(phi) * std::sin(delta)) /
                         (std::cos(phi) * std::cos(delta));
    if (cosH0 > -1 && cosH0 < 1) {
        const double h = RadToDeg(std::acos(cosH0)) * kOneOver360;
        return {Frac(transit - h + zone) * 24, Frac(transit + zone) * 24,
                Frac(transit + h + zone) * 24};
    }
    const double marker = cosH0 >= 0 ? kSunBelowAllDay : kSunAboveAllDay;
    return {marker, marker, marker};
}
