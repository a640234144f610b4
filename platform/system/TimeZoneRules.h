// The rules of one time zone, read from the host's zone database (the binary zone files), with
// the zone's rule string for times after the file's last transition.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavim::system {

// A day-of-year rule of the zone's rule string: "Mm.w.d" (month, week 1-5 with 5 the last,
// weekday 0 Sunday), "Jn" (day 1-365, 29 February never counted) or "n" (day 0-365), and the
// local time of day of the change in seconds.
struct ZoneDateRule {
    enum class Kind { monthWeekDay, julianNoLeap, zeroBasedDay } kind = Kind::monthWeekDay;
    int month = 0, week = 0, weekday = 0, day = 0;
    std::int32_t timeOfDay = 7200;
};

struct ZoneRuleString {
    std::string standardName;
    std::int32_t standardOffset = 0;  // seconds east of UTC
    std::optional<std::string> daylightName;
    std::int32_t daylightOffset = 0;  // seconds east of UTC
    ZoneDateRule start, end;          // daylight time begins (standard clock), ends (daylight)
    static std::optional<ZoneRuleString> Parse(std::string_view text);
};

struct LocalTimeType {
    std::int32_t offset = 0;  // seconds east of UTC
    bool daylight = false;
    std::string abbreviation;
};

class TimeZoneRules {
  public:
    // "UTC" or a name of the zone database; empty: the host's zone ($TZ, else /etc/localtime).
    // Nothing when no such zone can be read.
    static std::optional<TimeZoneRules> Load(const std::string& name);
    static std::optional<TimeZoneRules> FromFile(const std::filesystem::path& file);
    static std::optional<TimeZoneRules> FromBytes(std::string_view bytes);
    static TimeZoneRules Utc();

    // The local time type in force at a UTC instant (seconds since 1970).
    LocalTimeType At(std::int64_t utcSeconds) const;
    // The standard (not daylight) offset in force at that instant.
    std::int32_t StandardOffsetAt(std::int64_t utcSeconds) const;
    // The rule for times after the last transition, when the zone has one.
    const std::optional<ZoneRuleString>& Rule() const { return m_rule; }

  private:
    std::vector<std::int64_t> m_transitions;  // UTC seconds, ascending
    std::vector<std::uint8_t> m_typeIndex;    // per transition
    std::vector<LocalTimeType> m_types;
    std::optional<ZoneRuleString> m_rule;
};

}  // namespace tavim::system
