// The exact degree and radian conversions, with the double nearest to pi: for the geomagnetic
// model and the equinox series, which the program does not compute with its own pi
// (kEnginePi in AngleMath.h).
#pragma once

#include <numbers>

inline constexpr double kExactDegToRad = std::numbers::pi / 180.0;  // 0.017453292519943295
inline constexpr double kExactRadToDeg = 180.0 / std::numbers::pi;  // 57.29577951308232
