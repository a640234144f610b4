// The device's clock and time zone: UTC and local time, and the zone's biases in minutes
// (UTC = local time + bias).
#pragma once

#include <cstdint>

#include "platform/base/WinTypes.h"

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;      // 1 to 12
    WORD wDayOfWeek;  // 0 Sunday to 6 Saturday
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;

// 100-nanosecond intervals since 1601-01-01 UTC.
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

struct TIME_ZONE_INFORMATION {
    LONG Bias;  // minutes; UTC = local standard time + Bias
    WCHAR StandardName[32];
    SYSTEMTIME StandardDate;  // when daylight time ends: month, week (5 = last), weekday, time
    LONG StandardBias;        // 0
    WCHAR DaylightName[32];
    SYSTEMTIME DaylightDate;  // when daylight time begins
    LONG DaylightBias;        // minutes added to Bias while daylight time is in force
};
using LPTIME_ZONE_INFORMATION = TIME_ZONE_INFORMATION*;

inline constexpr DWORD TIME_ZONE_ID_UNKNOWN = 0;  // the zone keeps no daylight time
inline constexpr DWORD TIME_ZONE_ID_STANDARD = 1;
inline constexpr DWORD TIME_ZONE_ID_DAYLIGHT = 2;
inline constexpr DWORD TIME_ZONE_ID_INVALID = 0xFFFFFFFFu;

void GetSystemTime(LPSYSTEMTIME time);  // UTC
void GetLocalTime(LPSYSTEMTIME time);   // the device's zone
// The zone's rule in force now; the daylight dates follow the zone's yearly rule (absent for a
// zone without daylight time).
DWORD GetTimeZoneInformation(LPTIME_ZONE_INFORMATION info);

namespace tavim::system {

// SYSTEMTIME of microseconds since 1970-01-01 UTC (shifted by an offset for local time).
SYSTEMTIME SystemTimeFromMicros(std::int64_t micros);
FILETIME FileTimeFromMicros(std::int64_t micros);
// Makes COleDateTime::GetCurrentTime answer the device's local time. Done when this library's
// time functions are linked; callable again at start-up.
void InstallDeviceClock();

}  // namespace tavim::system
