// The country lists of the user interface. Countries are known by their index 0 to 102, the
// order of their English names (43 is Iran).
#pragma once

#include "platform/base/CString.h"

// The English name of country i at position i; "ENDIT" at 103.
extern const CString CountryNames[104];

// The Persian names in Persian alphabetical order; "ENDIT" at 103. A trailing blank of a
// name belongs to it.
extern const CString CountryNamesFarsi[104];

// Entry p is the country index of CountryNamesFarsi[p]: a permutation of 0 to 102. The way
// back is a search of this table.
extern const int FarsiCountryOrder[103];
