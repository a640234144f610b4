// The Sun's apparent coordinates and the equation of time for an instant.
#pragma once

struct SolarCoordinates {
    double declination;     // degrees, north positive
    double rightAscension;  // degrees, 0 <= value < 360
    // Hours: mean longitude / 15 minus right ascension / 15, both within 0 to 24. Normally
    // -0.24 to +0.28, but about +23.88 on the two days after the March equinox, where the right
    // ascension passes 360 degrees before the mean longitude does; callers undo that jump.
    double equationOfTime;
};

// julianDay is taken as Universal Time (no correction to dynamical time). The declination and
// right ascension follow Meeus's low-accuracy formulas (first-edition constants), the equation
// of time the U.S. Naval Observatory's approximate formulas. Pure, no checks.
SolarCoordinates SolarPosition(double julianDay) noexcept;
