// The key of a place in the built-in tables.
#pragma once

struct PlaceIndex {
    int country;   // 0 to 102, the order of the English country names (43 is Iran)
    int province;  // row of the country's place table: the province's position, 0 without provinces
    int city;      // slot within that row, 0 to at most 299
};
