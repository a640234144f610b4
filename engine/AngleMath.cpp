#include "engine/AngleMath.h"

#include <cmath>

double DegToRad(double degrees) noexcept {
    return degrees * kEnginePi / 180;
}

double RadToDeg(double radians) noexcept {
    return radians * 180 / kEnginePi;
}

double AtanDegrees(double numerator, double denominator) noexcept {
    if (denominator == 0) {
        denominator = 1e-30;
    }
    double a = RadToDeg(std::atan(numerator / denominator));
    if (denominator < 0) {
        a += 180;
    }
    if (a < 0) {
        a += 360;
    }
    return a;
}

double Frac(double x) noexcept {
    const double magnitude = std::fabs(x);
    const double y = magnitude - std::floor(magnitude);
    return x < 0 ? 1 - y : y;
}

double Normalize360(double degrees) noexcept {
    double a = degrees - 360 * std::floor(degrees / 360);
    if (a < 0) {
        a += 360;
    }
    return a;
}
