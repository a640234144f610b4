// NMEA sentences for the tests: a body with its checksum added.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace tavim::testing {

inline std::string Nmea(std::string_view body) {
    unsigned checksum = 0;
    for (char c : body) {
        checksum ^= static_cast<unsigned char>(c);
    }
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", checksum);
    return "$" + std::string(body) + tail;
}

}  // namespace tavim::testing
