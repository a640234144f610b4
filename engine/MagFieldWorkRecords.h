// Working records of one geomagnetic field evaluation, sized for degree 12.
#pragma once

#include <array>

#include "engine/MagModelCoeffs.h"

// Powers of the relative radius and the sines and cosines of the multiples of the longitude.
struct HarmonicVariables {
    std::array<double, kMagFieldMaxDegree + 1> relativeRadiusPower{};  // [n] = (re / r)^(n + 2)
    std::array<double, kMagFieldMaxDegree + 1> cosMLambda{};           // [m] = cos(m lambda)
    std::array<double, kMagFieldMaxDegree + 1> sinMLambda{};           // [m] = sin(m lambda)
};

// Schmidt semi-normalised associated Legendre functions P(n, m)(sin phi') and their derivatives
// with respect to the geocentric latitude, in the coefficient slots.
struct LegendreTerms {
    std::array<double, kMagFieldSlotCount> p{};
    std::array<double, kMagFieldSlotCount> dp{};
};

// A field vector (or its secular variation), nT (per year).
struct FieldVector {
    double north = 0.0;
    double east = 0.0;
    double down = 0.0;
};
