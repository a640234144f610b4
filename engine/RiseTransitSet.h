// The clock times at which the Sun crosses an altitude on a date.
#pragma once

// Markers carried in place of clock hours: the Sun stays below (kSunBelowAllDay) or above
// (kSunAboveAllDay) the requested altitude all day. Any value <= -100 or >= 100 is not a time.
inline constexpr double kSunBelowAllDay = -100;
inline constexpr double kSunAboveAllDay = 100;

struct SunEvents {
    // Hours of the local clock, 0 to 24, or all three the same marker. Rise and set are wrapped
    // into the clock and do not tell on which day they fall.
    double rise;
    double transit;
    double set;
};

// Meeus's first approximation: one set of coordinates for 0 h of the date, no interpolation or
// iteration. julianDay is that of 0 h of the date; westLongitude is positive west; tzHours is
// hours east of UTC; altitude is negative below the horizon; rightAscension and declination
// (degrees) are those of SolarPosition for julianDay. Pure, no checks.
SunEvents RiseTransitSet(double julianDay, double latitude, double westLongitude, double tzHours,
                         double altitude, double rightAscension, double declination) noexcept;

// The same with the date's sidereal time at 0 h UT given, SiderealTime(floor(julianDay) + 0.5, 0):
// a caller asking for several altitudes on one date evaluates the 128-bit polynomial once.
SunEvents RiseTransitSetAt(double siderealTime0, double latitude, double westLongitude,
                           double tzHours, double altitude, double rightAscension,
                           double declination) noexcept;
