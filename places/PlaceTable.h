// The accessor through which every place lookup goes.
#pragma once

#include "places/PlaceRecord.h"

// Holds no data: callers create one for a run of lookups and delete it afterwards. Each lookup
// copies a whole record into the caller's record and returns that record. A lookup outside a
// table's data (a country above 102, a negative or missing row, a slot at or past the row's
// end) yields the all-zero record; no lookup reads outside the table it addresses.
class PlaceTable {
  public:
    PlaceTable() = default;
    ~PlaceTable() = default;

    // The record at row province, slot city of the country's table. The country is taken as
    // unsigned, so a negative index names no country either.
    PlaceRecord* GetPlace(PlaceRecord* out, unsigned country, int province, int city);

    // The record at row province, slot city of IranPlacesFarsi.
    PlaceRecord* GetIranPlaceFarsi(PlaceRecord* out, int province, int city);
};
