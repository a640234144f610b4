// Twilight hour angle and the high-latitude share of the night. Pure, no checks.
#pragma once

// The hours from noon until the Sun stands `depression` degrees (positive) below the horizon.
// Not a number when the Sun never gets there (the arc cosine is given no range check).
double DepressionHourAngle(double depression, double latitude, double declination) noexcept;

// The hours that an altitude (negative, degrees) claims of the night between sunset and sunrise
// (clock hours): altitude / 60 of the night, 0.3 of it for -18. -1000 when sunrise or sunset is
// a marker (<= -100 or >= 100).
double NightPortion(double altitude, double sunrise, double sunset) noexcept;
