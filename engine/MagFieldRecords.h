// The point, date and result records of the geomagnetic model: angles in degrees, lengths in
// km, field values in nT, rates per year.
#pragma once

// A point given to the model.
struct GeodeticCoord {
    bool useGeoid = false;   // true: heightAboveGeoid is above the geoid and the geoid height adds
    double longitude = 0.0;  // degrees, east positive
    double latitude = 0.0;   // geodetic latitude, degrees, north positive
    double heightAboveEllipsoid = 0.0;  // km; output of ResolveEllipsoidHeight
    double heightAboveGeoid = 0.0;      // km; input
};

// The same point in geocentric spherical coordinates.
struct GeocentricCoord {
    double longitude = 0.0;           // degrees east, copied from the geodetic point
    double geocentricLatitude = 0.0;  // degrees north
    double radius = 0.0;              // distance from the Earth's centre, km
};

// The date of an evaluation; only decimalYear is read by the model.
struct MagFieldDate {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;
    double decimalYear = 0.0;
};

// The magnetic elements at a point and date, with their yearly rates.
struct MagFieldElements {
    double declination = 0.0;              // D, degrees, east positive
    double inclination = 0.0;              // I, degrees, downward positive
    double totalIntensity = 0.0;           // F, nT
    double horizontalIntensity = 0.0;      // H, nT
    double north = 0.0;                    // X, nT
    double east = 0.0;                     // Y, nT
    double down = 0.0;                     // Z, nT
    double declinationRate = 0.0;          // dD/dt, degrees per year
    double inclinationRate = 0.0;          // dI/dt, degrees per year
    double totalIntensityRate = 0.0;       // dF/dt, nT per year
    double horizontalIntensityRate = 0.0;  // dH/dt, nT per year
    double northRate = 0.0;                // dX/dt, nT per year
    double eastRate = 0.0;                 // dY/dt, nT per year
    double downRate = 0.0;                 // dZ/dt, nT per year
};
