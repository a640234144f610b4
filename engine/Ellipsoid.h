// The reference ellipsoid of the geomagnetic model (WGS-84); lengths in km.
#pragma once

struct Ellipsoid {
    double semiMajorAxis = 0.0;        // a, km
    double semiMinorAxis = 0.0;        // b, km
    double flattening = 0.0;           // (a - b) / a
    double eccentricitySquared = 0.0;  // e * e
    double eccentricity = 0.0;         // sqrt(1 - b^2 / a^2)
    double meanRadius = 0.0;           // geomagnetic reference radius, km (6371.2)
};
