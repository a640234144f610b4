// Greenwich mean sidereal time (Meeus), evaluated in 128-bit arithmetic.
#pragma once

// The mean sidereal time in degrees, 0 <= result < 360, at julianDay on the meridian lying
// westLongitude degrees west of Greenwich. The centuries of the polynomial's higher terms are
// counted from floor(julianDay + 0.5), not from julianDay itself. Every step runs in 128 bits and
// only the result is rounded to a double. Pure, no checks.
double SiderealTime(double julianDay, double westLongitude) noexcept;
