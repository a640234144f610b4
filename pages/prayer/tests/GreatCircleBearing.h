// The Qibla's bearing worked out apart from the compass: the initial great-circle course from
// a place to the Kaaba at its surveyed position, for checking what the compass draws.
#pragma once

#include <cmath>

namespace tavim::testing {

inline constexpr double kKaabaLatitude = 21.4225;
inline constexpr double kKaabaLongitude = 39.8262;

// Degrees clockwise from true north, 0 to 360.
inline double GreatCircleBearing(double latitude, double longitude) {
    constexpr double kRad = M_PI / 180;
    const double p1 = latitude * kRad;
    const double p2 = kKaabaLatitude * kRad;
    const double dl = (kKaabaLongitude - longitude) * kRad;
    const double course =
        std::atan2(std::sin(dl) * std::cos(p2),
                   std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl));
    return std::fmod(course / kRad + 360.0, 360.0);
}

// The signed difference a - b of two directions in degrees, -180 to 180.
inline double DirectionApart(double a, double b) {
    return std::remainder(a - b, 360.0);
}

}  // namespace tavim::testing
