// Angle conversions and reductions shared by the solar routines. Pure, no checks, no state.
#pragma once

// The engine's own value of pi, deliberately not the double closest to pi: every published
// time of the program is computed with it (so a right angle converts to 89.99999998824843).
inline constexpr double kEnginePi = 3.141592654;

// The 1/360 of the program, deliberately this rounded constant (slightly above 1/360).
inline constexpr double kOneOver360 = 0.00277777777777778;

// Degrees to radians with kEnginePi.
double DegToRad(double degrees) noexcept;
// Radians to degrees with kEnginePi.
double RadToDeg(double radians) noexcept;

// The arc tangent of numerator / denominator in degrees, corrected for the quadrant of the
// denominator, 0 <= result < 360. A zero denominator is replaced by 1e-30.
double AtanDegrees(double numerator, double denominator) noexcept;

// The fractional part: |x| - floor(|x|), taken from 1 for a negative x. So Frac(-0.25) = 0.75,
// Frac(-2) = 1 (not 0) and Frac(2.75) = 0.75.
double Frac(double x) noexcept;

// The angle reduced to 0 <= result < 360 degrees.
double Normalize360(double degrees) noexcept;
