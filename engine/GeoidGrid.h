// The coarse geoid grid of the geomagnetic model: geoid heights above the WGS-84 ellipsoid.
#pragma once

#include <memory>

struct GeoidGrid {
    int columns = 0;      // 145: longitude 0 to 360 degrees east in steps of 2.5
    int rows = 0;         // 73: latitude 90 north to 90 south in steps of 2.5
    int headerItems = 0;  // 6; nothing reads it
    // count heights in metres, row by row from the north-west corner: row i is latitude
    // 90 - 2.5 i, column j is longitude 2.5 j east.
    std::unique_ptr<float[]> heights;
    int scale = 0;  // 10: the divisor of the grid scale (0.4 cells per degree)
    int count = 0;  // columns * rows
};
