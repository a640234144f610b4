// One place of the built-in tables.
#pragma once

#include "platform/base/WinTypes.h"

// A place name and its coordinates. A record named "ENDIT" ends a list of places (its
// coordinates are 0); a record with every field zero is an empty slot.
struct PlaceRecord {
    WCHAR name[43];    // at most 42 code units, NUL-terminated and NUL-padded
    double latitude;   // degrees, north positive
    double longitude;  // degrees, east positive; exactly 0.0 only for "ENDIT" and empty slots
};

static_assert(sizeof(PlaceRecord) == 104, "stored place records are 104 bytes");
