#include "platform/system/TimeZoneRules.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/base/CivilTime.h"

namespace tavim::system {
namespace {

std::int64_t ReadBigEndian(std::string_view bytes, std::size_t at, int size) {
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    if (size == 4) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }
    return static_cast<std::int64_t>(value);
}

// Parser of the rule string ("<+0330>-3:30", "EST5EDT,M3.2.0,M11.1.0").
class RuleParser {
  public:
    explicit RuleParser(std::string_view text) : m_text(text) {}

    bool Name(std::string& name) {
        if (Peek() == '<') {
            const auto close = m_text.find('>', m_at);
            if (close == std::string_view::npos) {
                return false;
            }
            name = std::string(m_text.substr(m_at + 1, close - m_at - 1));
            m_at = close + 1;
        } else {
            const std::size_t start = m_at;
            while (std::isalpha(static_cast<unsigned char>(Peek()))) {
                ++m_at;
            }
            name = std::string(m_text.substr(start, m_at - start));
        }
        return name.size() >= 3;
    }

    // [+-]hh[:mm[:ss]] as seconds.
    bool Time(std::int32_t& seconds, int maxHours) {
        int sign = 1;
        if (Peek() == '+' || Peek() == '-') {
            sign = m_text[m_at++] == '-' ? -1 : 1;
        }
        int parts[3] = {0, 0, 0};
        for (int i = 0; i < 3; ++i) {
            if (i > 0) {
                if (Peek() != ':') {
                    break;
                }
                ++m_at;
            }
            if (!Number(parts[i]) || (i > 0 && parts[i] > 59)) {
                return false;
            }
        }
        if (parts[0] > maxHours) {
            return false;
        }
        seconds = sign * (parts[0] * 3600 + parts[1] * 60 + parts[2]);
        return true;
    }

    bool Date(ZoneDateRule& rule) {
        if (Peek() == 'M') {
            ++m_at;
            rule.kind = ZoneDateRule::Kind::monthWeekDay;
            if (!Number(rule.month) || !Expect('.') || !Number(rule.week) || !Expect('.') ||
                !Number(rule.weekday) || rule.month < 1 || rule.month > 12 || rule.week < 1 ||
                rule.week > 5 || rule.weekday > 6) {
                return false;
            }
        } else if (Peek() == 'J') {
            ++m_at;
            rule.kind = ZoneDateRule::Kind::julianNoLeap;
            if (!Number(rule.day) || rule.day < 1 || rule.day > 365) {
                return false;
            }
        } else {
            rule.kind = ZoneDateRule::Kind::zeroBasedDay;
            if (!Number(rule.day) || rule.day > 365) {
                return false;
            }
        }
        rule.timeOfDay = 7200;
        if (Peek() == '/') {
            ++m_at;
            return Time(rule.timeOfDay, 167);
        }
        return true;
    }

    bool Expect(char c) {
        if (Peek() != c) {
            return false;
        }
        ++m_at;
        return true;
    }
    char Peek() const { return m_at < m_text.size() ? m_text[m_at] : '\0'; }
    bool AtEnd() const { return m_at >= m_text.size(); }

