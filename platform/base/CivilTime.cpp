#include "platform/base/CivilTime.h"

#include <charconv>
#include <chrono>

namespace tavim {

namespace {

// A field of fixed width, digits only, within [low, high].
std::optional<int> Field(std::string_view text, std::size_t at, std::size_t width, int low,
                         int high) {
    const std::string_view digits = text.substr(at, width);
    if (digits.size() != width ||
        digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::int64_t DaysFromCivil(int year, int month, int day) {
    using namespace std::chrono;
    const year_month_day first{std::chrono::year{year}, std::chrono::month{1}, std::chrono::day{1}};
    // Months and days beyond their ranges count on, so that callers may step across them.
    const int monthsOn = month - 1;
    const sys_days start = sys_days{first + months{monthsOn}};
    return (start + days{day - 1}).time_since_epoch().count();
}

CivilDate CivilFromDays(std::int64_t count) {
    using namespace std::chrono;
    const year_month_day date{sys_days{days{count}}};
    return CivilDate{static_cast<int>(date.year()), static_cast<int>(unsigned(date.month())),
                     static_cast<int>(unsigned(date.day()))};
}

std::optional<std::int64_t> ParseUtcTime(std::string_view text) {
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' ||
        (text[10] != 'T' && text[10] != 't') || text[13] != ':' || text[16] != ':' ||
        (text[19] != 'Z' && text[19] != 'z')) {
        return std::nullopt;
    }
    const auto year = Field(text, 0, 4, 1601, 9999);
    const auto month = Field(text, 5, 2, 1, 12);
    const auto day = Field(text, 8, 2, 1, 31);
    const auto hour = Field(text, 11, 2, 0, 23);
    const auto minute = Field(text, 14, 2, 0, 59);
    const auto second = Field(text, 17, 2, 0, 59);
    if (!year || !month || !day || !hour || !minute || !second) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{*year},
                                           std::chrono::month{static_cast<unsigned>(*month)},
                                           std::chrono::day{static_cast<unsigned>(*day)}};
    if (!date.ok()) {
        return std::nullopt;
    }
    const std::int64_t days = std::chrono::sys_days{date}.time_since_epoch().count();
    return days * 86400 + *hour * 3600 + *minute * 60 + *second;
}

}  // namespace tavim
