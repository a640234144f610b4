// One row of the province table.
#pragma once

#include <cstdint>

#include "platform/base/WinTypes.h"

struct ProvinceRow {
    std::int32_t country;  // country index 0 to 102
    WCHAR name[40];        // at most 39 code units, NUL-terminated and NUL-padded
};