  private:
    bool Number(int& value) {
        const std::size_t start = m_at;
        value = 0;
        while (std::isdigit(static_cast<unsigned char>(Peek())) && m_at - start < 4) {
            value = value * 10 + (m_text[m_at++] - '0');
        }
        return m_at > start;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

// The UTC instant at which a rule's change happens in a year, given the offset in force before.
std::int64_t RuleInstant(const ZoneDateRule& rule, int year, std::int32_t offsetBefore) {
    std::int64_t day = 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    switch (rule.kind) {
        case ZoneDateRule::Kind::monthWeekDay: {
            const std::int64_t first = DaysFromCivil(year, rule.month, 1);
            const int firstWeekday = static_cast<int>(((first % 7) + 7 + 4) % 7);  // 1970-01-01 Thu
            std::int64_t d = first + (rule.weekday - firstWeekday + 7) % 7 + 7 * (rule.week - 1);
            const int nextMonthYear = rule.month == 12 ? year + 1 : year;
            const std::int64_t nextMonth =
                DaysFromCivil(nextMonthYear, rule.month == 12 ? 1 : rule.month + 1, 1);
            while (d >= nextMonth) {
                d -= 7;
            }
            day = d;
            break;
        }
        case ZoneDateRule::Kind::julianNoLeap:
            day = DaysFromCivil(year, 1, 1) + rule.day - 1 + (leap && rule.day >= 60 ? 1 : 0);
            break;
        case ZoneDateRule::Kind::zeroBasedDay:
            day = DaysFromCivil(year, 1, 1) + rule.day;
            break;
    }
    return day * 86400 + rule.timeOfDay - offsetBefore;
}

int YearOf(std::int64_t seconds) {
    const std::int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    return CivilFromDays(days).year;
}

LocalTimeType FromRule(const ZoneRuleString& rule, std::int64_t utc) {
    LocalTimeType standard{rule.standardOffset, false, rule.standardName};
    if (!rule.daylightName) {
        return standard;
    }
    const int year = YearOf(utc + rule.standardOffset);
    const std::int64_t start = RuleInstant(rule.start, year, rule.standardOffset);
    const std::int64_t end = RuleInstant(rule.end, year, rule.daylightOffset);
    const bool daylight = start < end ? (utc >= start && utc < end) : !(utc >= end && utc < start);
    return daylight ? LocalTimeType{rule.daylightOffset, true, *rule.daylightName} : standard;
}

}  // namespace

std::optional<ZoneRuleString> ZoneRuleString::Parse(std::string_view text) {
    RuleParser parser(text);
    ZoneRuleString rule;
    std::int32_t west = 0;
    if (!parser.Name(rule.standardName) || !parser.Time(west, 24)) {
        return std::nullopt;
    }
    rule.standardOffset = -west;
    if (parser.AtEnd()) {
        return rule;
    }
    std::string daylight;
    if (!parser.Name(daylight)) {
        return std::nullopt;
    }
    rule.daylightName = daylight;
    rule.daylightOffset = rule.standardOffset + 3600;
    if (parser.Peek() != ',' && !parser.AtEnd()) {
        if (!parser.Time(west, 24)) {
            return std::nullopt;
        }
        rule.daylightOffset = -west;
    }
    if (parser.AtEnd()) {
        // No dates given: the customary rule of the zone database's default.
        rule.start = {ZoneDateRule::Kind::monthWeekDay, 3, 2, 0, 0, 7200};
        rule.end = {ZoneDateRule::Kind::monthWeekDay, 11, 1, 0, 0, 7200};
        return rule;
    }
    if (!parser.Expect(',') || !parser.Date(rule.start) || !parser.Expect(',') ||
        !parser.Date(rule.end) || !parser.AtEnd()) {
        return std::nullopt;
    }
    return rule;
}

TimeZoneRules TimeZoneRules::Utc() {
    TimeZoneRules rules;
    rules.m_types.push_back({0, false, "UTC"});
    rules.m_rule = ZoneRuleString{"UTC", 0, std::nullopt, 0, {}, {}};
    return rules;
}

std::optional<TimeZoneRules> TimeZoneRules::FromBytes(std::string_view bytes) {
    struct Header {
        std::int64_t isut, isstd, leap, time, type, chars;
    };
    auto header = [&](std::size_t at, Header& h) {
        if (bytes.size() < at + 44 || bytes.substr(at, 4) != "TZif") {
            return false;
        }
        h = {ReadBigEndian(bytes, at + 20, 4), ReadBigEndian(bytes, at + 24, 4),
             ReadBigEndian(bytes, at + 28, 4), ReadBigEndian(bytes, at + 32, 4),
             ReadBigEndian(bytes, at + 36, 4), ReadBigEndian(bytes, at + 40, 4)};
        return h.isut >= 0 && h.isstd >= 0 && h.leap >= 0 && h.time >= 0 && h.type > 0 &&
               h.type <= 256 && h.chars >= 0 && h.time < 100000 && h.chars < 100000 &&
               h.leap < 100000 && h.isut <= h.type && h.isstd <= h.type;
    };
    Header h{};
    if (!header(0, h)) {
        return std::nullopt;
    }
    const char version = bytes[4];
    std::size_t at = 44;
    int timeSize = 4;
    auto blockSize = [](const Header& x, int ts) {
        return static_cast<std::size_t>(x.time * ts + x.time + x.type * 6 + x.chars +
                                        x.leap * (ts + 4) + x.isstd + x.isut);
    };
    if (version >= '2') {
        at += blockSize(h, 4);
        if (!header(at, h)) {
            return std::nullopt;
        }
        at += 44;
        timeSize = 8;
    }
    if (bytes.size() < at + blockSize(h, timeSize)) {
        return std::nullopt;
    }
    TimeZoneRules rules;
    for (std::int64_t i = 0; i < h.time; ++i) {
        rules.m_transitions.push_back(ReadBigEndian(bytes, at + i * timeSize, timeSize));
    }
    at += h.time * timeSize;
    for (std::int64_t i = 0; i < h.time; ++i) {
        const auto index = static_cast<std::uint8_t>(bytes[at + i]);
        if (index >= h.type) {
            return std::nullopt;
        }
        rules.m_typeIndex.push_back(index);
    }
    at += h.time;
    const std::size_t typesAt = at;
    const std::size_t charsAt = typesAt + h.type * 6;
    for (std::int64_t i = 0; i < h.type; ++i) {
        LocalTimeType type;
        type.offset = static_cast<std::int32_t>(ReadBigEndian(bytes, typesAt + i * 6, 4));
        type.daylight = bytes[typesAt + i * 6 + 4] != 0;
        const auto abbr = static_cast<unsigned char>(bytes[typesAt + i * 6 + 5]);
        if (type.offset < -89999 || type.offset > 93599 || abbr >= h.chars) {
            return std::nullopt;
        }
        const std::string_view chars = bytes.substr(charsAt, h.chars);
        const auto nul = chars.find('\0', abbr);
        type.abbreviation =
            std::string(chars.substr(abbr, nul == std::string_view::npos ? nul : nul - abbr));
        rules.m_types.push_back(std::move(type));
    }
    if (!std::is_sorted(rules.m_transitions.begin(), rules.m_transitions.end())) {
        return std::nullopt;
    }
    at += blockSize(h, timeSize) - h.time * timeSize - h.time;
    if (version >= '2' && at < bytes.size() && bytes[at] == '\n') {
        const auto end = bytes.find('\n', at + 1);
        if (end != std::string_view::npos && end > at + 1) {
            rules.m_rule = ZoneRuleString::Parse(bytes.substr(at + 1, end - at - 1));
        }
    }
    return rules;
}

std::optional<TimeZoneRules> TimeZoneRules::FromFile(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > 1'000'000) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes(size, '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) {
        return std::nullopt;
    }
    return FromBytes(bytes);
}

std::optional<TimeZoneRules> TimeZoneRules::Load(const std::string& name) {
    const char* tzdir = std::getenv("TZDIR");
    const std::filesystem::path database = tzdir && *tzdir ? tzdir : "/usr/share/zoneinfo";
    if (name == "UTC") {
        return Utc();
    }
    if (!name.empty()) {
        return FromFile(database / name);
    }
    if (const char* tz = std::getenv("TZ"); tz && *tz) {
        std::string_view value = tz;
        if (value.front() == ':') {
            value.remove_prefix(1);
        }
        const std::filesystem::path file(value);
        if (auto rules = FromFile(file.is_absolute() ? file : database / file)) {
            return rules;
        }
        if (auto rule = ZoneRuleString::Parse(value)) {
            TimeZoneRules rules;
            rules.m_types.push_back({rule->standardOffset, false, rule->standardName});
            rules.m_rule = std::move(rule);
            return rules;
        }
    }
    return FromFile("/etc/localtime");
}

LocalTimeType TimeZoneRules::At(std::int64_t utcSeconds) const {
    if (m_transitions.empty() || utcSeconds >= m_transitions.back()) {
        if (m_rule) {
            return FromRule(*m_rule, utcSeconds);
        }
        return m_transitions.empty() ? m_types.front() : m_types[m_typeIndex.back()];
    }
    if (utcSeconds < m_transitions.front()) {
        return m_types.front();
    }
    const auto next = std::upper_bound(m_transitions.begin(), m_transitions.end(), utcSeconds);
    return m_types[m_typeIndex[static_cast<std::size_t>(next - m_transitions.begin()) - 1]];
}

std::int32_t TimeZoneRules::StandardOffsetAt(std::int64_t utcSeconds) const {
    const LocalTimeType now = At(utcSeconds);
    if (!now.daylight) {
        return now.offset;
    }
    if ((m_transitions.empty() || utcSeconds >= m_transitions.back()) && m_rule) {
        return m_rule->standardOffset;
    }
    // The last standard type before this instant.
    auto next = std::upper_bound(m_transitions.begin(), m_transitions.end(), utcSeconds);
    for (auto i = static_cast<std::ptrdiff_t>(next - m_transitions.begin()) - 1; i >= 0; --i) {
        const LocalTimeType& type = m_types[m_typeIndex[static_cast<std::size_t>(i)]];
        if (!type.daylight) {
            return type.offset;
        }
    }
    for (const auto& type : m_types) {
        if (!type.daylight) {
            return type.offset;
        }
    }
    return now.offset;
}

}  // namespace tavim::system
