// The Persian names of Iran's provinces and places.
#pragma once

#include "places/PlaceRecord.h"
#include "platform/base/CString.h"

// The 31 Persian province names of Iran in Persian alphabetical order; "ENDIT" at 31. A
// position in it selects the row of IranPlacesFarsi.
extern const CString IranProvincesFarsi[32];

// The places of Iran's English row 0 under their Persian names, in Persian alphabetical
// order, then "ENDIT" and empty records.
extern const PlaceRecord IranPlacesFarsi[1][10];
