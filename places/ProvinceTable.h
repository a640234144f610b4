// The provinces of every country, grouped by country in ascending country index.
#pragma once

#include "places/ProvinceRow.h"

// A country without provinces has one row "NOSTATE"; a country with provinces has one row per
// province followed by "ENDIT". Two blocks differ: the United Kingdom's (95) has no "ENDIT"
// (the United States' block follows at once), and Ukraine's (93) is "NOSTATE" then "ENDIT".
// The provinces of a country are the names of the rows carrying its index, in table order, up
// to its first "ENDIT"; a province's position there is its row in the country's place table.
extern const ProvinceRow ProvinceTable[525];
