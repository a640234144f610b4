#include "platform/system/SystemTime.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

#include "platform/base/COleDateTime.h"
#include "platform/base/CString.h"
#include "platform/base/CivilTime.h"
#include "platform/device/Device.h"
#include "platform/system/TimeZoneRules.h"

namespace tavim::system {
namespace {

// The rules of the current device's zone, read once per zone name.
std::shared_ptr<const TimeZoneRules> DeviceZone(const device::Device& device) {
    static std::mutex mutex;
    static std::string loadedName;
    static std::shared_ptr<const TimeZoneRules> loaded;
    std::lock_guard lock(mutex);
    const std::string& name = device.Settings().timeZone;
    if (!loaded || loadedName != name) {
        auto rules = TimeZoneRules::Load(name);
        if (!rules) {
            std::fprintf(stderr, "tavim device: cannot read the time zone \"%s\"; using UTC\n",
                         name.empty() ? "of the host" : name.c_str());
            rules = TimeZoneRules::Utc();
        }
        loaded = std::make_shared<const TimeZoneRules>(std::move(*rules));
        loadedName = name;
    }
    return loaded;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

std::int64_t LocalMicrosNow() {
    const auto device = device::Device::Current();
    const std::int64_t utc = device->NowUtcMicros();
    const auto offset = DeviceZone(*device)->At(FloorDiv(utc, 1'000'000)).offset;
    return utc + static_cast<std::int64_t>(offset) * 1'000'000;
}

void CopyName(WCHAR (&field)[32], const std::string& name) {
    const std::u16string text = Utf8ToUtf16(name);
    const std::size_t n = std::min<std::size_t>(text.size(), 31);
    std::copy_n(text.data(), n, field);
    std::fill(field + n, field + 32, u'\0');
}

SYSTEMTIME RuleDate(const ZoneDateRule& rule) {
    SYSTEMTIME date{};
    if (rule.kind != ZoneDateRule::Kind::monthWeekDay || rule.timeOfDay < 0 ||
        rule.timeOfDay >= 86400) {
        return date;  // only the month-week-day form fits the record
    }
    date.wMonth = static_cast<WORD>(rule.month);
    date.wDay = static_cast<WORD>(rule.week);
    date.wDayOfWeek = static_cast<WORD>(rule.weekday);
    date.wHour = static_cast<WORD>(rule.timeOfDay / 3600);
    date.wMinute = static_cast<WORD>(rule.timeOfDay / 60 % 60);
    date.wSecond = static_cast<WORD>(rule.timeOfDay % 60);
    return date;
}

[[maybe_unused]] const bool kClockInstalled = (InstallDeviceClock(), true);

}  // namespace

SYSTEMTIME SystemTimeFromMicros(std::int64_t micros) {
    const std::int64_t seconds = FloorDiv(micros, 1'000'000);
    const std::int64_t days = FloorDiv(seconds, 86400);
    const std::int64_t secondOfDay = seconds - days * 86400;
    const auto [year, month, day] = CivilFromDays(days);
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    time.wDayOfWeek = static_cast<WORD>(((days % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
    time.wHour = static_cast<WORD>(secondOfDay / 3600);
    time.wMinute = static_cast<WORD>(secondOfDay / 60 % 60);
    time.wSecond = static_cast<WORD>(secondOfDay % 60);
    time.wMilliseconds = static_cast<WORD>((micros - seconds * 1'000'000) / 1000);
    return time;
}

FILETIME FileTimeFromMicros(std::int64_t micros) {
    constexpr std::int64_t kEpochDifference = 11644473600LL;  // seconds from 1601 to 1970
    const auto ticks = static_cast<std::uint64_t>(micros * 10 + kEpochDifference * 10'000'000);
    return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

void InstallDeviceClock() {
    COleDateTime::SetClock([] {
        SYSTEMTIME t{};
        GetLocalTime(&t);
        return COleDateTime(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
    });
}

}  // namespace tavim::system

void GetSystemTime(LPSYSTEMTIME time) {
    if (time != nullptr) {
        *time =
            tavim::system::SystemTimeFromMicros(tavim::device::Device::Current()->NowUtcMicros());
    }
}

void GetLocalTime(LPSYSTEMTIME time) {
    if (time != nullptr) {
        *time = tavim::system::SystemTimeFromMicros(tavim::system::LocalMicrosNow());
    }
}

DWORD GetTimeZoneInformation(LPTIME_ZONE_INFORMATION info) {
    using namespace tavim::system;
    if (info == nullptr) {
        return TIME_ZONE_ID_INVALID;
    }
    const auto device = tavim::device::Device::Current();
    const auto zone = DeviceZone(*device);
    const std::int64_t now = FloorDiv(device->NowUtcMicros(), 1'000'000);
    const LocalTimeType current = zone->At(now);
    const std::int32_t standard = zone->StandardOffsetAt(now);
    *info = TIME_ZONE_INFORMATION{};
    info->Bias = -standard / 60;
    const auto& rule = zone->Rule();
    const bool rulesNow = rule && rule->standardOffset == standard;
    CopyName(info->StandardName, rulesNow
                                     ? rule->standardName
                                     : (current.daylight ? std::string() : current.abbreviation));
    if (rulesNow && rule->daylightName) {
        CopyName(info->DaylightName, *rule->daylightName);
        info->DaylightBias = -(rule->daylightOffset - rule->standardOffset) / 60;
        info->StandardDate = RuleDate(rule->end);
        info->DaylightDate = RuleDate(rule->start);
    } else if (current.daylight) {
        CopyName(info->DaylightName, current.abbreviation);
        info->DaylightBias = -(current.offset - standard) / 60;
    } else {
        return TIME_ZONE_ID_UNKNOWN;
    }
    return current.daylight ? TIME_ZONE_ID_DAYLIGHT : TIME_ZONE_ID_STANDARD;
}
