#include "engine/Twilight.h"

#include <cmath>

#include "engine/AngleMath.h"

namespace {

// 180 / kEnginePi, precomputed as the program has it.
constexpr double kDegreesPerRadian = 57.29577950560105;

bool IsMarker(double hours) {
    return hours >= 100 || hours <= -100;
}

}  // namespace

double DepressionHourAngle(double depression, double latitude, double declination) noexcept {
    const double phi = DegToRad(latitude);
    const double delta = DegToRad(declination);
    const double cosH = (-std::sin(DegToRad(depression)) - std::sin(phi) * std::sin(delta)) /
                        (std::cos(phi) * std::cos(delta));
    return std::acos(cosH) * kDegreesPerRadian / 15;
}

double NightPortion(double altitude, double sunrise, double sunset) noexcept {
    if (IsMarker(sunrise) || IsMarker(sunset)) {
        return -1000;
    }
    const double share = altitude / 60;
    const double night = sunset < sunrise ? sunrise - sunset : 24 - sunset + sunrise;
    return -night * share;
}
