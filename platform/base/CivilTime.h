// Civil dates of the proleptic Gregorian calendar as day counts from 1970-01-01 (std::chrono's
// count), and the device's one form of a UTC time in text.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tavim {

struct CivilDate {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
};

// Days since 1970-01-01 (negative before it). A day past the month's end counts on into the
// next month, as the day count does; years from -32767 to 32767.
std::int64_t DaysFromCivil(int year, int month, int day);
CivilDate CivilFromDays(std::int64_t days);

// "2010-06-21T08:00:00Z" (exactly so, T and Z in either case, years 1601 to 9999, a day that
// exists) as seconds since
// 1970-01-01 UTC; nothing for any other text.
std::optional<std::int64_t> ParseUtcTime(std::string_view text);

}  // namespace tavim
